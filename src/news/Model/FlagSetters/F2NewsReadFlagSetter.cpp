/*
 * Turns a read story into a mark-as-read request and hands it to the transaction requester,
 * keeping no local record.
 */
#include "src/news/Model/FlagSetters/F2NewsReadFlagSetter.h"

#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/news/news/MarkStoryAsReadRequest.h"

std::shared_ptr<F2NewsReadFlagSetter> F2NewsReadFlagSetter::create(std::shared_ptr<F2NewsTransactionManagerRequester> requester) {
    return std::make_shared<F2NewsReadFlagSetter>(std::move(requester));
}

F2NewsReadFlagSetter::F2NewsReadFlagSetter(std::shared_ptr<F2NewsTransactionManagerRequester> requester)
    : transactionManagerRequester_(std::move(requester)) {}

void F2NewsReadFlagSetter::setStoryWithSuidAsRead(const std::string& suid) {
    // No callbacks are given, so a failure is not reported to the caller, and each repeated call
    // issues another request.
    transactionManagerRequester_->execute(MarkStoryAsReadRequest::create(suid), true, nullptr, nullptr);
}
