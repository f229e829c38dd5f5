#include "src/transport/TarvoTransport/TarvoTransportStateSession.h"

#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

TarvoTransportStateSession::~TarvoTransportStateSession() {
    if (mRequests) mRequests->stop();
}

void TarvoTransportStateSession::sendFrame(const Transaction& frame) {
    if (!frame) return;
    std::shared_ptr<TarvoConnection> connection = transport() ? transport()->connection() : nullptr;
    if (connection) {
        connection->enqueue(frame);
    } else if (mRequests) {
        sendFrame(mRequests->connectionDidFailSending(frame, TarvoConnection::kSendFailedNotConnected));
    }
}

void TarvoTransportStateSession::logMessage(const std::string& text) const {
    if (transport()) transport()->logMessage(text);
}

void TarvoTransportStateSession::sendTerminalLock(const std::string& password, TarvoTerminalLockCallback callback) {
    if (!mRequests) return;
    const std::string username = transport() ? transport()->loggedInUsername() : std::string();
    const std::string secret = transport() ? transport()->loggedInSecret() : std::string();
    sendFrame(mRequests->requestForTerminalLock(username, password, secret, std::move(callback)));
}

void TarvoTransportStateSession::tarvoTransportStateDidBecomeInactive() {
    if (mRequests) mRequests->stop();
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportConnectionDidChangeState(int connectionState) {
    if (connectionState == static_cast<int>(TarvoConnectionState::DISCONNECTED))
        return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportConnectionDidSend(const Transaction& transaction) {
    if (mRequests) sendFrame(mRequests->connectionDidSend(transaction));
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportConnectionDidFailSending(
    const Transaction& transaction, int code) {
    if (mRequests) sendFrame(mRequests->connectionDidFailSending(transaction, code));
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportConnectionDidReceive(
    const Transaction& transaction) {
    if (!transaction) return nullptr;
    if (transaction->isVfobRequired()) {
        logMessage("Disconnecting and clearing, got a vfob required response");
        if (auto store = transport() ? transport()->userStore() : nullptr) store->clearTtlSecretAndPassword();
        return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
    }
    if (mRequests) sendFrame(mRequests->connectionDidReceive(transaction));
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportConnectionNeedsHeartbeat() {
    if (mRequests) sendFrame(mRequests->requestForHeartbeat());
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportConnectionTimerRang() {
    if (mRequests && mRequests->heartbeatState() == 3) {
        logMessage("Disconnecting, heartbeat response is terrible");
        return TarvoTransportTransition::transitionToState(TarvoTransportStateDisconnected::disconnectState());
    }
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportRequestTerminalLock(
    const std::string& password, TarvoTerminalLockCallback callback) {
    if (!mRequests) return TarvoTransportState::tarvoTransportRequestTerminalLock(password, std::move(callback));
    sendTerminalLock(password, std::move(callback));
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportRequestForCitrixLogin(
    const platform::Value& params, TarvoResponseCallback responseCallback, TarvoErrorCallback errorCallback) {
    if (!mRequests)
        return TarvoTransportState::tarvoTransportRequestForCitrixLogin(params, std::move(responseCallback),
                                                                        std::move(errorCallback));
    sendFrame(mRequests->requestForCitrixLogin(params, std::move(responseCallback), std::move(errorCallback)));
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportStateSession::tarvoTransportRequestForAppId(
    std::int32_t applicationId, std::int32_t flags, std::int32_t localFlags, platform::Data data,
    TarvoResponseCallback responseCallback, TarvoErrorCallback errorCallback) {
    if (!mRequests)
        return TarvoTransportState::tarvoTransportRequestForAppId(applicationId, flags, localFlags, std::move(data),
                                                                  std::move(responseCallback),
                                                                  std::move(errorCallback));
    sendFrame(mRequests->requestForAppId(applicationId, flags, localFlags, std::move(data),
                                         std::move(responseCallback), std::move(errorCallback)));
    return nullptr;
}
