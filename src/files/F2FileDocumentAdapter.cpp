/*
 * Forwards what a file list asks to one downloader document. Nothing is cached, so the answers
 * follow the document's current state, such as its progress or a failure.
 */
#include "src/files/F2FileDocumentAdapter.h"

#include "src/dataservices/news/KXAResearchDocument.h"

F2FileDocumentAdapter::F2FileDocumentAdapter(std::shared_ptr<KXAResearchDocument> document)
    : document_(std::move(document)) {}

// The pointer is dereferenced without a check here and in the getters below, so the adapter has to
// be built with a non-null document.
std::string F2FileDocumentAdapter::displayName() const { return document_->headline; }
std::string F2FileDocumentAdapter::documentId() const { return document_->documentId; }
std::int64_t F2FileDocumentAdapter::totalSize() const { return document_->totalSize; }
std::optional<std::string> F2FileDocumentAdapter::descriptor() const { return document_->descriptor; }
std::optional<platform::Date> F2FileDocumentAdapter::timeOfArrival() const { return document_->timeOfArrival; }
std::optional<platform::Date> F2FileDocumentAdapter::queueTime() const { return document_->queueTime; }
bool F2FileDocumentAdapter::complete() const { return document_->complete; }
bool F2FileDocumentAdapter::failed() const { return document_->failed; }
double F2FileDocumentAdapter::progress() const { return document_->progress(); }
std::uint64_t F2FileDocumentAdapter::localFileSize() const { return document_->localFileSize(); }
std::optional<std::string> F2FileDocumentAdapter::subTitle() const { return document_->articleTitle; }
