/*
 * Turns transport callbacks into three observable values. Each callback queues a small change on
 * the main thread, where update applies it to the stored inputs, derives status and text again,
 * adjusts the activity indicator and notifies the keys that differ. The state and the observer
 * list have separate mutexes, and handlers run with neither held, so they may read the values or
 * add and remove observers. Time alone changes nothing: the values are worked out again only when
 * a transport report arrives.
 */
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/transport/TarvoTransport/TarvoConnectionState.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

// Copied before and after each change so the two can be compared. The text is set only while the
// status is Connecting.
struct ConnectionStatusValues {
    int status = F2TransportConnectionStatus::Disconnected;
    std::optional<std::string> text;
    bool poorQuality = false;
};

}  // namespace

// Held by shared_ptr apart from the public object, so queued changes, the notification handler and
// observer tokens can refer to it weakly and outlive it without harm.
struct F2TransportConnectionStatus::Impl : std::enable_shared_from_this<Impl> {
    struct KeyObserver {
        std::string keyPath;
        std::shared_ptr<const std::function<void()>> handler;
    };

    mutable std::mutex stateMutex;  // guards values and every input of the status below
    ConnectionStatusValues values;
    bool running = false;
    // Kept as the raw number and compared by order, not equality, so the order of the
    // TarvoConnectionState values matters here.
    int connectionState = static_cast<int>(TarvoConnectionState::DISCONNECTED);
    platform::Date becameActive;
    // Whether this status asks for the network-activity indicator (main thread only).
    bool showingActivity = false;

    std::mutex observersMutex;  // guards observers and nextObserverId
    // Ids rise and are not reused, so observers of a key are called in the order they registered.
    std::map<std::uint64_t, KeyObserver> observers;
    std::uint64_t nextObserverId = 1;

    platform::ObserverToken didBecomeActiveToken;

    // Every change is made on the main thread, in the order the transport reported it.
    void onMain(std::function<void(Impl&)> change) {
        // A change still queued when the status is destroyed is dropped. The change is queued even
        // if the caller is on the main thread, so the getters don't show it as soon as a callback
        // returns.
        std::weak_ptr<Impl> weakSelf = weak_from_this();
        platform::dispatch::Queue::main()->async([weakSelf, change = std::move(change)] {
            if (auto self = weakSelf.lock()) change(*self);
        });
    }

    // Main thread: applies `change` to the inputs, works the values out again and tells the
    // observers of each key whose value changed.
    void update(const std::function<void(Impl&)>& change) {
        ConnectionStatusValues before;
        ConnectionStatusValues after;
        {
            std::lock_guard guard(stateMutex);
            before = values;
            // Runs with stateMutex held, so a change may only set fields. Calling a public getter
            // from it would lock the same mutex twice. It must come before statusLocked, which
            // reads the fields it sets.
            change(*this);
            values.status = statusLocked();
            values.text = values.status == Connecting ? std::optional<std::string>(textLocked()) : std::nullopt;
            after = values;
        }
        const bool connecting = after.status == Connecting || after.status == ReconnectingQuietly;
        // Acting only on a transition keeps show and hide calls paired. Moving from Connecting to
        // ReconnectingQuietly makes neither call.
        if (connecting != showingActivity) {
            showingActivity = connecting;
            auto& application = KestrolanUIApplication::sharedApplication();
            if (connecting) {
                application.showNetworkActivity(kNetworkActivityRequester);
            } else {
                application.hideNetworkActivity(kNetworkActivityRequester);
            }
        }
        // All values are already stored, so a status observer reads the matching text too. Going
        // from disconnected to Connecting fires both keys; moving on from "Connecting..." to
        // "Logging in..." fires only the text key.
        if (after.status != before.status) notify(kConnectionStatusKey);
        if (after.text != before.text) notify(kConnectionStatusTextKey);
        if (after.poorQuality != before.poorQuality) notify(kConnectionPoorQualityKey);
    }

