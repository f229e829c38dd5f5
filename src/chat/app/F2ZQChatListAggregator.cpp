/*
 * Builds one row per room of a chat list, follows list and room events, and computes each row's
 * texts from its room on every call. An event at most marks the order stale and tells the
 * delegate; the sort itself waits until chatAtIndex reads a row. Every listed row has the
 * aggregator's listeners on its room, so adding or dropping a row must go together with
 * subscribing or desubscribing.
 */
#include "src/chat/app/F2ZQChatListAggregator.h"

#include <algorithm>
#include <utility>

#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/CocoaTransientChatRoomListener.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/foundation/kxlib/KXTimeAgo.h"

// --- Rows.

F2ZQWidgetChatModel::F2ZQWidgetChatModel(std::shared_ptr<TransientChatRoom> transientRoom,
                                         std::shared_ptr<PersistentChatRoom> persistentRoom)
    : m_transientRoom(std::move(transientRoom)), m_persistentChatRoom(std::move(persistentRoom)) {}

std::shared_ptr<IChatRoom> F2ZQWidgetChatModel::genericChatRroom() const {
    if (m_transientRoom) return m_transientRoom;
    return m_persistentChatRoom;
}

std::string F2ZQWidgetChatModel::title() const {
    const auto room = genericChatRroom();
    if (!room) return {};
    auto title = room->roomTitle();
    if (m_transientRoom) {
        const auto people = m_transientRoom->subscribedUsers().size();
        // With 3 subscribed users "Team" becomes "Team & 2 more". The check also keeps the
        // unsigned subtraction from wrapping when nobody is subscribed.
        if (people >= 2) title += " & " + std::to_string(people - 1) + " more";
    }
    return title;
}

std::string F2ZQWidgetChatModel::conditionMessageText(const ChatMessage& message) {
    auto text = message.text();
    // The trailing line feed has to go before the replacement, or the text would end in a
    // separator: "a\nb\n" gives "a / b". Only one is dropped, so "a\n\n" gives "a / ".
    if (!text.empty() && text.back() == '\n') text.pop_back();
    ChatMessage::replaceAll(text, "\n", " / ");
    return text;
}

std::string F2ZQWidgetChatModel::relativeDateStringWithTime(long time) {
    return KXTimeAgo::create(platform::Date{static_cast<double>(time)})->stringValue();
}

std::string F2ZQWidgetChatModel::detailText() const {
    const auto room = genericChatRroom();
    if (!room) return {};
    if (const auto message = std::as_const(*room).findLastMessageFromRemoteUser()) return conditionMessageText(*message);
    // An open chat without a remote message has no detail text; the participant count below is for
    // persistent rooms alone.
    if (!m_persistentChatRoom) return {};
    const auto people = m_persistentChatRoom->subscribedUsers().size();
    if (people == 0) return {};
    if (people == 1) return "1 Participant";
    return std::to_string(people) + " Participants";
}

std::string F2ZQWidgetChatModel::date() const {
    const auto room = genericChatRroom();
    // The message found here only decides whether there is a date; the time itself comes from the
    // room.
    if (!room || !std::as_const(*room).findLastMessageFromRemoteUser()) return {};
    return relativeDateStringWithTime(room->lastActivityTime());
}

std::optional<std::string> F2ZQWidgetChatModel::unreadMessages() const {
    const auto room = genericChatRroom();
    const int count = room ? room->unreadCount() : 0;
    // A missing room counts as 0 and so gives no text, and a negative count is treated the same
    // way.
    if (count <= 0) return std::nullopt;
    if (count >= 100) return std::string("99+");
    return std::to_string(count);
}

ChatUserStatus::Value F2ZQWidgetChatModel::presenceStatus() const {
    if (!m_transientRoom) return ChatUserStatus::Value{};
    const auto user = m_transientRoom->evaluatePrimaryUser();
    return user ? user->status() : ChatUserStatus::Value{};
}

bool F2ZQWidgetChatModel::invitation() const { return m_transientRoom && !m_transientRoom->isAcknowledged(); }

