#pragma once

#include <memory>

#include "src/chat/core/session/IZQSessionListener.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

class ZQSessionListenerProtocol;

// Forwards session events to one screen object, held weakly, on the calling thread, one event at
// a time under the bridge's lock.
class CocoaZQSessionListener : public IZQSessionListener {
public:
    static std::shared_ptr<CocoaZQSessionListener> create(const std::shared_ptr<ZQSessionListenerProtocol>& target);
    explicit CocoaZQSessionListener(std::weak_ptr<ZQSessionListenerProtocol> target);

    void onChatUnreadCountChanged() override;
    void onChatRoomsDownloadStarted() override;
    void onChatRoomsDownloadFinished() override;
    void onChatRoomsDownloadFailed(int code, const std::string& message) override;
    void onSessionMarkedAsMightBeStale() override;
    void onSessionSignedOutDueToMultipleSignIn() override;

private:
    template <typename F>
    void forward(F&& call);

    CMutex mutex_{true};  // serialises the forwarding
    std::weak_ptr<ZQSessionListenerProtocol> target_;
};
