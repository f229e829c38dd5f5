#include "src/datacore/TarvoSender/Sender.h"

#include <json/json.h>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportCallbacks.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/profile/BoundTransactionCallback.h"

namespace Tarvo {

namespace {

// The transaction layer's transport over the gateway.
constexpr const char* kSenderServerType = TransactionServerRequest::TYPE_NAME;

// One sent request as the transaction layer sees it: the body for the application id, never
// cached (no reply is stored under it, so none can answer it), never journaled.
class SenderRequest : public Request, public std::enable_shared_from_this<SenderRequest> {
public:
    SenderRequest(std::int32_t applicationId, std::string body, bool once, bool background)
        : applicationId_(applicationId), body_(std::move(body)), once_(once), background_(background) {}

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override {
        if (serverType != kSenderServerType) return nullptr;
        auto body = std::make_shared<ByteBuffer>(body_);
        if (once_) {
            return TransactionServerRequest::createOnceTransactionServerRequest(shared_from_this(), applicationId_,
                                                                                body);
        }
        return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), applicationId_, body);
    }
    bool isCachable() const override { return false; }
    bool isBackground() const override { return background_; }
    // Never folded into an identical request in flight: callers send the same text again when
    // they take an earlier request for lost (a listing unanswered for 60 s, a refresh after a
    // silent reply), and that request must go out, not wait for the lost one's time-out.
    bool responsesNeedToBeParsed() const override { return true; }

private:
    const std::int32_t applicationId_;
    const std::string body_;
    const bool once_;
    const bool background_;
};

// The reply's bytes as they came; the sender reads them as JSON when it hands them on, so that
// an unreadable reply is told apart from a failed transaction.
class SenderResponse : public Response {
public:
    using Response::Response;
    void initWithPayload(const char* data, std::size_t length, const std::string&) override {
        if (data) payload.assign(data, data + length);
    }
    std::vector<std::uint8_t> payload;
};

std::shared_ptr<Response> SenderRequest::createResponse() const {
    return std::make_shared<SenderResponse>(shared_from_this());
}

// The request's callback in the transaction manager. Results go, as the bound callback posts
// them, to the default-priority global queue: never to the thread that started the transaction,
// even when the layer fails a send at once on that thread. A transaction the manager let go of
// without a result (its manager deleted at log-off) calls `dropped` instead, so that every sent
// request still ends.
class SenderTransactionCallback : public BoundTransactionCallback {
public:
    SenderTransactionCallback(Function result, std::function<void()> dropped)
        : BoundTransactionCallback(std::move(result), true), dropped_(std::move(dropped)) {}
    ~SenderTransactionCallback() override {
        if (!delivered_.load() && dropped_) {
            platform::dispatch::Queue::global(platform::dispatch::Priority::Default)->async(std::move(dropped_));
        }
    }

    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        delivered_.store(true);
        BoundTransactionCallback::processResponseImp(std::move(result));
    }

private:
    mutable std::atomic<bool> delivered_{false};
    std::function<void()> dropped_;
};

// What a failed transaction means to the sender's callers. Only "not delivered" is a connection
// failure; a time-out and the gateway's error reply end the transaction with an error. The
// result's message is not used: the gateway's text may quote the request.
Sender::Error senderErrorForResult(const TransactionResult& result) {
    return result.isConnectionError() ? Sender::ConnectionError : Sender::TransactionError;
}

const char* senderFailureText(const TransactionResult& result) {
    if (result.isConnectionError()) return "Not connected";
    if (result.getErrorCode() == -1 && result.getErrorMessage() == "Timed out") return "Timed out";
    return "Error reply from the gateway";
}

// The same for a request sent straight onto a transport.
Sender::Error senderErrorForTransportFailure(int code) {
    return code == TarvoTransportFailureNotDelivered ? Sender::ConnectionError : Sender::TransactionError;
}

const char* senderTransportFailureText(int code) {
    switch (code) {
        case TarvoTransportFailureNotDelivered:
            return "Not connected";
        case TarvoTransportFailureTimedOut:
            return "Timed out";
        case TarvoTransportFailureErrorReply:
            return "Error reply from the gateway";
        default:
            return "Transport failure";
    }
}

