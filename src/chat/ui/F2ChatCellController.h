#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"
#include "src/chat/core/rooms/TransientChatRoomListenerProtocol.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"

class CocoaChatRoomListener;
class CocoaTransientChatRoomListener;
class F2ChatCellView;
class F2UserContext;
class IChatRoom;
class KXAMessagePerson;
class PersistentChatRoom;
class TransientChatRoom;

// Told by an open chat's row when the user accepts or declines its invitation, or when the room
// was accepted elsewhere.
class F2ChatInviteAcceptDeclineObserver {
public:
    virtual ~F2ChatInviteAcceptDeclineObserver() = default;
    virtual void didAcceptTransientChatInvite(const std::shared_ptr<TransientChatRoom>& room) = 0;
    virtual void didDeclineTransientChatInvite(const std::shared_ptr<TransientChatRoom>& room) = 0;
    virtual void chatAcknowledgedElsewhere() = 0;
};

// Keeps one room's row current: listens to the room and redraws whichever cell shows the row, and
// follows the presence of the row's person for its dot. Room texts are shown as plain text. Main
// thread only.
class F2ChatCellController : public ChatRoomListenerProtocol,
                             public F2PeoplePresenceSubscriber,
                             public std::enable_shared_from_this<F2ChatCellController> {
public:
    static constexpr const char* kAwaitingResponse = "Awaiting response";

    ~F2ChatCellController() override;

    virtual void setChatCell(const std::shared_ptr<F2ChatCellView>& cell);
    const std::shared_ptr<F2ChatCellView>& chatCell() const { return chatCell_; }
    virtual void clearCell();
    virtual void refreshCell() = 0;
    virtual std::shared_ptr<IChatRoom> chatRoom() const { return nullptr; }

    // "1" to "98", "99+" from 99 on.
    static std::string createCountString(int count);
    // The last line feed dropped, every other one shown as " / ".
    static std::string conditionMessageText(const std::string& text);
    // "%02d:%02d" in local time.
    static std::string timestampWithTime(long time);

    void onChatHistoryUpdated() override { updateMessageAndSender(); }
    void onMessageReceived(std::shared_ptr<ChatMessage>) override { updateMessageAndSender(); }
    void onTitleChanged(const std::string&) override { updateTitle(); }
    void onUsersChanged() override { updateTitle(); }
    void onUnreadMessageCountChanged() override { updateUnreadCountLabelAnimated(true); }

    void updateUnreadCountLabelAnimated(bool animated);

    // The row follows one person at a time.
    bool answersPresenceForUuid() const override { return true; }
    bool answersPresence() const override { return false; }
    void gotPresenceForUuid(F2PeoplePresenceService& service, const PersonPresence& presence, std::uint32_t uuid) override;

protected:
    void subscribe();
    void desubscribe();
    // The user's presence service stops telling this row of anybody, then tells it of one person
    // (nothing without a service).
    void unsubscribePresence(const std::weak_ptr<F2UserContext>& context);
    void subscribePresence(const std::weak_ptr<F2UserContext>& context, int uuid);
    virtual void updateTitle();
    virtual void updateMessageAndSender();
    // The typing indicator, in both kinds of row.
    void updateTyping();
    void updateCounter(int count, bool animated);
    void revealCounterAnimated(bool animated);
    void hideCounterAnimated(bool animated);
    void flashCounter();

    std::shared_ptr<F2ChatCellView> chatCell_;
    std::shared_ptr<CocoaChatRoomListener> listener_;
};

class F2PersistentChatCellController : public F2ChatCellController {
public:
    static std::shared_ptr<F2PersistentChatCellController> controllerWithPersistentChatRoom(
        const std::shared_ptr<PersistentChatRoom>& room, const std::shared_ptr<F2UserContext>& userContext);
    F2PersistentChatCellController(std::shared_ptr<PersistentChatRoom> room, const std::shared_ptr<F2UserContext>& userContext);
    ~F2PersistentChatCellController() override;

    void setChatCell(const std::shared_ptr<F2ChatCellView>& cell) override;
    void refreshCell() override;
    std::shared_ptr<IChatRoom> chatRoom() const override;
    const std::shared_ptr<PersistentChatRoom>& persistentChatRoom() const { return room_; }

protected:
    void updateMessageAndSender() override;

private:
    std::shared_ptr<PersistentChatRoom> room_;
    std::weak_ptr<F2UserContext> userContext_;
};

class F2TransientChatCellController : public F2ChatCellController, public TransientChatRoomListenerProtocol {
public:
    static constexpr const char* kNewChat = "New Chat";

    static std::shared_ptr<F2TransientChatCellController> controllerWithTransientChatRoom(
        const std::shared_ptr<TransientChatRoom>& room, F2ChatInviteAcceptDeclineObserver* observer,
        const std::shared_ptr<F2UserContext>& userContext);
    F2TransientChatCellController(std::shared_ptr<TransientChatRoom> room, F2ChatInviteAcceptDeclineObserver* observer,
                                  const std::shared_ptr<F2UserContext>& userContext);
    ~F2TransientChatCellController() override;

    void setChatCell(const std::shared_ptr<F2ChatCellView>& cell) override;
    void clearCell() override;
    void refreshCell() override;
    std::shared_ptr<IChatRoom> chatRoom() const override;
    const std::shared_ptr<TransientChatRoom>& transientChatRoom() const { return room_; }

    bool isChatInvite() const;
    bool acceptDeclineMode() const { return acceptDeclineMode_; }
    void setAcceptDeclineMode(bool mode);
    void accept();
    void decline();
    // The observer goes before its controllers do.
    void clearObserver() { observer_ = nullptr; }

    void onClosed() override;
    void onAcknowledged() override;

protected:
    void updateTitle() override;
    void updateMessageAndSender() override;

private:
    void subscribeTransient();
    void pendingTitleText();
    void updateBackgroundColor();
    void bindButtons();
    void unbindButtons();

    std::shared_ptr<TransientChatRoom> room_;
    std::shared_ptr<CocoaTransientChatRoomListener> transientListener_;
    F2ChatInviteAcceptDeclineObserver* observer_;
    bool acceptDeclineMode_ = false;
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<KXAMessagePerson> invitee_;
    std::uint64_t acceptAction_ = 0;
    std::uint64_t declineAction_ = 0;
};
