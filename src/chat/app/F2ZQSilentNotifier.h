#pragma once

#include <string>

#include "src/chat/core/session/IZQNotifier.h"

// A chat notifier that tells the user nothing: it only keeps the viewed room. The chat core
// refuses every pushed text, invitation and staleness without a notifier, so the chat runs with
// this one until the toast, sound and status-bar notifier is installed.
class F2ZQSilentNotifier : public IZQNotifier {
public:
    void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {}
    void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {}
    void onNewChatReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatUser>&) override {}
    void onZQSessionInterrupted() override {}
    void onCurrentViewedRoomChanged(const ChatRoomId& roomId) override;
    void clearCurrentViewedRoom() override { viewedRoom_.clear(); }
    bool isCurrentlyViewingAnyRoom() override { return !viewedRoom_.empty(); }
    void clearAllNotifications() override {}

private:
    std::string viewedRoom_;
};
