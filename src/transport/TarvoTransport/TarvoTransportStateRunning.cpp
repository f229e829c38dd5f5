#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"

#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"

namespace {

// A gap between ticks of this many seconds or more means the application was suspended long
// enough for the gateway to have given up on the session.
constexpr long kRunningInactivityLimit = 16;
// The figure the log line names.
constexpr int kRunningInactivityLogged = 15;

}  // namespace

struct TarvoTransportStateRunning::Passkey {};

TarvoTransportStateRunning::TarvoTransportStateRunning(const Passkey&) {}

std::shared_ptr<TarvoTransportStateRunning> TarvoTransportStateRunning::runningStateWithRequestManager(
    const std::shared_ptr<TarvoTransportRequestManager>& requests) {
    auto state = std::make_shared<TarvoTransportStateRunning>(Passkey{});
    state->mRequests = requests ? requests : TarvoTransportRequestManager::create(state);
    state->mRequests->setState(state);
    state->mRequests->start();
    return state;
}

std::shared_ptr<TarvoTransportStateRunning> TarvoTransportStateRunning::runningState() {
    return runningStateWithRequestManager(nullptr);
}

TarvoTransportTransitionPtr TarvoTransportStateRunning::tarvoTransportStateDidBecomeActive() {
    logMessage("Running state did become active");
    if (transport()) transport()->setIsReadyForRequests(true);
    for (auto& observer : observersFor<TarvoTransportStateRunningObserver>()) observer->runningStateDidStart();
    if (mRequests) sendFrame(mRequests->requestForHeartbeat());
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateRunning::tarvoTransportStateWillBecomeInactive() {
    if (transport()) transport()->setIsReadyForRequests(false);
    for (auto& observer : observersFor<TarvoTransportStateRunningObserver>()) observer->runningStateDidStop();
    logMessage("Running state did become inactive");
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateRunning::tarvoTransportReachabilityDidChangeToWifi() {
    auto connection = transport() ? transport()->connection() : nullptr;
    if (connection && connection->isProbablyWifi()) return nullptr;
    logMessage("Disconnecting, changed to wifi, need to reconenct");
    return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
}

TarvoTransportTransitionPtr TarvoTransportStateRunning::tarvoTransportApplicationWasInactiveForPeriod(long seconds) {
    if (seconds < kRunningInactivityLimit) return nullptr;
    logMessage("Disconnecting, app state was idle/backgrounded for more then " +
               std::to_string(kRunningInactivityLogged) + " seconds");
    return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
}
