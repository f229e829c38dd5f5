#pragma once

#include <memory>
#include <string>

class ZQSession;

// What a screen object may answer of the connection events; every method does nothing unless the
// object overrides it.
class ZQConnectionListenerProtocol {
public:
    virtual ~ZQConnectionListenerProtocol() = default;
    virtual void onSignInSucceeded(const std::shared_ptr<ZQSession>& /*session*/) {}
    virtual void onSignInFailed(const std::string& /*message*/) {}
    virtual void onSignOutInitiated() {}
    virtual void onSignOutSucceeded() {}
    virtual void onSignOutDueToMultipleSignIn() {}
    virtual void onSignOutDueToHeartbeatAction() {}
    virtual void onSignOutFailed(const std::string& /*message*/) {}
    virtual void onSignInInitiated() {}
    virtual void onStateChanged(int /*newState*/, int /*oldState*/) {}
    virtual void onDownloadRoomsFailure() {}
};
