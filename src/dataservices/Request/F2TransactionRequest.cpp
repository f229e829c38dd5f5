#include "src/dataservices/Request/F2TransactionRequest.h"

#include <exception>
#include <utility>

#include "src/datacore/TarvoUtil/Async.h"
#include "src/dataservices/Request/F2TransactionArgs.h"
#include "src/dataservices/Request/F2TransactionReply.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// The transaction layer holds its callback until the last result; the callback holds the request,
// so the request lives as long as its transaction.
class F2TransactionRequestCallback : public TransactionCallback {
public:
    explicit F2TransactionRequestCallback(std::shared_ptr<F2TransactionRequest> request)
        : request_(std::move(request)) {}
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        request_->receive(std::move(result));
    }

private:
    const std::shared_ptr<F2TransactionRequest> request_;
};

constexpr const char* kF2RequestNotConnected = "Not connected";
constexpr const char* kF2RequestNoResponse = "No response from server";

}  // namespace

F2TransactionRequest::F2TransactionRequest() = default;

F2TransactionRequest::~F2TransactionRequest() = default;

std::shared_ptr<F2TransactionArgs> F2TransactionRequest::args() const { return args_; }

std::shared_ptr<Response> F2TransactionRequest::createResponse() const {
    return std::make_shared<F2TransactionReply>(shared_from_this());
}

std::shared_ptr<const ServerRequest> F2TransactionRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), appId_,
                                                                    std::make_shared<ByteBuffer>(body_));
}

void F2TransactionRequest::start(std::shared_ptr<F2TransactionArgs> args) {
    if (!args) throw KXException("Argument is null: args");
    args_ = args;
    appId_ = args->appId();
    body_ = args->body();
    cachable_ = args->isCachable();
    persistent_ = args->isPersistent();
    cacheTime_ = args->cacheTime();
    complete_ = args->complete();

    auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME);
    if (!manager) {
        failToStart(kF2RequestNotConnected, true);
        return;
    }
    auto callback = std::make_shared<F2TransactionRequestCallback>(shared_from_this());
    bool started = false;
    try {
        started = manager->startTransaction(shared_from_this(), callback,
                                            {.allowCachedResponse = args->allowCachedResponse(),
                                             .overrideSimilarRequests = args->overrideSimilarRequests(),
                                             .throttleValue = 0});  // never held back by the throttle
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Transaction on application %d did not start: %s", appId_, e.reason());
    }

    bool drainNow = false;
    bool noResult = false;
    {
        std::lock_guard guard(deliveryMutex_);
        started_ = true;
        noResult = !started && !anyResult_;
        if (!pending_.empty() && !draining_) draining_ = drainNow = true;
    }
    if (noResult) {
        failToStart(kF2RequestNoResponse, false);
        return;
    }
    // Results that came inside startTransaction (a cached reply) go out after the despatch returns.
    if (drainNow) Tarvo::Async::schedule([self = shared_from_this()] { self->drain(); });
}

void F2TransactionRequest::failToStart(const std::string& message, bool connectionError) {
    auto result = std::make_shared<TransactionResult>(shared_from_this(), nullptr, false, true, -1, message,
                                                      connectionError, TransactionServerRequest::TYPE_NAME);
    {
        std::lock_guard guard(deliveryMutex_);
        started_ = true;
    }
    Tarvo::Async::schedule([self = shared_from_this(), result] { self->receive(result); });
}

void F2TransactionRequest::receive(std::shared_ptr<TransactionResult> result) {
    if (!result) return;
    {
        std::lock_guard guard(deliveryMutex_);
        anyResult_ = true;
        pending_.push_back(std::move(result));
        if (!started_ || draining_) return;  // the despatch or the draining thread delivers it
        draining_ = true;
    }
    drain();
}

void F2TransactionRequest::drain() {
    for (;;) {
        std::shared_ptr<TransactionResult> next;
        {
            std::lock_guard guard(deliveryMutex_);
            if (pending_.empty()) {
                draining_ = false;
                return;
            }
            next = std::move(pending_.front());
            pending_.pop_front();
        }
        deliver(next);
    }
}

void F2TransactionRequest::deliver(const std::shared_ptr<TransactionResult>& result) {
    F2TransactionResponse::Fields fields;
    fields.request = shared_from_this();
    fields.errorCode = result->getErrorCode();
    fields.errorMessage = result->getErrorMessage();
    fields.connectionError = result->isConnectionError();
    fields.fromCache = result->getFromCache();
    fields.finished = result->getComplete();
    if (fields.errorCode == 0) {
        auto reply = std::dynamic_pointer_cast<F2TransactionReply>(result->getResponse());
        if (!reply) {
            fields.errorCode = -1;
            fields.errorMessage = kF2RequestNoResponse;
        } else if (reply->json()) {
            if (reply->json()->isDictionary()) fields.jsonResponse = reply->json();
        } else {
            fields.pairs = reply->pairs();
        }
    }
    if (!complete_) return;
    try {
        complete_(F2TransactionResponse::create(std::move(fields)));
    } catch (const std::exception& e) {
        // A pool thread would end the process; the reason may quote reply data.
        KXLOG_ERROR(KXConsoleCategory::LOG, "Completion of a transaction on application %d threw", appId_);
        KXLOG_DEBUG(KXConsoleCategory::LOG, "Reason: %s", e.what());
    }
}
