#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "src/chat/core/DelayedExecutor.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/session/IZQNotifier.h"

// One way of telling the user about chat events (sound, vibration, toast, status bar). The
// notifier has already dropped what concerns the room on screen.
class F2IZQSpecificNotifier {
public:
    virtual ~F2IZQSpecificNotifier() = default;
    virtual void fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                                 const std::shared_ptr<const ChatMessage>& message) = 0;
    virtual void fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                                  const std::shared_ptr<const ChatMessage>& message) = 0;
    virtual void fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                              const std::shared_ptr<const ChatUser>& inviter) = 0;
    // Takes back whatever the channel still shows.
    virtual void clear() = 0;
};

// The chat core's notification sink: drops events of the room on screen, holds a new chat back
// 2 s (a newer invitation to the same room starts the wait again; opening the room cancels it;
// nothing is told when the user has written in the room meanwhile) and hands the rest to its
// channels in the order they were added. Main thread only.
class F2ZQNotifier : public IZQNotifier {
public:
    static constexpr double kNewChatDelaySeconds = 2.0;

    F2ZQNotifier();
    ~F2ZQNotifier() override;
    F2ZQNotifier(const F2ZQNotifier&) = delete;
    F2ZQNotifier& operator=(const F2ZQNotifier&) = delete;

    void addSpecificNotifiers(const std::vector<std::shared_ptr<F2IZQSpecificNotifier>>& notifiers);
    // Puts `replacement` in the place of `old`; appends it when `old` is not one of them.
    void replaceSpecificNotifier(const std::shared_ptr<F2IZQSpecificNotifier>& old,
                                 std::shared_ptr<F2IZQSpecificNotifier> replacement);
    const std::vector<std::shared_ptr<F2IZQSpecificNotifier>>& specificNotifiers() const { return channels_; }

    void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                              const std::shared_ptr<const ChatMessage>& message) override;
    void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                              const std::shared_ptr<const ChatMessage>& message) override;
    void onNewChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                           const std::shared_ptr<const ChatUser>& inviter) override;
    void onZQSessionInterrupted() override {}
    void onCurrentViewedRoomChanged(const ChatRoomId& roomId) override;
    void clearCurrentViewedRoom() override { viewedRoom_.reset(); }
    bool isCurrentlyViewingAnyRoom() override { return viewedRoom_.has_value(); }
    void clearAllNotifications() override;

    bool hasPendingNewChat(const ChatRoomId& roomId) const { return pending_.contains(roomId); }

private:
    class DelayNewChatReceivedNotification : public DelayedExecutor {
    public:
        DelayNewChatReceivedNotification(F2ZQNotifier& notifier, std::shared_ptr<TransientChatRoom> room,
                                         std::shared_ptr<const ChatUser> user)
            : notifier_(notifier), room_(std::move(room)), user_(std::move(user)) {}

    protected:
        void onExecute() override;

    private:
        F2ZQNotifier& notifier_;
        std::shared_ptr<TransientChatRoom> room_;
        std::shared_ptr<const ChatUser> user_;
    };

    bool isViewed(const ChatRoomId& roomId) const { return viewedRoom_ && *viewedRoom_ == roomId; }
    void fireNewChat(const std::shared_ptr<TransientChatRoom>& room, const std::shared_ptr<const ChatUser>& user);

    std::optional<ChatRoomId> viewedRoom_;
    std::vector<std::shared_ptr<F2IZQSpecificNotifier>> channels_;
    std::map<ChatRoomId, std::shared_ptr<DelayNewChatReceivedNotification>> pending_;
};
