#pragma once

#include <memory>
#include <string>

#include "src/transport/commands/queue/Interface.h"

class ChatMessage;

// The events of a chat room. Every operation does nothing by default, so a listener answers only
// what it needs.
class IChatRoomListener : public Interface<IChatRoomListener> {
public:
    ~IChatRoomListener() override = default;
    virtual void onChatHistoryUpdated() {}
    virtual void onChatHistoryUpdateFailed(int /*code*/, const std::string& /*message*/, bool /*userInitiated*/) {}
    virtual void onMessagePending(const std::shared_ptr<ChatMessage>& /*message*/) {}
    virtual void onMessageSent(const std::shared_ptr<ChatMessage>& /*message*/) {}
    virtual void onMessageSendFailed(const std::shared_ptr<ChatMessage>& /*message*/, int /*code*/,
                                     const std::string& /*text*/) {}
    virtual void onMessageReceived(const std::shared_ptr<ChatMessage>& /*message*/) {}
    virtual void onMarkedStale() {}
    virtual void onMarkedNotStale() {}
    virtual void onTitleChanged(const std::string& /*title*/) {}
    virtual void onUnreadMessageCountChanged() {}
    virtual void onClosed() {}
    virtual void onUsersChanged() {}
    virtual void onMarkedNonCopyable() {}
    virtual void onStartTyping(const std::string& /*userName*/) {}
    virtual void onStopTyping(const std::string& /*userName*/) {}
    virtual void onUpdateUserStatusComplete() {}
    virtual void onUpdateUserStatusFailed(int /*code*/, const std::string& /*message*/, bool /*userInitiated*/) {}
    virtual void onBeingPreparedChanged() {}
};
