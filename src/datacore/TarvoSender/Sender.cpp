#include "src/datacore/TarvoSender/Sender.h"

#include <json/json.h>

#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportCallbacks.h"

namespace Tarvo {

namespace {

// What a transport failure means to the sender's callers. Only "not delivered" is a connection
// failure; a time-out and the gateway's error reply end the transaction with an error.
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
    // Until sent: the transport and the body are handed over then, so that a request waiting in the
    // transport does not hold the transport itself.
    std::shared_ptr<TarvoTransport> transport;
    std::string requestText;
    // Until the outcome or cancel.
    ResponseFunction response;
    ErrorFunction error;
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
    const std::int32_t applicationId = impl_->applicationId;
    if (!transport) {
        // Still never on the caller's thread, as with a transport.
        platform::dispatch::Queue::global(platform::dispatch::Priority::Default)->async(
            [self = shared_from_this()] {
                KXLOG_INFO(KXConsoleCategory::TARVOSENDER, "Request on application %d failed: %s",
                           self->impl_->applicationId, "Not connected");
                self->fail(ConnectionError);
            });
        return;
    }
    // The transport holds the handle through its two callbacks until one of them has run.
    auto self = shared_from_this();
    transport->enqueueRequestForAppId(
        applicationId, once ? TarvoTransaction::FlagOnce : 0, foreground ? TarvoTransaction::LocalFlagForeground : 0,
        platform::Data(body.begin(), body.end()),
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
        impl_->transport.reset();
    }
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
