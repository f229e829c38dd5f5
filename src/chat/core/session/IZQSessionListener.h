/*
 * Interface told of unread counts, room downloads and the state of the session. ZQSession calls it
 * with its listener lock held, so a slow implementation holds up other threads that use the list.
 */
#pragma once

#include <string>

#include "src/transport/commands/queue/Interface.h"

// Events of a chat session, on the main thread.
class IZQSessionListener : public Interface<IZQSessionListener> {
public:
    ~IZQSessionListener() override = default;
    virtual void onChatUnreadCountChanged() = 0;
    virtual void onChatRoomsDownloadStarted() = 0;
    virtual void onChatRoomsDownloadFinished() = 0;
    // Not sent for a failure that ZQSession answers with the legacy request.
    virtual void onChatRoomsDownloadFailed(int code, const std::string& message) = 0;
    virtual void onSessionMarkedAsMightBeStale() = 0;
    virtual void onSessionSignedOutDueToMultipleSignIn() = 0;
};