// The gateway's transaction manager when it sends over `transport`, else empty.
std::shared_ptr<TransactionManager> senderTransactionManagerFor(const std::shared_ptr<TarvoTransport>& transport) {
    std::shared_ptr<TransactionManager> manager;
    try {
        manager = TransactionManagerFactory::getFactory()->findInstance(kSenderServerType);
    } catch (const std::exception& e) {
        KXLOG_DEBUG(KXConsoleCategory::TARVOSENDER, "No transaction manager: %s", e.what());
        return nullptr;
    }
    if (!manager) return nullptr;
    const auto* gateway = dynamic_cast<const TransactionServerAppframeTransport*>(&manager->getTransport());
    if (!gateway || gateway->gatewayTransport() != transport) return nullptr;
    return manager;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sender

std::shared_ptr<Sender> Sender::create(std::shared_ptr<TarvoTransport> transport) {
    return std::make_shared<Sender>(Passkey(), std::move(transport));
}

Sender::Sender(const Passkey&, std::shared_ptr<TarvoTransport> transport) : transport_(std::move(transport)) {}

Sender::~Sender() = default;

bool Sender::isConnected() const { return transport_ && transport_->isReadyForRequests(); }

std::shared_ptr<Sender::Callback> Sender::createWithCallback(std::int32_t applicationId, std::string requestText,
                                                             ResponseFunction response, ErrorFunction error) const {
    return std::make_shared<Callback>(Callback::Passkey(), transport_, applicationId, std::move(requestText),
                                      std::move(response), std::move(error));
}

std::shared_ptr<Sender::Callback> Sender::createForAppFrameWithCallback(std::int32_t applicationId,
                                                                        std::string requestText,
                                                                        ResponseFunction response,
                                                                        ErrorFunction error) const {
    return createWithCallback(applicationId, std::move(requestText), std::move(response), std::move(error));
}

// ---------------------------------------------------------------------------------------------
// Sender::Callback

struct Sender::Callback::Impl {
    enum class Phase { Created, Sent, Finished, Cancelled };

    Impl(std::shared_ptr<TarvoTransport> transport, std::int32_t applicationId, std::string requestText,
         ResponseFunction response, ErrorFunction error)
        : applicationId(applicationId),
          created(platform::Date::now()),
          transport(std::move(transport)),
          requestText(std::move(requestText)),
          response(std::move(response)),
          error(std::move(error)) {}

    const std::int32_t applicationId;
    const platform::Date created;

    mutable std::mutex callbackMutex;  // guards every field below
    Phase phase = Phase::Created;
    bool once = false;
    // Until sent: the transport and the body are handed over then, so that a request in flight
    // does not hold the transport itself.
    std::shared_ptr<TarvoTransport> transport;
    std::string requestText;
    // Until the outcome or cancel.
    ResponseFunction response;
    ErrorFunction error;
    // Once sent, until cancel: where the transaction waits, so that cancel can take it out. Weak:
    // the manager owns the transaction (and through its callback this handle), not the reverse.
    std::weak_ptr<TransactionManager> manager;
    std::weak_ptr<const TransactionCallback> transactionCallback;
};

Sender::Callback::Callback(const Passkey&, std::shared_ptr<TarvoTransport> transport, std::int32_t applicationId,
                           std::string requestText, ResponseFunction response, ErrorFunction error)
    : impl_(std::make_unique<Impl>(std::move(transport), applicationId, std::move(requestText), std::move(response),
                                   std::move(error))) {}

Sender::Callback::~Callback() = default;

void Sender::Callback::send() { start(true); }

void Sender::Callback::sendBackground() { start(false); }

void Sender::Callback::start(bool foreground) {
    std::shared_ptr<TarvoTransport> transport;
    std::string body;
    bool once = false;
    bool alreadyUsed = false;
    {
        std::lock_guard lock(impl_->callbackMutex);
        alreadyUsed = impl_->phase != Impl::Phase::Created;
        if (!alreadyUsed) {
            impl_->phase = Impl::Phase::Sent;
            transport = std::move(impl_->transport);
            impl_->transport.reset();
            body = std::move(impl_->requestText);
            impl_->requestText.clear();
            once = impl_->once;
        }
    }
    if (alreadyUsed) {
        KXLOG_DEBUG(KXConsoleCategory::TARVOSENDER, "Request on application %d already sent or cancelled",
                    impl_->applicationId);
        return;
    }
    if (!transport) {
        // Still never on the caller's thread, as with a transport.
        failSoon("Not connected", ConnectionError);
        return;
    }
    if (auto manager = senderTransactionManagerFor(transport)) {
        startTransaction(std::move(manager), std::move(body), once, foreground);
    } else {
        enqueue(transport, std::move(body), once, foreground);
    }
}

void Sender::Callback::startTransaction(std::shared_ptr<TransactionManager> manager, std::string body, bool once,
                                        bool foreground) {
    auto self = shared_from_this();
    auto request = std::make_shared<SenderRequest>(impl_->applicationId, std::move(body), once, !foreground);
    // The manager holds the transaction, its callback and so this handle until the outcome.
    auto callback = std::make_shared<SenderTransactionCallback>(
        [self](std::shared_ptr<TransactionResult> result) { self->finish(result); },
        [self] {
            if (!self->isPending()) return;  // cancelled, or already ended
            KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s",
                       self->impl_->applicationId, "Not connected");
            self->fail(ConnectionError);
        });
    {
        std::lock_guard lock(impl_->callbackMutex);
        if (impl_->phase != Impl::Phase::Sent) return;  // cancelled meanwhile: nothing to start
        impl_->manager = manager;
        impl_->transactionCallback = callback;
    }
    // Not cachable, so the cache options change nothing; no similar requests are dropped; a
    // request that has to wait behind ten outstanding ones goes to the front of the queue.
    bool started = false;
    try {
        started = manager->startTransaction(request, callback, true, true, false, true, 3000);
    } catch (const std::exception& e) {
        KXLOG_DEBUG(KXConsoleCategory::TARVOSENDER, "Transaction not started: %s", e.what());
    }
    if (!started) failSoon("Transport failure", ConnectionError);
}

