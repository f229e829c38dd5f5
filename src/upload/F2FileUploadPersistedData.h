#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/upload/F2FileUploadDocument.h"

// Content the system produces itself (a camera photo, pasted data): its writer fills the reserved
// file on the first start, after which it uploads like a plain document.
class F2FileUploadPersistedData : public F2FileUploadDocument {
public:
    // Writes the content to the file at that path; false on failure.
    using Writer = std::function<bool(const std::string& path)>;

    static std::shared_ptr<F2FileUploadPersistedData> create(std::string fileUrl,
                                                             std::shared_ptr<const F2FileUploadDocumentLink> link,
                                                             Writer writer, std::string mimeType);
    F2FileUploadPersistedData(std::string fileUrl, std::vector<std::shared_ptr<const F2FileUploadDocumentLink>> links);
    bool hasWriter() const;

protected:
    void createSession(SessionCompletion completion) override;

private:
    mutable std::mutex writerMutex_;  // guards writer_
    Writer writer_;
};
