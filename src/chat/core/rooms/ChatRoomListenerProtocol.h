#pragma once

#include <memory>
#include <string>

class ChatMessage;

// What a screen object answers of a room's events, through CocoaChatRoomListener. Every method
// does nothing by default; texts arrive as valid UTF-8.
class ChatRoomListenerProtocol {
public:
    virtual ~ChatRoomListenerProtocol() = default;
    virtual void onChatHistoryUpdated() {}
    virtual void onChatHistoryUpdateFailed(int /*code*/, const std::string& /*errorMessage*/, bool /*userInitiated*/) {}
    virtual void onMessagePending(std::shared_ptr<ChatMessage> /*message*/) {}
    virtual void onMessageSent(std::shared_ptr<ChatMessage> /*message*/) {}
    virtual void onMessageSendFailed(std::shared_ptr<ChatMessage> /*message*/, int /*errorCode*/,
                                     const std::string& /*errorMessage*/) {}
    virtual void onMessageReceived(std::shared_ptr<ChatMessage> /*message*/) {}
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
    virtual void onUpdateUserStatusFailed(int /*code*/, const std::string& /*errorMessage*/, bool /*userInitiated*/) {}
    virtual void onBeingPreparedChanged() {}
};
