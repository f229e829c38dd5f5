/*
 * Answers the file lists' questions about an upload by reading its document anew on each call; no
 * answer is stored, so what a row shows follows the document. With no document the answers are
 * empty, zero or false.
 */
#include "src/files/F2FileUploadAdapter.h"

#include "src/upload/F2FileUploadDocument.h"

std::shared_ptr<F2FileUploadAdapter> F2FileUploadAdapter::uploadAdapterWithDocument(
    std::shared_ptr<F2FileUploadDocument> document) {
    return std::make_shared<F2FileUploadAdapter>(std::move(document));
}

F2FileUploadAdapter::F2FileUploadAdapter(std::shared_ptr<F2FileUploadDocument> document)
    : document_(std::move(document)) {}

std::string F2FileUploadAdapter::displayName() const { return document_ ? document_->displayableName() : std::string(); }

std::int64_t F2FileUploadAdapter::totalSize() const { return document_ ? document_->totalSize() : 0; }

std::optional<platform::Date> F2FileUploadAdapter::timeOfArrival() const {
    if (!document_) return std::nullopt;
    const auto delivered = document_->deliveryTime();
    if (!delivered) return std::nullopt;
    return platform::Date{*delivered};
}

bool F2FileUploadAdapter::complete() const {
    return document_ && document_->state() == F2FileUploadDocument::Succeeded;
}

// False doesn't mean success: an upload in a state outside these four and Succeeded is neither
// failed nor complete.
bool F2FileUploadAdapter::failed() const {
    if (!document_) return false;
    const int state = document_->state();
    return state == F2FileUploadDocument::Disconnected || state == F2FileUploadDocument::Failed ||
           state == F2FileUploadDocument::TooLarge || state == F2FileUploadDocument::Rejected;
}

double F2FileUploadAdapter::progress() const {
    // A null document gives a total of 0 and returns just below, which is why document_ is then
    // used without a check. 250 of 1,000 bytes sent gives 0.25, and 1,200 of 1,000 gives 1.0.
    const std::int64_t total = totalSize();
    if (total <= 0) return 0;
    const std::int64_t sent = document_->uploadedSize();
    if (sent <= 0) return 0;
    return sent >= total ? 1.0 : static_cast<double>(sent) / static_cast<double>(total);
}

std::uint64_t F2FileUploadAdapter::localFileSize() const {
    const std::int64_t sent = document_ ? document_->uploadedSize() : 0;
    if (sent <= 0) return 0;
    // The channel counts the bytes of its encrypted envelope, which outgrow the file: what the
    // row shows is the file's share, never more than the file.
    const std::int64_t total = totalSize();
    // 1,200 sent of a total of 1,000 gives 1,000; with a total of 0 there is nothing to cap by,
    // and the 1,200 stand.
    return static_cast<std::uint64_t>(total > 0 && sent > total ? total : sent);
}