// --- The aggregator.

std::shared_ptr<F2ZQChatListAggregator> F2ZQChatListAggregator::create(std::shared_ptr<F2ChatListProtocol> chatList) {
    // The listeners need a shared_ptr to the aggregator, which does not exist yet while its
    // constructor runs, so they are made here. They must be in place before setup, which hands
    // them to every room.
    auto aggregator = std::make_shared<F2ZQChatListAggregator>(std::move(chatList));
    aggregator->m_listener =
        CocoaChatRoomListener::create(std::static_pointer_cast<ChatRoomListenerProtocol>(aggregator));
    aggregator->m_transientListener =
        CocoaTransientChatRoomListener::create(std::static_pointer_cast<TransientChatRoomListenerProtocol>(aggregator));
    // The chat list gets a raw pointer, so the destructor and setChatList have to take it back.
    if (aggregator->m_chatList) aggregator->m_chatList->addChatListObserver(aggregator.get());
    aggregator->setup();
    return aggregator;
}

F2ZQChatListAggregator::F2ZQChatListAggregator(std::shared_ptr<F2ChatListProtocol> chatList)
    : m_chatList(std::move(chatList)) {}

// The listeners are still alive in the destructor's body, and desubscribeFrom needs them to name
// what each room should drop.
F2ZQChatListAggregator::~F2ZQChatListAggregator() {
    if (m_chatList) m_chatList->removeChatListObserver(this);
    for (const auto& row : m_aggregatedChatList) desubscribeFrom(*row);
}

// The owed sort runs before the lookup, so the first read after an event may find another row at
// the same index. chatCount needs no sort, because sorting never changes the number of rows.
std::shared_ptr<F2ZQWidgetChatModel> F2ZQChatListAggregator::chatAtIndex(std::size_t index) const {
    if (m_sortStale) applySort();
    return index < m_aggregatedChatList.size() ? m_aggregatedChatList[index] : nullptr;
}

void F2ZQChatListAggregator::setSortOrder(std::int32_t sortOrder) {
    if (sortOrder == m_sortOrder) return;
    // A sort still owed under the old order is done now, by the activity of this moment: under
    // the new one later activity no longer moves rows.
    if (m_sortStale) applySort();
    m_sortOrder = sortOrder;
    sort();
}

void F2ZQChatListAggregator::setChatList(std::shared_ptr<F2ChatListProtocol> chatList) {
    if (chatList == m_chatList) return;
    // The old list's rooms and events are left before the new list's rows are built.
    if (m_chatList) m_chatList->removeChatListObserver(this);
    for (const auto& row : m_aggregatedChatList) desubscribeFrom(*row);
    m_aggregatedChatList.clear();
    // The owed sort concerned the old rows. With a new list, setup asks for its own; with a null
    // list there is nothing to sort.
    m_sortStale = false;
    m_chatList = std::move(chatList);
    if (m_chatList) m_chatList->addChatListObserver(this);
    setup();
}

// Clears the rows without desubscribing, so a caller must have left the old rooms first, as
// setChatList does. Open chats are added before persistent ones, and that order survives among
// rows with equal activity times.
void F2ZQChatListAggregator::setup() {
    m_aggregatedChatList.clear();
    if (!m_chatList) return;
    for (std::uint32_t i = 0; i < m_chatList->transientChatRoomCount(); ++i) {
        if (auto room = m_chatList->transientChatRoomAtIndex(i)) {
            m_aggregatedChatList.push_back(std::make_shared<F2ZQWidgetChatModel>(std::move(room), nullptr));
        }
    }
    for (std::uint32_t i = 0; i < m_chatList->persistentChatRoomCount(); ++i) {
        if (auto room = m_chatList->persistentChatRoomAtIndex(i)) {
            m_aggregatedChatList.push_back(std::make_shared<F2ZQWidgetChatModel>(nullptr, std::move(room)));
        }
    }
    sort();
    for (const auto& row : m_aggregatedChatList) subscribeTo(*row);
}

