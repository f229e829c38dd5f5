#pragma once

#include <memory>

class F2FileUploadDocument;

// Saves a document after its links changed, its request was made, or an outcome came.
class F2FileUploadDocumentPersistance {
public:
    virtual ~F2FileUploadDocumentPersistance() = default;
    virtual void addOrUpdateDocument(const std::shared_ptr<F2FileUploadDocument>& document) = 0;
};
