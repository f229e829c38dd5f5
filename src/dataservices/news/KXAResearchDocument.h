#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

// Where a stored document came from.
inline constexpr const char* kDocumentSourceMSGAttachment = "Message";
inline constexpr const char* kDocumentSourceFILE = "File";
inline constexpr const char* kDocumentSourceResearch = "Research";
inline constexpr const char* kDocumentSourceUpload = "Upload";

// One stored document record of the per-user document downloader: what it is, where its file
// lives and how far its download got. Records are made and changed by their KXAResearchManager on
// the main thread; screens read them there.
class KXAResearchDocument {
public:
    static std::shared_ptr<KXAResearchDocument> create();

    std::string documentId;
    std::string suid;
    std::string descriptor;
    std::string filename;     // the downloaded file's name (one safe path component); empty until queued
    std::string mimeType;     // may be empty
    std::string headline;     // the title
    std::string articleTitle;
    std::string source;
    std::string brokerName;
    std::int64_t brokerWireNumber = 0;
    std::string rating;
    std::int64_t pageCount = 0;
    std::int64_t totalSize = 0;
    platform::Date timeOfArrival{};
    std::optional<platform::Date> queueTime;
    std::optional<platform::Date> lastAccessTime;
    bool complete = false;
    bool failed = false;
    bool fileDeleted = false;

    // The local file: the stored path (uploads), else the download folder of the record's source
    // joined with its file name; empty without a file name or outside the owner's folder.
    std::string fullPath() const;
    // "file://" + fullPath, empty when there is none.
    std::string previewItemURL() const;
    // The size of the local file now (0 when there is none).
    std::uint64_t localFileSize() const;
    // localFileSize ÷ totalSize with a path and a total above 0, else 0.
    double progress() const;
    // The preview item's title.
    const std::string& previewItemTitle() const { return headline; }

    bool isDocumentFromMessage() const;  // id begins "MSG_"
    bool isDocumentFromFile() const;     // id begins "FILE_"
    bool isDocumentAnUpload() const;     // source "Upload"
    bool isDocumentResearch() const;     // source "Research"
    // A MIME type is known and is one the document viewer shows.
    bool isSupportedDocument() const;

    // Gives a mail attachment's file name the extension of its MIME type (or the type of its
    // extension) so that the viewer can open it. True when something changed.
    bool hackMsgAttachmentExtension();
    // Renames a downloaded ".doc" whose bytes are a word-processing zip package to ".docx" and a
    // ".docx" whose bytes are an OLE compound file to ".doc", with the matching MIME type. True
    // when the file was renamed.
    bool checkAndFixIncorrectExtension();
    // Gives a downloaded file whose name carries no extension the viewer knows (a filing stored
    // by its document id) the extension of its MIME type: the preview decides by the name. True
    // when the file was renamed.
    bool addExtensionOfMimeType();

    // Set by the manager: the folder that holds this record's source folders, and, for uploads,
    // the file the record stands for. Not part of the record's identity.
    std::string downloadRoot;
    std::string storedPath;
    // The store's row (0 until saved).
    std::int64_t rowId = 0;
};
