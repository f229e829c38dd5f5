#pragma once

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2FileUploadDocument;
class F2FileUploadDocumentLink;
class F2FileUploadService;

// Turns what the upload picker gathered into an upload document when asked, and not before. The
// base builder finds or creates the document for a URL; the persisted-data builder reserves a new
// time-stamped file in "Documents/FileUpload" and makes a document whose writer fills it when the
// upload starts.
class F2FileUploadDocumentBuilder : public std::enable_shared_from_this<F2FileUploadDocumentBuilder> {
public:
    using Completion = std::function<void(std::shared_ptr<F2FileUploadDocument>)>;
    using Writer = std::function<bool(const std::string& path)>;

    static std::shared_ptr<F2FileUploadDocumentBuilder> fromURL(const std::string& url,
                                                                const std::shared_ptr<F2FileUploadService>& uploadService,
                                                                std::shared_ptr<const F2FileUploadDocumentLink> link);
    // Writes the bytes atomically.
    static std::shared_ptr<F2FileUploadDocumentBuilder> fromData(platform::Data data, const std::string& type,
                                                                 const std::shared_ptr<F2FileUploadService>& uploadService,
                                                                 std::shared_ptr<const F2FileUploadDocumentLink> link);
    // `type` is a uniform type identifier: it names the file's extension and MIME type.
    static std::shared_ptr<F2FileUploadDocumentBuilder> fromWriter(Writer writer, const std::string& type,
                                                                   const std::shared_ptr<F2FileUploadService>& uploadService,
                                                                   std::shared_ptr<const F2FileUploadDocumentLink> link);
    // "yyyyMMdd_HHmmss" in the device's time zone, then "." and the type's extension when it has one.
    static std::string generateFilenameWithType(const std::string& type);

    explicit F2FileUploadDocumentBuilder(std::weak_ptr<F2FileUploadService> uploadService)
        : uploadService_(std::move(uploadService)) {}
    virtual ~F2FileUploadDocumentBuilder() = default;

    // The URL builder answers at once on the caller's thread; the persisted-data builder later, on
    // its file queue.
    virtual void createDocument(Completion completion);
    const std::string& typeDescription() const { return typeDescription_; }
    const std::string& url() const { return url_; }
    const std::shared_ptr<const F2FileUploadDocumentLink>& link() const { return link_; }

protected:
    std::weak_ptr<F2FileUploadService> uploadService_;
    std::shared_ptr<const F2FileUploadDocumentLink> link_;
    std::string url_;
    std::string typeDescription_;
};

class F2FileUploadDocumentPersistedDataBuilder : public F2FileUploadDocumentBuilder {
public:
    F2FileUploadDocumentPersistedDataBuilder(std::weak_ptr<F2FileUploadService> uploadService, Writer writer,
                                             std::string filename, std::string mimeType,
                                             std::shared_ptr<const F2FileUploadDocumentLink> link);
    void createDocument(Completion completion) override;
    const std::string& filename() const { return filename_; }
    const std::string& mimeType() const { return mimeType_; }

    // Reserves the file on the file queue and answers there (none: nothing reserved).
    static void createFileWithName(const std::string& filename, std::function<void(std::optional<std::string> path)> completion);
    // The reservation itself: the name, else "base-1.ext" up to "base-99.ext", made as an empty file.
    static std::optional<std::string> doCreateFileWithName(const std::string& filename);
    // "Documents/FileUpload".
    static std::string uploadFolder();

private:
    Writer writer_;
    std::string filename_;
    std::string mimeType_;
};
