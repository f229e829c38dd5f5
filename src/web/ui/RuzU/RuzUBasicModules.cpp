/*
 * Backs the page's gateway requests and connection events, its logging, its title and its
 * navigation. Each constructor fills the action table of RuzUModule, and a later perform runs the
 * matching handler with the page's call, which the handler answers now, later or not at all.
 * Screen work goes through delegate(), which is null once the host is gone, so handlers test it
 * before use. Listener lists hold weak references: they never keep a call alive, and expired
 * entries are swept out before the next round of answers.
 */
#include "src/web/ui/RuzU/RuzUBasicModules.h"

#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXConsoleCategory.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/web/Web/F2WebCommandTokens.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"

// Registration happens here rather than in the constructor because the observer list needs a
// shared_ptr to the module, which does not exist until construction ends. With a null transport
// the module still works as a permanently disconnected one: "registerOnDisconnected" is answered
// at once.
std::shared_ptr<RuzUTransportModule> RuzUTransportModule::create(const std::shared_ptr<TarvoTransport>& transport) {
    auto module = std::make_shared<RuzUTransportModule>(transport);
    if (!transport) return module;
    // Observe first, then read: a connection that comes up in between is then either read here or
    // heard by the observer, never missed.
    transport->addStateObserver(module);
    // If the observer has already reported the start, this second setConnected(true) finds no
    // change and returns, so listeners are not answered twice.
    if (transport->isReadyForRequests()) module->setConnected(true);
    return module;
}

RuzUTransportModule::RuzUTransportModule(const std::shared_ptr<TarvoTransport>& transport) : transport_(transport) {
    addAction("makeRequest", [this](const std::shared_ptr<RuzUAction>& call) { makeRequest(call); });
    addAction("registerOnConnected", [this](const std::shared_ptr<RuzUAction>& call) { registerListener(call, true); });
    addAction("registerOnDisconnected", [this](const std::shared_ptr<RuzUAction>& call) { registerListener(call, false); });
}

bool RuzUTransportModule::connected() const {
    std::lock_guard lock(connectionMutex_);
    return connected_;
}

void RuzUTransportModule::makeRequest(const std::shared_ptr<RuzUAction>& call) {
    // The default of 0 makes a missing id fail the same test as an explicit 0. As for the range,
    // 4294967297 would become 1 if it were simply cast to 32 bits.
    const std::int64_t appId = call->argument("appId").intValue(0);
    // An id beyond 32 bits is refused rather than cut down to some other application's id.
    if (appId == 0 || appId < INT32_MIN || appId > INT32_MAX) {
        call->failWithCause("Missing App ID");
        return;
    }
    const platform::Value& data = call->argument("requestData");
    if (!data.isDictionary() && !data.isArray()) {
        call->failWithCause("Invalid request data");
        return;
    }
    // The transport is held weakly, so it may be gone by now; the call then gets no answer.
    const auto transport = transport_.lock();
    if (!transport) return;
    const std::string body = platform::JsonSerialization::write(data);
    // Both callbacks capture the call by shared_ptr, which keeps it alive until the transport has
    // finished with them.
    transport->enqueueRequestForAppId(
        static_cast<std::int32_t>(appId), 0, platform::Data(body.begin(), body.end()),
        [call](std::int32_t, const platform::Data&, const platform::Data& response, platform::Date) {
            std::string text(response.begin(), response.end());
            // The response is raw bytes but reaches the page as a string value, so bytes that are
            // not UTF-8 are turned into a failure instead of being passed on.
            if (!F2WebCommandTokens::isValidUtf8(text)) {
                call->failWithCause("Invalid response");
                return;
            }
            call->success(platform::Value::dictionary({{"response", platform::Value(std::move(text))}}));
        },
        [call](std::int32_t, const platform::Data&, int code) {
            call->failure(platform::Value::dictionary({{"cause", platform::Value(code)}}));
        });
}

// The state test and the insertion share one lock, so a change of state cannot slip between them
// and leave the listener unanswered. The call is listed even when answered here, because it also
// hears later changes.
void RuzUTransportModule::registerListener(const std::shared_ptr<RuzUAction>& call, bool whenConnected) {
    std::lock_guard lock(connectionMutex_);
    if (connected_ == whenConnected) call->success();
    (whenConnected ? connectedListeners_ : disconnectedListeners_).push_back(call);
}

