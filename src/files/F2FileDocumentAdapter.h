/*
 * Presents a downloader document through the file list's interface while sharing ownership of it.
 */
#pragma once

#include <memory>

#include "src/upload/F2FileDocument.h"

class KXAResearchDocument;

// A document the downloader holds (downloaded, waiting or failed), as the file lists show it.
class F2FileDocumentAdapter : public F2FileDocument {
public:
    explicit F2FileDocumentAdapter(std::shared_ptr<KXAResearchDocument> document);

    std::string displayName() const override;
    std::string documentId() const override;
    std::int64_t totalSize() const override;
    std::optional<std::string> descriptor() const override;
    std::optional<platform::Date> timeOfArrival() const override;
    std::optional<platform::Date> queueTime() const override;
    bool complete() const override;
    bool failed() const override;
    double progress() const override;
    std::uint64_t localFileSize() const override;
    // True even for a document without an article title, so a caller still has to handle an empty
    // subTitle().
    bool answersSubTitle() const override { return true; }
    std::optional<std::string> subTitle() const override;

    const std::shared_ptr<KXAResearchDocument>& document() const { return document_; }

private:
    // The pointer is const but the document is not: an adapter stays bound to one document for
    // life, while that document's state may change.
    const std::shared_ptr<KXAResearchDocument> document_;
};
