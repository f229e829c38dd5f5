#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"

#include <algorithm>

#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"

struct TarvoTransportStateDisconnected::Passkey {};

TarvoTransportStateDisconnected::TarvoTransportStateDisconnected(const Passkey&) {}

std::shared_ptr<TarvoTransportStateDisconnected> TarvoTransportStateDisconnected::disconnectState() {
    return std::make_shared<TarvoTransportStateDisconnected>(Passkey{});
}

void TarvoTransportStateDisconnected::logMessage(const std::string& text) const {
    if (transport()) transport()->logMessage(text);
}

TarvoTransportTransitionPtr TarvoTransportStateDisconnected::tarvoTransportStateDidBecomeActive() {
    // A reconnection lost soon after it was made (a gateway that drops every session right after
    // its login) was a failed attempt too: the back-off goes on growing from where it was instead
    // of trying again at once, for ever. A session left while its connection is still up (a Wi-Fi
    // change, a heartbeat that went unanswered) was not lost by the gateway: that connection is cut
    // at once and the reconnection follows as after any cut, instead of it lingering unused through
    // the carried wait and a second wait after its own cut.
    const std::shared_ptr<TarvoConnection> connection = transport() ? transport()->connection() : nullptr;
    const bool connectionIsDown = !connection || connection->isDisconnected();
    if (const int carried = connectionIsDown && transport() ? transport()->backoffAfterShortSession() : 0;
        carried > 0) {
        logMessage("Disconnected soon after reconnecting, backoff now set to " + std::to_string(carried));
        mNextConnection = carried;
        mBackoff = std::min(carried + 1, kMaximumBackoff);
        return nullptr;
    }
    doReconnect();
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateDisconnected::tarvoTransportConnectionDidChangeState(
    int connectionState) {
    mState = connectionState;
    mReconnectTimeout = kReconnectTimeout;
    if (connectionState == static_cast<int>(TarvoConnectionState::CONNECTED)) {
        if (transport()) transport()->noteReconnected(mBackoff);
        const std::string username = transport() ? transport()->loggedInUsername() : std::string();
        const std::string secret = transport() ? transport()->loggedInSecret() : std::string();
        return TarvoTransportTransition::transitionToState(
            TarvoTransportStateAuthenticate::authenticateWithUsername(username, secret));
    }
    if (connectionState == static_cast<int>(TarvoConnectionState::DISCONNECTED)) {
        logMessage("Disconnected backoff now set to " + std::to_string(mBackoff));
        mNextConnection = mBackoff;
        mBackoff = std::min(mBackoff + 1, kMaximumBackoff);
    }
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateDisconnected::tarvoTransportConnectionTimerRang() {
    const char* message = nullptr;
    int remaining = 0;
    if (mState != 0) {
        remaining = --mReconnectTimeout;
        message = "In a connecting state for too long, now reconnecting";
    } else {
        remaining = --mNextConnection;
        message = "Disconnected for too long, now reconnecting";
    }
    if (remaining <= 0) {
        logMessage(message);
        doReconnect();
    }
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateDisconnected::tarvoTransportReachabilityDidChangeToWifi() {
    mBackoff = 1;
    doReconnect();
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateDisconnected::tarvoTransportReachabilityDidChangeToWWan() {
    mBackoff = 1;
    doReconnect();
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateDisconnected::tarvoTransportApplicationDidBecomeAcitve() {
    mBackoff = 1;
    doReconnect();
    return nullptr;
}

void TarvoTransportStateDisconnected::doReconnect() {
    mReconnectTimeout = kReconnectTimeout;
    std::shared_ptr<TarvoConnection> connection = transport() ? transport()->connection() : nullptr;
    // Without any connection there is nothing to reconnect (and no ticks arrive).
    if (!connection) return;
    if (connection->isRunning()) {
        if (connection->isDisconnected()) {
            logMessage("Not connected and connecting");
            connection->connect();
        } else {
            // The DISCONNECTED report that follows starts the back-off.
            logMessage("Connected and disconnecting");
            connection->disconnect();
        }
    } else if (connection->isStopping() && !connection->isOnItsThread()) {
        // Its thread (stopped by the keep-alive, say) is on its way out and reports DISCONNECTED
        // under the transport lock that this event holds: it is waited for after the event. (Its
        // own last report, which lands here too, starts nothing: a stopped connection stays down.)
        logMessage("Starting and connecting once the stopping connection has ended");
        if (transport()) transport()->startConnectionAfterTheEvent(connection);
    } else {
        logMessage("Starting and connecting");
        connection->start();
        connection->connect();
    }
}
