/*
 * Runs one service-desk request from its text to a single report. startRequest fills the buffer
 * through the subclass, hands it to the request and gives both request and callback to the
 * transaction manager. The answer comes back through onResponse, which sorts it into
 * reportCompletion or reportFailure. Both of these clear the two stored blocks before calling one,
 * which is what limits the reports to one; cancel clears them as well.
 */
#include "src/servicedesk/F2SdskTransaction.h"

#include "platform/dispatch/Queue.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/servicedesk/F2SdskTransactionRequest.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

// The buffer gets only the function id here. The fields must wait, because a virtual call from
// this constructor would reach the empty fillByteBuffer of the base.
F2SdskTransaction::F2SdskTransaction(std::int32_t sdskNumber, int functionId, bool cachable, Completion completion, Failure failure)
    : sdskNumber_(sdskNumber),
      completion_(std::move(completion)),
      failure_(std::move(failure)),
      byteBuffer_(TransactionServerRequest::createByteBuffer(functionId)),
      request_(F2SdskTransactionRequest::create(sdskNumber, cachable)) {}

F2SdskTransaction::~F2SdskTransaction() {
    if (auto callback = callback_.lock()) callback->deRegisterTarget();
}

void F2SdskTransaction::fillByteBuffer(ByteBuffer&) {}

std::string F2SdskTransaction::requestText() const {
    // Filling appends, so a second pass would write the fields twice. The flag lets requestText be
    // called before or after the start with the same result.
    if (!filled_) {
        auto* self = const_cast<F2SdskTransaction*>(this);
        self->fillByteBuffer(*self->byteBuffer_);
        self->filled_ = true;
    }
    return byteBuffer_->toString();
}

void F2SdskTransaction::startRequest(bool ignoreCache) {
    (void)requestText();  // fills the buffer once
    request_->setRequestText(byteBuffer_);
    // Throws std::bad_weak_ptr unless a shared_ptr already owns the transaction.
    const auto self = shared_from_this();
    // The callback's selector holds the transaction: it lives while the manager (or a queued
    // delivery) still may report to it.
    auto callback = CocoaTransactionCallback::createWithSelector(
        std::weak_ptr<void>(self), "F2SdskTransaction",
        [self](const std::shared_ptr<void>&, const std::shared_ptr<CocoaTransactionResult>& result) { self->onResponse(result); },
        CocoaTransactionCallback::Always);
    // Kept weak, because the callback's selector owns the transaction and a strong pointer back
    // would keep both alive for good.
    callback_ = callback;
    TransactionManager* manager = nullptr;
    try {
        manager = TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME);
    } catch (const KXException& e) {
        KXLOG_WARN(KXConsoleCategory::LOG, "No transaction manager for the service desk: %s", e.reason().c_str());
    }
    if (!manager) {
        // Queued rather than called at once, so that a caller on the main thread has the returned
        // transaction before its failure block runs and can still cancel it.
        platform::dispatch::Queue::main()->async([self] { self->reportFailure(kFailedToRetrieve); });
        return;
    }
    manager->startTransaction(request_, callback, !ignoreCache, true, false, true, 3000);
}

void F2SdskTransaction::cancel() {
    // Clearing the blocks also silences a failure already queued by startRequest, which no
    // callback can stop.
    completion_ = nullptr;
    failure_ = nullptr;
    if (auto callback = callback_.lock()) callback->deRegisterTarget();
}

std::string F2SdskTransaction::errorMessageForTransactionResult(const std::shared_ptr<TransactionResult>& result) {
    // Codes below 1 get the general text even when they carry a message: -3 with "Bad response"
    // shows kFailedToRetrieve, while 7 with a message shows that message.
    if (result && result->getErrorCode() >= 1 && !result->isConnectionError() && !result->getErrorMessage().empty())
        return result->getErrorMessage();
    return kFailedToRetrieve;
}

void F2SdskTransaction::onResponse(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    // Results that are not complete yet are passed over; the blocks stay in place for the final
    // one.
    if (!result || !result->getComplete()) return;
    if (result->getErrorCode() != 0) {
        // An error that belongs to another request is ignored and leaves this transaction waiting.
        if (result->getRequest() == request_) reportFailure(errorMessageForTransactionResult(result));
        return;
    }
    const auto response = std::dynamic_pointer_cast<F2SdskTransactionResponse>(result->getResponse());
    if (!response) {
        reportFailure(errorMessageForTransactionResult(result));
        return;
    }
    if (response->bytes().empty()) {
        reportFailure(kNoResponse);
        return;
    }
    // The bytes belong to the response, which the local pointer holds until the completion
    // returns.
    reportCompletion(response->bytes().data(), response->bytes().size());
}

void F2SdskTransaction::reportCompletion(const char* bytes, std::size_t length) {
    // Moved to a local first, so the block may call cancel or release the transaction while it
    // runs. A moved-from std::function has no defined content, hence the explicit null.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    failure_ = nullptr;
    if (completion) completion(bytes, length);
}

void F2SdskTransaction::reportFailure(const std::string& message) {
    auto failure = std::move(failure_);
    completion_ = nullptr;
    failure_ = nullptr;
    if (failure) failure(message);
}
