/*
 * Defines the events by which the connection manager reports sign-in, sign-out, state changes and
 * failed room downloads. Every event is pure virtual, so an implementer must answer them all.
 */
#pragma once

#include <memory>
#include <string>

#include "src/chat/core/connection/ZQConnectionState.h"
#include "src/transport/commands/queue/Interface.h"

// Only named inside a shared_ptr, so no include is needed.
class ZQSession;

// Events of the chat connection manager, on the main thread.
class IZQConnectionListener : public Interface<IZQConnectionListener> {
public:
    ~IZQConnectionListener() override = default;
    virtual void onSignInSucceeded(const std::shared_ptr<ZQSession>& session) = 0;
    virtual void onSignInFailed(const std::string& message) = 0;
    virtual void onSignOutInitiated() = 0;
    virtual void onSignOutSucceeded() = 0;
    virtual void onSignOutDueToMultipleSignIn() = 0;
    virtual void onSignOutDueToHeartbeatAction() = 0;
    virtual void onSignOutFailed(const std::string& message) = 0;
    virtual void onSignInInitiated() = 0;
    // ZQConnectionManager sends this only when the two states differ.
    virtual void onStateChanged(ZQConnectionState::Value newState, ZQConnectionState::Value oldState) = 0;
    virtual void onDownloadRoomsFailure() = 0;
};
