#pragma once

#include <memory>
#include <string>

#include "src/chat/core/rooms/IChatRoomListener.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

class ChatRoomListenerProtocol;

// Forwards a room's events to one screen object, held weakly: a target gone before the bridge was
// removed from the room is skipped. Forwarding is serialised by a recursive lock (a target may raise
// further events of the same room from inside its method); texts are handed over as valid UTF-8,
// bytes that are not becoming U+FFFD.
class CocoaChatRoomListener : public IChatRoomListener {
public:
    static std::shared_ptr<CocoaChatRoomListener> create(const std::shared_ptr<ChatRoomListenerProtocol>& target);
    explicit CocoaChatRoomListener(std::weak_ptr<ChatRoomListenerProtocol> target);

    void onChatHistoryUpdated() override;
    void onChatHistoryUpdateFailed(int code, const std::string& message, bool userInitiated) override;
    void onMessagePending(const std::shared_ptr<ChatMessage>& message) override;
    void onMessageSent(const std::shared_ptr<ChatMessage>& message) override;
    void onMessageSendFailed(const std::shared_ptr<ChatMessage>& message, int code, const std::string& text) override;
    void onMessageReceived(const std::shared_ptr<ChatMessage>& message) override;
    void onMarkedStale() override;
    void onMarkedNotStale() override;
    void onTitleChanged(const std::string& title) override;
    void onUnreadMessageCountChanged() override;
    void onClosed() override;
    void onUsersChanged() override;
    void onMarkedNonCopyable() override;
    void onStartTyping(const std::string& userName) override;
    void onStopTyping(const std::string& userName) override;
    void onUpdateUserStatusComplete() override;
    void onUpdateUserStatusFailed(int code, const std::string& message, bool userInitiated) override;
    void onBeingPreparedChanged() override;

    // The text as the screens take it: valid UTF-8, each byte that starts no character as U+FFFD.
    static std::string platformText(const std::string& bytes);

private:
    template <typename Call>
    void forward(Call&& call);

    CMutex mutex_{true};  // serialises forwarding
    std::weak_ptr<ChatRoomListenerProtocol> target_;
};
