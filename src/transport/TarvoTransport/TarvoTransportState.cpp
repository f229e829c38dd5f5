#include "src/transport/TarvoTransport/TarvoTransportState.h"

#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

TarvoTransportState::~TarvoTransportState() = default;

std::vector<std::shared_ptr<platform::Object>> TarvoTransportState::observers() const {
    if (!mTransport || !mIsActiveState) return {};
    return mTransport->stateObservers();
}

void TarvoTransportState::performTransition(const TarvoTransportTransitionPtr& transition) {
    if (mTransport) mTransport->applyTransition(transition);
}

void TarvoTransportState::tarvoTransportStateWillBecomeActive() {}
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportStateWillBecomeInactive() { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportStateDidBecomeActive() { return nullptr; }
void TarvoTransportState::tarvoTransportStateDidBecomeInactive() {}

TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportDidStart() { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportDidStop() { return nullptr; }

TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportConnectionDidChangeState(int) { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportConnectionDidSend(const Transaction&) { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportConnectionDidFailSending(const Transaction&, int) {
    return nullptr;
}
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportConnectionDidReceive(const Transaction&) {
    return nullptr;
}
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportConnectionNeedsHeartbeat() { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportConnectionTimerRang() { return nullptr; }

TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportReachabilityDidChangeToNone() { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportReachabilityDidChangeToWifi() { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportReachabilityDidChangeToWWan() { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportApplicationDidBecomeAcitve() { return nullptr; }
TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportApplicationWasInactiveForPeriod(long) { return nullptr; }

TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportRequestTerminalLock(const std::string&,
                                                                                  TarvoTerminalLockCallback callback) {
    if (callback) callback(TarvoTransportFailureNotDelivered, 3);
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportRequestForCitrixLogin(const platform::Value&,
                                                                                    TarvoResponseCallback,
                                                                                    TarvoErrorCallback errorCallback) {
    if (errorCallback) errorCallback(0, platform::Data(), TarvoTransportFailureNotDelivered);
    return nullptr;
}

TarvoTransportTransitionPtr TarvoTransportState::tarvoTransportRequestForAppId(std::int32_t applicationId,
                                                                              std::int32_t, std::int32_t,
                                                                              platform::Data data,
                                                                              TarvoResponseCallback,
                                                                              TarvoErrorCallback errorCallback) {
    if (errorCallback) errorCallback(applicationId, data, TarvoTransportFailureNotDelivered);
    return nullptr;
}