void RuzUTransportModule::setConnected(bool connected) {
    std::lock_guard lock(connectionMutex_);
    // Only a real change answers listeners; a repeated start or stop report ends here.
    if (connected == connected_) return;
    connected_ = connected;
    auto& listeners = connected ? connectedListeners_ : disconnectedListeners_;
    std::erase_if(listeners, [](const std::weak_ptr<RuzUAction>& entry) { return entry.expired(); });
    // Walks backwards because registerListener appends, which makes the newest listener the first
    // answered.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (const auto action = it->lock()) action->success();
}

RuzULogModule::RuzULogModule() {
    // Builds one handler per level. The level is captured by value because the handler runs long
    // after this constructor has returned.
    const auto writer = [](LogLevelType level) {
        return [level](const std::shared_ptr<RuzUAction>& call) {
            KXLOG(KXConsoleCategory::RUZU, level, "RuzU: %s", call->argument("message").stringValue());
        };
    };
    addAction("debug", writer(LogLevelType::DEBUG));
    addAction("log", writer(LogLevelType::INFO));
    addAction("warn", writer(LogLevelType::WARN));
    addAction("error", writer(LogLevelType::ERROR));
}

RuzUInitModule::RuzUInitModule() {
    addAction("setTitle", [this](const std::shared_ptr<RuzUAction>& call) {
        if (const auto host = delegate()) host->setHostTitle(call->argument("title").stringValue());
    });
}

std::shared_ptr<RuzUNavigationModule> RuzUNavigationModule::create() {
    auto module = std::shared_ptr<RuzUNavigationModule>(new RuzUNavigationModule());
    const std::weak_ptr<RuzUNavigationModule> weak = module;
    // The observer captures the module weakly, so the subscription does not own it; a notification
    // that arrives after the module is gone is ignored.
    module->marketDataObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        F2MarketDataLockStatusChangedNotification, [weak](const platform::Notification& notification) {
            const auto self = weak.lock();
            // The cast is unchecked: it relies on this notification carrying the lock manager as
            // its object. A null object is skipped below.
            const auto* manager = static_cast<const F2MarketDataLockManager*>(notification.object.get());
            if (self && manager) self->marketDataStatusChanged(manager->status());
        });
    return module;
}

RuzUNavigationModule::RuzUNavigationModule() {
    addAction("pushPage", [this](const std::shared_ptr<RuzUAction>& call) {
        const auto host = delegate();
        if (!host) return;
        // Held strongly, since the answer comes only when the pushed page returns. A later push
        // replaces it, so returned data goes to the latest push.
        pushAction_ = call;
        // Null data becomes nullopt, while values such as 0 or an empty string are still passed on
        // as data.
        const platform::Value& data = call->argument("data");
        host->pushPage(call->argument("pageName").stringValue(), data.isNull() ? std::nullopt : std::optional<platform::Value>(data),
                       weak_from_this());
    });
    addAction("pop", [this](const std::shared_ptr<RuzUAction>& call) {
        const platform::Value& data = call->argument("data");
        if (const auto host = delegate()) host->popPageWithData(data.isNull() ? std::nullopt : std::optional<platform::Value>(data));
    });
    addAction("runCommand", [this](const std::shared_ptr<RuzUAction>& call) {
        if (const auto host = delegate()) host->pushCommand(call->argument("commandLine").stringValue());
    });
    addAction("unlockMarketData", [this](const std::shared_ptr<RuzUAction>& call) {
        // Listed before the host is asked, so a status change posted during that request already
        // reaches this call.
        unlockListeners_.push_back(call);
        if (const auto host = delegate()) host->unlockMarketData();
    });
}

void RuzUNavigationModule::delegateChanged() {
    if (const auto host = delegate()) host->setRuzUPopPageDelegate(weak_from_this());
}

void RuzUNavigationModule::didPopWithData(const std::optional<platform::Value>& data) {
    if (pushAction_) pushAction_->success(data);
}

// Listeners stay in the list after being answered, so each later acquisition answers them again,
// here oldest first.
void RuzUNavigationModule::marketDataStatusChanged(int status) {
    if (status != 2) return;
    std::erase_if(unlockListeners_, [](const std::weak_ptr<RuzUAction>& entry) { return entry.expired(); });
    for (const auto& listener : unlockListeners_)
        if (const auto action = listener.lock()) action->success();
}