// Only the newest-activity order is ever applied. Under any other value the rows stay where they
// are and new ones remain at the end.
void F2ZQChatListAggregator::sort() {
    // Sorted when a row is next read: a burst of messages sorts once.
    if (m_sortOrder == F2ChatListSortOrderByActivityNewestFirst) m_sortStale = true;
}

// Const because chatAtIndex calls it while reading; the row list and the stale flag are mutable
// for this reason.
void F2ZQChatListAggregator::applySort() const {
    m_sortStale = false;
    // Each room's last activity is read once (it is found in the room's transcript); the sort is
    // stable, so rows of one moment keep their order.
    std::vector<std::pair<long, std::shared_ptr<F2ZQWidgetChatModel>>> keyed;
    keyed.reserve(m_aggregatedChatList.size());
    // std::move is only a cast here: the pointer is taken inside emplace_back, after both
    // arguments are evaluated, so the first argument may still read through row. The list then
    // holds empty pointers until the last loop refills it.
    for (auto& row : m_aggregatedChatList) keyed.emplace_back(row->genericChatRroom()->lastActivityTime(), std::move(row));
    // Strictly greater, as the sort requires of its comparison: times 50, 90, 50 become 90, 50,
    // 50, with the two 50s in their former order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) m_aggregatedChatList[i] = std::move(keyed[i].second);
}

// Rows built by this class hold exactly one room, so the generic room is used without a null
// check. An open chat gets a second listener for its transient-only events.
void F2ZQChatListAggregator::subscribeTo(const F2ZQWidgetChatModel& row) {
    row.genericChatRroom()->addChatRoomListener(m_listener);
    if (row.transientChatRoom()) row.transientChatRoom()->addTransientChatRoomListener(m_transientListener);
}

void F2ZQChatListAggregator::desubscribeFrom(const F2ZQWidgetChatModel& row) {
    row.genericChatRroom()->removeChatRoomListener(m_listener);
    if (row.transientChatRoom()) row.transientChatRoom()->removeTransientChatRoomListener(m_transientListener);
}

void F2ZQChatListAggregator::append(std::shared_ptr<F2ZQWidgetChatModel> row) {
    // Comes before the push, which moves the row pointer away.
    subscribeTo(*row);
    m_aggregatedChatList.push_back(std::move(row));
    sort();
    tell();
}

void F2ZQChatListAggregator::removeTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    const auto it = std::find_if(m_aggregatedChatList.begin(), m_aggregatedChatList.end(),
                                 [&](const auto& row) { return row->transientChatRoom() == room; });
    // The null test matters: persistent rows have a null transient room, so a null argument would
    // match the first of them.
    if (!room || it == m_aggregatedChatList.end()) return;
    // Must precede the erase, which invalidates the iterator and may release the row.
    desubscribeFrom(**it);
    m_aggregatedChatList.erase(it);
}

void F2ZQChatListAggregator::removePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) {
    const auto it = std::find_if(m_aggregatedChatList.begin(), m_aggregatedChatList.end(),
                                 [&](const auto& row) { return row->persistentChatRoom() == room; });
    // Here a null argument would match the first open chat, whose persistent room is null.
    if (!room || it == m_aggregatedChatList.end()) return;
    desubscribeFrom(**it);
    m_aggregatedChatList.erase(it);
}

void F2ZQChatListAggregator::didAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    if (room) append(std::make_shared<F2ZQWidgetChatModel>(room, nullptr));
}

// The delegate is told even when no row matched; removeTransientChatRoom by itself tells nobody.
void F2ZQChatListAggregator::didRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    removeTransientChatRoom(room);
    tell();
}

void F2ZQChatListAggregator::didAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) {
    if (room) append(std::make_shared<F2ZQWidgetChatModel>(nullptr, room));
}

void F2ZQChatListAggregator::didRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room) {
    removePersistentChatRoom(room);
    tell();
}

void F2ZQChatListAggregator::tell() {
    // The lock keeps the delegate alive during the call; once it is gone, updates pass silently.
    if (const auto delegate = m_delegate.lock()) delegate->didUpdateChatList();
}