void Sender::Callback::enqueue(const std::shared_ptr<TarvoTransport>& transport, std::string body, bool once,
                               bool foreground) {
    // The transport holds the handle through its two callbacks until one of them has run.
    auto self = shared_from_this();
    transport->enqueueRequestForAppId(
        impl_->applicationId, once ? TarvoTransaction::FlagOnce : 0,
        foreground ? TarvoTransaction::LocalFlagForeground : 0, platform::Data(body.begin(), body.end()),
        [self](std::int32_t, const platform::Data&, const platform::Data& reply, platform::Date) {
            self->deliverReply(reply);
        },
        // The payload is the request's own body or the gateway's text about it: never looked at.
        [self](std::int32_t, const platform::Data&, int code) {
            if (!self->isPending()) return;  // cancelled
            KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s",
                       self->impl_->applicationId, senderTransportFailureText(code));
            self->fail(senderErrorForTransportFailure(code));
        });
}

void Sender::Callback::failSoon(const char* reason, Error code) {
    platform::dispatch::Queue::global(platform::dispatch::Priority::Default)->async(
        [self = shared_from_this(), reason, code] {
            if (!self->isPending()) return;  // cancelled, or already ended
            KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s",
                       self->impl_->applicationId, reason);
            self->fail(code);
        });
}

void Sender::Callback::finish(const std::shared_ptr<TransactionResult>& result) {
    if (!result || !isPending()) return;  // cancelled: not worth looking at
    if (result->isConnectionError() || result->getErrorCode() != 0) {
        KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s", impl_->applicationId,
                   senderFailureText(*result));
        fail(senderErrorForResult(*result));
        return;
    }
    const auto response = std::dynamic_pointer_cast<SenderResponse>(result->getResponse());
    deliverReply(response ? response->payload : std::vector<std::uint8_t>());
}

