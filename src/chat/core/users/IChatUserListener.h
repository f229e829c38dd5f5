#pragma once

#include "src/shell/core/ChatUserStatus.h"
#include "src/transport/commands/queue/Interface.h"

// Told when a chat user's presence changes.
class IChatUserListener : public Interface<IChatUserListener> {
public:
    ~IChatUserListener() override = default;
    virtual void onStatusChanged(ChatUserStatus::Value status) = 0;
};
