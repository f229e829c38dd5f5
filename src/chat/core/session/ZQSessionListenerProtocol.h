#pragma once

#include <string>

// What a screen object may answer of the session events; every method does nothing unless the
// object overrides it.
class ZQSessionListenerProtocol {
public:
    virtual ~ZQSessionListenerProtocol() = default;
    virtual void onChatUnreadCountChanged() {}
    virtual void onChatRoomsDownloadStarted() {}
    virtual void onChatRoomsDownloadFinished() {}
    virtual void onChatRoomsDownloadFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void onSessionMarkedAsMightBeStale() {}
    virtual void onSessionSignedOutDueToMultipleSignIn() {}
};