void Sender::Callback::deliverReply(const std::vector<std::uint8_t>& payload) {
    {
        std::lock_guard lock(impl_->callbackMutex);
        if (impl_->phase != Impl::Phase::Sent) return;  // cancelled: not worth parsing
    }
    const std::int32_t applicationId = impl_->applicationId;
    if (payload.empty()) {
        KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s", applicationId,
                   "No response from server");
        fail(TransactionError);
        return;
    }
    // Fragments are read too, so that a bare value is told apart from text that is no JSON. Broken
    // UTF-8 is repaired on the way, as everywhere JSON is read.
    platform::Error readError;
    const std::optional<platform::Value> parsed =
        F2JSONSerialization::JSONObjectWithData(payload, F2JSONSerialization::kReadingAllowFragments, &readError);
    if (!parsed) {
        // The reader's reason may quote the reply; only its length is logged.
        KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s (%d bytes)", applicationId,
                   "Failed parsing response", static_cast<int>(payload.size()));
        fail(TransactionError);
        return;
    }
    if (!parsed->isDictionary() && !parsed->isArray()) {
        KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s", applicationId,
                   "Reply is not a JSON object or array");
        fail(NotJsonReply);
        return;
    }
    platform::Error convertError;
    const Json::Value reply = F2JSONSerialization::jsonValueWithJSONObject(*parsed, 0, &convertError);
    if (!convertError.domain.empty()) {
        // Cannot happen for what was read from JSON text; kept as a failure rather than a null reply.
        KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s", applicationId,
                   "Failed parsing response");
        fail(TransactionError);
        return;
    }
    succeed(reply);
}

bool Sender::Callback::takeFunctions(ResponseFunction& response, ErrorFunction& error) {
    std::lock_guard lock(impl_->callbackMutex);
    if (impl_->phase != Impl::Phase::Sent) return false;
    impl_->phase = Impl::Phase::Finished;
    response = std::move(impl_->response);
    error = std::move(impl_->error);
    impl_->response = nullptr;
    impl_->error = nullptr;
    return true;
}

namespace {

// Runs one of the caller's functions. One that throws must not end the process (it runs on a pool
// thread); its reason may quote the reply, so it goes to the debug level only.
template <typename Function>
void senderRunHandler(std::int32_t applicationId, Function&& function) {
    try {
        function();
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::TARVOSENDER, "Handler of a request on application %d threw", applicationId);
        KXLOG_DEBUG(KXConsoleCategory::TARVOSENDER, "Handler exception: %s", e.what());
    } catch (...) {
        KXLOG_ERROR(KXConsoleCategory::TARVOSENDER, "Handler of a request on application %d threw", applicationId);
    }
}

}  // namespace

void Sender::Callback::succeed(const Json::Value& reply) {
    ResponseFunction response;
    ErrorFunction error;
    if (!takeFunctions(response, error) || !response) return;
    senderRunHandler(impl_->applicationId, [&] { response(reply); });
}

void Sender::Callback::fail(Error code) {
    ResponseFunction response;
    ErrorFunction error;
    if (!takeFunctions(response, error) || !error) return;
    senderRunHandler(impl_->applicationId, [&] { error(code); });
}

void Sender::Callback::cancel() {
    ResponseFunction responseFunction;
    ErrorFunction errorFunction;
    std::weak_ptr<TransactionManager> manager;
    std::weak_ptr<const TransactionCallback> transactionCallback;
    {
        std::lock_guard lock(impl_->callbackMutex);
        if (impl_->phase == Impl::Phase::Created || impl_->phase == Impl::Phase::Sent) {
            impl_->phase = Impl::Phase::Cancelled;
        }
        // Released outside the lock: what the functions hold may run anything when it goes.
        responseFunction = std::move(impl_->response);
        errorFunction = std::move(impl_->error);
        impl_->response = nullptr;
        impl_->error = nullptr;
        manager = std::move(impl_->manager);
        transactionCallback = std::move(impl_->transactionCallback);
        impl_->manager.reset();
        impl_->transactionCallback.reset();
        impl_->transport.reset();
    }
    // A transaction still waiting in the manager is never sent; one already sent is answered and
    // its result dropped. Outside the lock: the manager may release the callback, and this handle.
    const auto liveManager = manager.lock();
    const auto liveCallback = transactionCallback.lock();
    if (liveManager && liveCallback) liveManager->cancelTransactions(liveCallback);
}

void Sender::Callback::setOnce(bool once) {
    std::lock_guard lock(impl_->callbackMutex);
    if (impl_->phase == Impl::Phase::Created) impl_->once = once;
}

bool Sender::Callback::isOnce() const {
    std::lock_guard lock(impl_->callbackMutex);
    return impl_->once;
}

double Sender::Callback::age() const { return platform::Date::now().timeIntervalSince(impl_->created); }

std::int32_t Sender::Callback::applicationId() const { return impl_->applicationId; }

bool Sender::Callback::isPending() const {
    std::lock_guard lock(impl_->callbackMutex);
    return impl_->phase == Impl::Phase::Sent;
}

}  // namespace Tarvo