    // Needs stateMutex held. A running session wins over whatever the connection state says.
    int statusLocked() const {
        if (running) return Connected;
        if (connectionState <= static_cast<int>(TarvoConnectionState::DISCONNECTED)) return Disconnected;
        const double sinceActive = platform::Date::now().timeIntervalSince(becameActive);
        // With activation at 0 s, a report at 10 s or exactly 15 s gives Connecting, and one at 16
        // s gives ReconnectingQuietly. A shown text therefore disappears with the first report
        // after the limit, not at the limit itself.
        return sinceActive > kQuietReconnectionAfter ? ReconnectingQuietly : Connecting;
    }

    std::string textLocked() const {
        return connectionState >= static_cast<int>(TarvoConnectionState::CONNECTED) ? kLoggingInText
                                                                                      : kConnectingText;
    }

    void notify(const std::string& keyPath) {
        // Works on a copy of the list, so handlers may change the map while the loop runs. Sharing
        // each handler keeps it alive even if it drops its own token while running. Observers
        // added during a round wait for the next change.
        std::vector<std::pair<std::uint64_t, std::shared_ptr<const std::function<void()>>>> targets;
        {
            std::lock_guard guard(observersMutex);
            for (const auto& [id, observer] : observers)
                if (observer.keyPath == keyPath) targets.emplace_back(id, observer.handler);
        }
        for (const auto& [id, handler] : targets) {
            // An observer removed by an earlier one of this round hears nothing more.
            {
                std::lock_guard guard(observersMutex);
                if (observers.find(id) == observers.end()) continue;
            }
            (*handler)();
        }
    }
};

// Instances must be owned by a shared_ptr because followTransport calls shared_from_this.
std::shared_ptr<F2TransportConnectionStatus> F2TransportConnectionStatus::create() {
    auto status = std::make_shared<F2TransportConnectionStatus>(Passkey{});
    std::weak_ptr<Impl> weakImpl = status->impl_;
    // The token is stored in the Impl, so a strong capture here would keep the Impl alive through
    // its own registration.
    status->impl_->didBecomeActiveToken = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidBecomeActiveNotification, [weakImpl](const platform::Notification&) {
            if (auto impl = weakImpl.lock()) {
                std::lock_guard guard(impl->stateMutex);
                // Only the moment is recorded. The status is not worked out again until the next
                // transport report.
                impl->becameActive = platform::Date::now();
            }
        });
    return status;
}

F2TransportConnectionStatus::F2TransportConnectionStatus(const Passkey&) : impl_(std::make_shared<Impl>()) {
    // Until the application reports becoming active, the status's own start counts as that moment.
    impl_->becameActive = platform::Date::now();
}

F2TransportConnectionStatus::~F2TransportConnectionStatus() {
    impl_->didBecomeActiveToken.reset();
    // Once the Impl is gone no queued change can withdraw the indicator, so it is done here. The
    // block captures nothing and can run after the object has been destroyed.
    if (impl_->showingActivity) {
        platform::dispatch::Queue::main()->async(
            [] { KestrolanUIApplication::sharedApplication().hideNetworkActivity(kNetworkActivityRequester); });
    }
}

void F2TransportConnectionStatus::followTransport(const std::shared_ptr<TarvoTransport>& transport) {
    if (!transport) return;
    // Registering before the check means a start that falls between the two steps is still
    // reported. Hearing of it twice is harmless, as the second update changes no value.
    transport->addStateObserver(shared_from_this());
    if (transport->isReadyForRequests()) runningStateDidStart();
}

// Returns the value of the last update without working it out again. Off the main thread, an
// update may fall between this call and connectionStatusText, so the two results need not belong
// together.
int F2TransportConnectionStatus::connectionStatus() const {
    std::lock_guard guard(impl_->stateMutex);
    return impl_->values.status;
}

std::optional<std::string> F2TransportConnectionStatus::connectionStatusText() const {
    std::lock_guard guard(impl_->stateMutex);
    return impl_->values.text;
}

