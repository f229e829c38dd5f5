/*
 * Works out where a stored document's file lives and keeps its name, extension and MIME type in
 * step so that the viewer can open it. The URL, size, progress and renames all go through
 * fullPath, which is worked out afresh on each call from storedPath, downloadRoot, source and
 * filename. One table pairs MIME types with extensions, and both lookups return pointers into it.
 * The repair methods hand a new name to researchRenameFile, which changes the record and any file
 * on disk together; saving the changed record is left to the caller.
 */
#include "src/dataservices/news/F2FileDocumentTypeAnalyser.h"
#include "src/dataservices/news/KXAResearchDocument.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "src/dataservices/news/KXAResearchFileName.h"

namespace {

constexpr const char* kResearchDocMime = "application/msword";
constexpr const char* kResearchDocxMime = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

// Both strings must be lower case, because the lookups lower their input and then compare exactly.
struct ResearchDocumentType {
    const char* mimeType;
    const char* extension;
};

// The types the document viewer shows, with the extension it knows each by.
constexpr std::array<ResearchDocumentType, 14> kResearchDocumentTypes{{
    {"application/pdf", "pdf"},
    {kResearchDocMime, "doc"},
    {kResearchDocxMime, "docx"},
    {"application/vnd.ms-excel", "xls"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
    {"application/vnd.ms-powerpoint", "ppt"},
    {"application/vnd.openxmlformats-officedocument.presentationml.presentation", "pptx"},
    {"application/rtf", "rtf"},
    {"text/plain", "txt"},
    {"text/html", "html"},
    {"text/csv", "csv"},
    {"image/png", "png"},
    {"image/jpeg", "jpg"},
    {"image/gif", "gif"},
}};

std::string researchLower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The MIME type without parameters ("; charset=...").
std::string researchBareMime(const std::string& mimeType) {
    // Without a semicolon find gives npos and substr keeps the whole text. "Text/HTML ;
    // charset=utf-8" becomes "text/html " here, and the loop below drops the space.
    std::string bare = researchLower(mimeType.substr(0, mimeType.find(';')));
    while (!bare.empty() && bare.back() == ' ') bare.pop_back();
    return bare;
}

const ResearchDocumentType* researchTypeForMime(const std::string& mimeType) {
    const std::string bare = researchBareMime(mimeType);
    for (const auto& type : kResearchDocumentTypes)
        if (bare == type.mimeType) return &type;
    return nullptr;
}

const ResearchDocumentType* researchTypeForExtension(const std::string& extension) {
    const std::string lower = researchLower(extension);
    // The alternative spellings go through the MIME lookup, so "jpeg" and "jpg" yield the same
    // table entry and callers can compare entries by address.
    if (lower == "jpeg") return researchTypeForMime("image/jpeg");
    if (lower == "htm") return researchTypeForMime("text/html");
    for (const auto& type : kResearchDocumentTypes)
        if (lower == type.extension) return &type;
    return nullptr;
}

std::string researchExtensionOf(const std::string& filename) {
    const auto dot = filename.rfind('.');
    // A name that only starts with a dot has no extension, and "report." gives an empty one. With
    // several dots the last counts: "a.tar.gz" gives "gz".
    return dot == std::string::npos || dot == 0 ? std::string() : filename.substr(dot + 1);
}

// Renames the record's file (when there is one) to `newName` inside its folder.
bool researchRenameFile(KXAResearchDocument& document, const std::string& newName) {
    const std::string from = document.fullPath();
    const std::string oldName = document.filename;
    // fullPath depends on filename, so the new path can only be asked for once the new name is
    // set. Each failure below puts the old name back, so the record still points at the file that
    // is there.
    document.filename = newName;
    const std::string to = document.fullPath();
    if (to.empty()) {
        document.filename = oldName;
        return false;
    }
    std::error_code error;
    // With no file on disk yet, only the record's name changes, and that counts as success.
    if (!from.empty() && std::filesystem::exists(from, error)) {
        std::filesystem::rename(from, to, error);
        if (error) {
            document.filename = oldName;
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<KXAResearchDocument> KXAResearchDocument::create() { return std::make_shared<KXAResearchDocument>(); }

std::string KXAResearchDocument::fullPath() const {
    // A stored path is returned as it stands, without the confinement applied to downloads below.
    if (!storedPath.empty()) return storedPath;
    if (filename.empty() || downloadRoot.empty()) return {};
    // Confinement is applied twice, first to the source folder under the root, then to the file in
    // that folder. Root "/d", source "Research" and name "a.pdf" give "/d/Research/a.pdf". An
    // empty source files under "Other".
    const std::string folder = KXAResearchFileName::confined(
        downloadRoot, KXAResearchFileName::safeComponent(source.empty() ? std::string("Other") : source));
    return folder.empty() ? std::string() : KXAResearchFileName::confined(folder, filename);
}

std::string KXAResearchDocument::previewItemURL() const {
    const std::string path = fullPath();
    return path.empty() ? std::string() : "file://" + path;
}

std::uint64_t KXAResearchDocument::localFileSize() const {
    const std::string path = fullPath();
    if (path.empty()) return 0;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // On failure file_size returns the largest value of its type, so the error has to be tested
    // before the size is used.
    return error ? 0 : static_cast<std::uint64_t>(size);
}

double KXAResearchDocument::progress() const {
    if (totalSize <= 0) return 0;  // localFileSize() is 0 without a file
    // 50 bytes on disk of a total of 200 give 0.25. The file is measured on each call, and the
    // result is not capped at 1.
    return static_cast<double>(localFileSize()) / static_cast<double>(totalSize);
}

bool KXAResearchDocument::isDocumentFromMessage() const { return documentId.starts_with("MSG_"); }
bool KXAResearchDocument::isDocumentFromFile() const { return documentId.starts_with("FILE_"); }
bool KXAResearchDocument::isDocumentAnUpload() const { return source == kDocumentSourceUpload; }
bool KXAResearchDocument::isDocumentResearch() const { return source == kDocumentSourceResearch; }

bool KXAResearchDocument::isSupportedDocument() const {
    return !mimeType.empty() && researchTypeForMime(mimeType) != nullptr;
}

bool KXAResearchDocument::hackMsgAttachmentExtension() {
    if (filename.empty()) return false;
    const auto* byMime = researchTypeForMime(mimeType);
    const auto* byExtension = researchTypeForExtension(researchExtensionOf(filename));
    if (!byMime) {
        // No usable type: take it from the extension when that one is known.
        if (!byExtension || researchBareMime(mimeType) == byExtension->mimeType) return false;
        // "plan.pdf" with an unlisted type such as "application/octet-stream" keeps its name and
        // becomes "application/pdf".
        mimeType = byExtension->mimeType;
        return true;
    }
    // Equal pointers mean that name and type already agree, so "photo.jpeg" with "image/jpeg" is
    // left alone. Otherwise the MIME type wins and its extension is appended, not swapped in:
    // "notes.txt" with "application/pdf" becomes "notes.txt.pdf".
    if (byExtension == byMime) return false;
    return researchRenameFile(*this, KXAResearchFileName::safeComponent(filename + "." + byMime->extension));
}

bool KXAResearchDocument::checkAndFixIncorrectExtension() {
    const std::string extension = researchLower(researchExtensionOf(filename));
    if (extension != "doc" && extension != "docx") return false;
    const std::string path = fullPath();
    if (path.empty()) return false;
    // The stem keeps its dot: "report.doc" is cut to "report.", and adding "docx" gives
    // "report.docx".
    const std::string stem = filename.substr(0, filename.size() - extension.size());
    // ".doc" becomes ".docx" only for a word-processing package, ".docx" ".doc" only for a binary
    // Word document: a password-protected package is a compound file without the Word block.
    if (extension == "doc" && F2FileDocumentTypeAnalyser::isWordPackageWithPath(path)) {
        // The MIME type is changed only after the rename worked, so a failure leaves name and type
        // as they were.
        if (!researchRenameFile(*this, stem + "docx")) return false;
        mimeType = kResearchDocxMime;
        return true;
    }
    if (extension == "docx" && F2FileDocumentTypeAnalyser::isDocFileWithPath(path)) {
        if (!researchRenameFile(*this, stem + "doc")) return false;
        mimeType = kResearchDocMime;
        return true;
    }
    return false;
}

bool KXAResearchDocument::addExtensionOfMimeType() {
    // fullPath prefers a stored path, so a new filename would not move such a file; those records
    // are skipped.
    if (filename.empty() || !storedPath.empty()) return false;
    // A known extension is kept even when the MIME type disagrees. An unknown one is added to:
    // "filing.2024" with "application/pdf" becomes "filing.2024.pdf".
    if (researchTypeForExtension(researchExtensionOf(filename))) return false;
    const auto* byMime = researchTypeForMime(mimeType);
    if (!byMime) return false;
    return researchRenameFile(*this, KXAResearchFileName::safeComponent(filename + "." + byMime->extension));
}
