#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"
#include "src/chat/core/rooms/TransientChatRoomListenerProtocol.h"
#include "src/shell/core/ChatUserStatus.h"

class ChatMessage;
class CocoaChatRoomListener;
class CocoaTransientChatRoomListener;
class IChatRoom;
class PersistentChatRoom;
class TransientChatRoom;

// One row of the "Open Chats" widget: one room (kept alive by the row) and the texts the row
// shows. Room texts are plain text.
class F2ZQWidgetChatModel {
public:
    F2ZQWidgetChatModel(std::shared_ptr<TransientChatRoom> transientRoom, std::shared_ptr<PersistentChatRoom> persistentRoom);

    const std::shared_ptr<TransientChatRoom>& transientChatRoom() const { return m_transientRoom; }
    const std::shared_ptr<PersistentChatRoom>& persistentChatRoom() const { return m_persistentChatRoom; }
    // The room as the common room interface: the transient room when set, else the persistent one.
    std::shared_ptr<IChatRoom> genericChatRroom() const;

    // The room title; an open chat with n >= 2 people adds " & <n-1> more".
    std::string title() const;
    // The last remote text on one line, else (persistent) the number of participants.
    std::string detailText() const;
    // The room's last activity as time-ago text; "" without a remote message.
    std::string date() const;
    // "1".."99", "99+"; none for 0.
    std::optional<std::string> unreadMessages() const;
    // The other person's presence in an open chat; 0 for a persistent room.
    ChatUserStatus::Value presenceStatus() const;
    // An open chat not yet accepted.
    bool invitation() const;

    // One trailing line feed dropped, every other one shown as " / ".
    static std::string conditionMessageText(const ChatMessage& message);
    static std::string relativeDateStringWithTime(long time);

private:
    std::shared_ptr<TransientChatRoom> m_transientRoom;
    std::shared_ptr<PersistentChatRoom> m_persistentChatRoom;
};

class F2ZQChatListAggregatorDelegate {
public:
    virtual ~F2ZQChatListAggregatorDelegate() = default;
    virtual void didUpdateChatList() = 0;
};

// The widget's flat list of every chat of the session: open chats, then persistent ones, sorted by
// newest activity, kept current from the chat list and from every room, and the delegate told
// after every change. Main thread only. Made with `create` (its room listeners hold it weakly);
// it leaves the chat list and every room when it goes.
class F2ZQChatListAggregator : public ChatRoomListenerProtocol,
                               public TransientChatRoomListenerProtocol,
                               public F2ChatListObserver,
                               public std::enable_shared_from_this<F2ZQChatListAggregator> {
public:
    static std::shared_ptr<F2ZQChatListAggregator> create(std::shared_ptr<F2ChatListProtocol> chatList);
    explicit F2ZQChatListAggregator(std::shared_ptr<F2ChatListProtocol> chatList);
    ~F2ZQChatListAggregator() override;
    F2ZQChatListAggregator(const F2ZQChatListAggregator&) = delete;
    F2ZQChatListAggregator& operator=(const F2ZQChatListAggregator&) = delete;

    std::size_t chatCount() const { return m_aggregatedChatList.size(); }
    // Below `chatCount`; beyond it, none.
    std::shared_ptr<F2ZQWidgetChatModel> chatAtIndex(std::size_t index) const;

    std::int32_t sortOrder() const { return m_sortOrder; }
    void setSortOrder(std::int32_t sortOrder);
    std::shared_ptr<F2ZQChatListAggregatorDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2ZQChatListAggregatorDelegate>& delegate) { m_delegate = delegate; }
    const std::shared_ptr<F2ChatListProtocol>& chatList() const { return m_chatList; }
    // Another list: the rows are built anew from it, the old list and its rooms left.
    void setChatList(std::shared_ptr<F2ChatListProtocol> chatList);

    // The first row of that very room object leaves, with its listeners; no row: nothing.
    void removeTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room);
    void removePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room);

    // --- Chat list events.
    void didAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) override;
    void didRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) override;
    void didAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) override;
    void didRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) override;

    // --- Room events.
    void onChatHistoryUpdated() override { sortAndTell(); }
    void onUsersChanged() override { sortAndTell(); }
    void onMessageReceived(std::shared_ptr<ChatMessage>) override { sortAndTell(); }
    void onUnreadMessageCountChanged() override { tell(); }
    void onAcknowledged() override { sortAndTell(); }

private:
    void setup();
    void sort();
    void applySort() const;
    void subscribeTo(const F2ZQWidgetChatModel& row);
    void desubscribeFrom(const F2ZQWidgetChatModel& row);
    void append(std::shared_ptr<F2ZQWidgetChatModel> row);
    void sortAndTell() {
        sort();
        tell();
    }
    void tell();

    std::shared_ptr<F2ChatListProtocol> m_chatList;
    mutable std::vector<std::shared_ptr<F2ZQWidgetChatModel>> m_aggregatedChatList;
    mutable bool m_sortStale = false;
    std::shared_ptr<CocoaChatRoomListener> m_listener;
    std::shared_ptr<CocoaTransientChatRoomListener> m_transientListener;
    std::int32_t m_sortOrder = F2ChatListSortOrderByActivityNewestFirst;
    std::weak_ptr<F2ZQChatListAggregatorDelegate> m_delegate;
};
