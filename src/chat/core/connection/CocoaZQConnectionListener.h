#pragma once

#include <memory>

#include "src/chat/core/connection/IZQConnectionListener.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

class ZQConnectionListenerProtocol;

// Forwards connection events to one screen object, held weakly (a target gone before the bridge
// was removed is skipped), one event at a time under the bridge's lock.
class CocoaZQConnectionListener : public IZQConnectionListener {
public:
    static std::shared_ptr<CocoaZQConnectionListener> create(const std::shared_ptr<ZQConnectionListenerProtocol>& target);
    explicit CocoaZQConnectionListener(std::weak_ptr<ZQConnectionListenerProtocol> target);

    void onSignInSucceeded(const std::shared_ptr<ZQSession>& session) override;
    void onSignInFailed(const std::string& message) override;
    void onSignOutInitiated() override;
    void onSignOutSucceeded() override;
    void onSignOutDueToMultipleSignIn() override;
    void onSignOutDueToHeartbeatAction() override;
    void onSignOutFailed(const std::string& message) override;
    void onSignInInitiated() override;
    void onStateChanged(ZQConnectionState::Value newState, ZQConnectionState::Value oldState) override;
    void onDownloadRoomsFailure() override;

private:
    template <typename F>
    void forward(F&& call);

    CMutex mutex_{true};  // serialises the forwarding
    std::weak_ptr<ZQConnectionListenerProtocol> target_;
};
