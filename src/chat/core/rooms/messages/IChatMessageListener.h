#pragma once

#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/transport/commands/queue/Interface.h"

// Told before a message's send state changes (the message still reports the old state).
class IChatMessageListener : public Interface<IChatMessageListener> {
public:
    ~IChatMessageListener() override = default;
    virtual void onMessageStateChanged(ChatMessageState::Value state) = 0;
};
