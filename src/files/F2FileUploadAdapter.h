/*
 * Wraps an upload document in the F2FileDocument interface, so that code written for that
 * interface can show an upload without knowing its type.
 */
#pragma once

#include <memory>

#include "src/upload/F2FileDocument.h"

class F2FileUploadDocument;

// An upload on its way, as the file lists show it.
class F2FileUploadAdapter : public F2FileDocument {
public:
    static std::shared_ptr<F2FileUploadAdapter> uploadAdapterWithDocument(std::shared_ptr<F2FileUploadDocument> document);
    explicit F2FileUploadAdapter(std::shared_ptr<F2FileUploadDocument> document);

    std::string displayName() const override;
    // Empty for every upload, so it can't serve to tell uploads apart.
    std::string documentId() const override { return {}; }
    std::int64_t totalSize() const override;
    std::optional<platform::Date> timeOfArrival() const override;
    bool complete() const override;
    // Disconnected, Failed, TooLarge or Rejected.
    bool failed() const override;
    double progress() const override;
    std::uint64_t localFileSize() const override;

    const std::shared_ptr<F2FileUploadDocument>& document() const { return document_; }
    void setDocument(std::shared_ptr<F2FileUploadDocument> document) { document_ = std::move(document); }

private:
    // May be null, which the overriding getters allow for, and setDocument may replace it between
    // two reads.
    std::shared_ptr<F2FileUploadDocument> document_;
};