bool F2TransportConnectionStatus::connectionPoorQuality() const {
    std::lock_guard guard(impl_->stateMutex);
    return impl_->values.poorQuality;
}

platform::ObserverToken F2TransportConnectionStatus::addObserverForKeyPath(const std::string& keyPath,
                                                                           std::function<void()> handler) {
    // The key is checked first, so an unknown key throws even with an empty handler. A known key
    // with an empty handler registers nothing and gives an empty token.
    if (keyPath != kConnectionStatusKey && keyPath != kConnectionStatusTextKey && keyPath != kConnectionPoorQualityKey)
        throw std::invalid_argument("F2TransportConnectionStatus has no observable key " + keyPath);
    if (!handler) return {};
    std::uint64_t id = 0;
    {
        std::lock_guard guard(impl_->observersMutex);
        id = impl_->nextObserverId++;
        // The handler is not called for the present value; a caller that needs it has to read it
        // separately.
        impl_->observers.emplace(
            id, Impl::KeyObserver{keyPath, std::make_shared<const std::function<void()>>(std::move(handler))});
    }
    std::weak_ptr<Impl> weakImpl = impl_;
    // The token may outlive the status; dropping it then does nothing.
    return platform::ObserverToken([weakImpl, id] {
        if (auto impl = weakImpl.lock()) {
            std::lock_guard guard(impl->observersMutex);
            impl->observers.erase(id);
        }
    });
}

void F2TransportConnectionStatus::runningStateDidStart() {
    impl_->onMain([](Impl& impl) { impl.update([](Impl& state) { state.running = true; }); });
}

// Ending a session marked as poor notifies two keys: status goes from 3 to 0 and poor quality from
// true to false.
void F2TransportConnectionStatus::runningStateDidStop() {
    impl_->onMain([](Impl& impl) {
        impl.update([](Impl& state) {
            state.running = false;
            // The connection state last heard described the session that has ended; the
            // connection's next report (the transport disconnects or reconnects at once) says
            // where it stands, instead of a stale "Logging in..." in between.
            state.connectionState = static_cast<int>(TarvoConnectionState::DISCONNECTED);
            // Without a session there is no quality to speak of.
            state.values.poorQuality = false;
        });
    });
}

// The second argument is ignored. A state reported during a running session shows nowhere, since
// running decides the status and runningStateDidStop overwrites the stored state.
void F2TransportConnectionStatus::tarvoTransportConnectionDidChangeState(int connectionState, int) {
    impl_->onMain([connectionState](Impl& impl) {
        impl.update([connectionState](Impl& state) { state.connectionState = connectionState; });
    });
}

void F2TransportConnectionStatus::tarvoTransportRequestManagerHeartbeatWillBeLater(TarvoTransportRequestManager&,
                                                                                   double secondsWaited) {
    // A wait of exactly 10 s is not yet late. This callback can only set the flag; clearing it is
    // left to an arriving heartbeat or the end of the session.
    if (secondsWaited <= kLateHeartbeat) return;
    impl_->onMain([](Impl& impl) {
        impl.update([](Impl& state) {
            // Tested on the main thread, not when the callback comes in, so it sees the starts and
            // stops queued before it.
            if (state.running) state.values.poorQuality = true;
        });
    });
}

void F2TransportConnectionStatus::tarvoTransportRequestManagerHeartbeatDidArrive(TarvoTransportRequestManager&,
                                                                                 double roundTrip) {
    // A negative round trip stands for a failed heartbeat. So -1 and 12 mark the connection as
    // poor, while 0.2 and 10 clear the mark.
    const bool poor = roundTrip < 0 || roundTrip > kLateHeartbeat;
    impl_->onMain([poor](Impl& impl) {
        impl.update([poor](Impl& state) {
            // A heartbeat of a session that has ended says nothing about the next one.
            if (state.running) state.values.poorQuality = poor;
        });
    });
}
