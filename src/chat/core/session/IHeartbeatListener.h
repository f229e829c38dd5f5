/*
 * Interface by which one heartbeat reports back, either as successful with an action to take or as
 * failed with a code and message.
 */
#pragma once

#include <string>

#include "src/chat/core/session/HeartbeatAction.h"
#include "src/transport/commands/queue/Interface.h"

// The outcome of one heartbeat.
class IHeartbeatListener : public Interface<IHeartbeatListener> {
public:
    ~IHeartbeatListener() override = default;
    virtual void onHeartbeatSuccessful(HeartbeatAction::Value action) = 0;
    virtual void onHeartbeatFailed(int code, const std::string& message) = 0;
};
