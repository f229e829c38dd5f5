/*
 * Holds chat rooms by id, hands out sorted copies of the list and tells state-change listeners
 * what happens to the rooms. Adding and removing run under the recursive lock in one order: map,
 * index, the room's listener registration, then the notification, so a listener that calls back in
 * finds both containers up to date. The sorted views copy the room pointers, read a key from each
 * room and sort the keys with their positions. A held room's id must change through
 * updateChatRoom, as both containers are keyed by it.
 */
#include "src/chat/core/rooms/ChatRoomCollection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "platform/foundation/ThreadChecker.h"
#include "src/chat/core/Requires.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace {

// Upper-cases ASCII a to z and leaves other bytes as they are, so the result does not depend on
// the locale and multi-byte UTF-8 characters stay intact. It makes name order ignore case: raw
// bytes put "Bob" (66) before "alice" (97), while "ALICE" sorts before "BOB".
std::string upperTitle(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

template <typename T>
std::shared_ptr<ChatRoomCollection<T>> ChatRoomCollection<T>::create(std::shared_ptr<ICommandQueuer> commandQueue) {
    return std::make_shared<ChatRoomCollection<T>>(std::move(commandQueue));
}

template <typename T>
ChatRoomCollection<T>::ChatRoomCollection(std::shared_ptr<ICommandQueuer> commandQueue)
    : commandQueue_(std::move(commandQueue)), roomListener_(std::make_shared<ChatRoomListener>(this)) {
    Requires::notNull(commandQueue_, "commandQueue");
}

template <typename T>
ChatRoomCollection<T>::~ChatRoomCollection() {
    // The listener holds a plain pointer to this collection and the rooms are shared, so a room
    // that outlives the collection would otherwise call into a destroyed object.
    for (const auto& [id, room] : rooms_) room->removeChatRoomListener(roomListener_);
}

template <typename T>
ChatRoomCollection<T>::ChatRoomListener::ChatRoomListener(ChatRoomCollection* collection) : collection_(collection) {
    Requires::notNull(collection, "chatRoomCollection");
}

// Returns a copy of the pointers in id order, so the caller can walk it while rooms are added or
// removed; the rooms themselves are shared.
template <typename T>
typename ChatRoomCollection<T>::Rooms ChatRoomCollection<T>::getChatRooms() {
    std::lock_guard guard(lock_);
    Rooms rooms;
    rooms.reserve(rooms_.size());
    for (const auto& [id, room] : rooms_) rooms.push_back(room);
    return rooms;
}

template <typename T>
typename ChatRoomCollection<T>::ConstRooms ChatRoomCollection<T>::getChatRooms() const {
    std::lock_guard guard(lock_);
    ConstRooms rooms;
    rooms.reserve(rooms_.size());
    for (const auto& [id, room] : rooms_) rooms.push_back(room);
    return rooms;
}

// The views sort by keys read once per room (a room's title is upper-cased, its last activity found
// in its transcript, once per view rather than once per comparison) instead of sorting with the
// comparators below; each view's order is the one of its comparator, and the collection's tests hold
// every view to its comparator.
namespace chat_collection_order {

// Works in three passes: read a key per room, sort the keys with their positions, rebuild the list
// in that order. Keys CHARLIE, ALPHA, BRAVO at positions 0, 1, 2 sort to positions 1, 2, 0. A key
// stays fixed during the sort even if its room changes meanwhile.
template <typename Rooms, typename KeyOf, typename Less>
Rooms sortedByKey(Rooms rooms, KeyOf keyOf, Less less) {
    using Key = decltype(keyOf(*rooms.front()));
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(rooms.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) keyed.emplace_back(keyOf(*rooms[i]), i);
    // Positions take no part in the comparison and std::sort is not stable, so rooms with equal
    // keys come out in no guaranteed order.
    std::sort(keyed.begin(), keyed.end(), [&less](const auto& a, const auto& b) { return less(a.first, b.first); });
    Rooms sorted;
    sorted.reserve(rooms.size());
    for (const auto& entry : keyed) sorted.push_back(std::move(rooms[entry.second]));
    return sorted;
}

template <typename Room>
std::string titleKey(const Room& room) { return ::upperTitle(room.roomTitle()); }
template <typename Room>
std::pair<std::int32_t, std::string> activityKey(const Room& room) {
    // Narrowed to 32 bits just as in the activity comparators, so both agree on the order. The
    // title is kept as written, so ties in time are case-sensitive: "Zed" comes before "alpha".
    return {static_cast<std::int32_t>(room.lastActivityTime()), room.roomTitle()};
}
template <typename Room>
std::int32_t creationKey(const Room& room) { return static_cast<std::int32_t>(room.creationTime()); }

struct Ascending {
    template <typename K>
    bool operator()(const K& a, const K& b) const { return a < b; }
};
// Swaps the operands rather than negating Ascending, because equal keys must compare false both
// ways for std::sort.
struct Descending {
    template <typename K>
    bool operator()(const K& a, const K& b) const { return b < a; }
};
// Newest first, ties by title.
struct NewestThenTitle {
    // Descending on the pair would reverse the titles as well. Here (200, "B"), (100, "C"), (200,
    // "A") sorts to (200, "A"), (200, "B"), (100, "C").
    bool operator()(const std::pair<std::int32_t, std::string>& a, const std::pair<std::int32_t, std::string>& b) const {
        if (a.first != b.first) return a.first > b.first;
        return a.second < b.second;
    }
};

}  // namespace chat_collection_order

// Defines the mutable and the const overload of one view together, so the two stay alike. The sort
// works on the copy from getChatRooms, and a list of zero or one room is returned without reading
// a key.
#define KXA_CHAT_VIEW(name, key, less)                                                                         \
    template <typename T>                                                                                      \
    typename ChatRoomCollection<T>::Rooms ChatRoomCollection<T>::name() {                                      \
        Rooms rooms = getChatRooms();                                                                          \
        if (rooms.size() < 2) return rooms;                                                                    \
        return chat_collection_order::sortedByKey(std::move(rooms), [](const T& room) { return chat_collection_order::key(room); }, chat_collection_order::less{});                 \
    }                                                                                                          \
    template <typename T>                                                                                      \
    typename ChatRoomCollection<T>::ConstRooms ChatRoomCollection<T>::name() const {                           \
        ConstRooms rooms = getChatRooms();                                                                     \
        if (rooms.size() < 2) return rooms;                                                                    \
        return chat_collection_order::sortedByKey(std::move(rooms), [](const T& room) { return chat_collection_order::key(room); }, chat_collection_order::less{});                 \
    }

// The oldest-first activity view can use plain Ascending because std::pair compares the time first
// and the title second. Creation keys carry no title, so rooms created at the same time have no
// defined order among themselves.
KXA_CHAT_VIEW(getChatRoomsOrderedByNameAlphabetically, titleKey, Ascending)
KXA_CHAT_VIEW(getChatRoomsOrderedByNameReverseAlphabetically, titleKey, Descending)
KXA_CHAT_VIEW(getChatRoomsOrderedByActivityNewestFirst, activityKey, NewestThenTitle)
KXA_CHAT_VIEW(getChatRoomsOrderedByActivityOldestFirst, activityKey, Ascending)
KXA_CHAT_VIEW(getChatRoomsOrderedByCreationTimeNewestFirst, creationKey, Descending)
KXA_CHAT_VIEW(getChatRoomsOrderedByCreationTimeOldestFirst, creationKey, Ascending)
#undef KXA_CHAT_VIEW

template <typename T>
bool ChatRoomCollection<T>::alphabeticalComparator(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    return upperTitle(a->roomTitle()) < upperTitle(b->roomTitle());
}

template <typename T>
bool ChatRoomCollection<T>::reverseAlphabeticalComparator(const std::shared_ptr<const T>& a,
                                                          const std::shared_ptr<const T>& b) {
    return upperTitle(b->roomTitle()) < upperTitle(a->roomTitle());
}

template <typename T>
bool ChatRoomCollection<T>::newestActivityFirstComparator(const std::shared_ptr<const T>& a,
                                                          const std::shared_ptr<const T>& b) {
    const auto activityA = static_cast<std::int32_t>(a->lastActivityTime());
    const auto activityB = static_cast<std::int32_t>(b->lastActivityTime());
    if (activityA != activityB) return activityA > activityB;
    return a->roomTitle() < b->roomTitle();
}

template <typename T>
bool ChatRoomCollection<T>::oldestActivityFirstComparator(const std::shared_ptr<const T>& a,
                                                          const std::shared_ptr<const T>& b) {
    const auto activityA = static_cast<std::int32_t>(a->lastActivityTime());
    const auto activityB = static_cast<std::int32_t>(b->lastActivityTime());
    if (activityA != activityB) return activityA < activityB;
    // Titles ascend on a tie here as well as in the newest-first comparator, so one order is not
    // the exact reverse of the other: "A" and "B" with equal times stay A, B in both.
    return a->roomTitle() < b->roomTitle();
}

template <typename T>
bool ChatRoomCollection<T>::newestCreationTimeFirstComparator(const std::shared_ptr<const T>& a,
                                                              const std::shared_ptr<const T>& b) {
    return static_cast<std::int32_t>(a->creationTime()) > static_cast<std::int32_t>(b->creationTime());
}

template <typename T>
bool ChatRoomCollection<T>::oldestCreationTimeFirstComparator(const std::shared_ptr<const T>& a,
                                                              const std::shared_ptr<const T>& b) {
    return static_cast<std::int32_t>(a->creationTime()) < static_cast<std::int32_t>(b->creationTime());
}

template <typename T>
void ChatRoomCollection<T>::addChatRoom(const std::shared_ptr<T>& chatRoom) {
    Requires::notNull(chatRoom, "chatRoom");
    platform::assertMainThread("ChatRoomCollection::addChatRoom");
    // Lock order: the collection's lock, then a room's. A room holds its lock only while its
    // listener set changes or is read, never over its listeners' calls (a leaf), so registering
    // with the room and telling this collection's listeners (who may subscribe to rooms) under the
    // collection's lock cannot take the two in the other order.
    std::lock_guard guard(lock_);
    // emplace leaves an existing entry untouched. The throw comes before the index, the room's
    // listener and the notification, so a rejected duplicate changes nothing here.
    if (!rooms_.emplace(chatRoom->roomId(), chatRoom).second) {
        throw std::runtime_error("Tried to insert duplicate instance of chat room into the chat room collection.");
    }
    index_.emplace(chatRoom->roomId(), chatRoom);
    // Registered before the notification, so events the room raises while listeners handle the
    // addition are already relayed.
    chatRoom->addChatRoomListener(roomListener_);
    notifyChatRoomAdded(chatRoom);
}

template <typename T>
void ChatRoomCollection<T>::removeChatRoom(const std::shared_ptr<T>& chatRoom) {
    Requires::notNull(chatRoom, "chatRoom");
    if (!removeChatRoomIfExists(chatRoom)) {
        throw std::runtime_error("Tried to remove a chat room that is not in the chat room collection.");
    }
}

template <typename T>
bool ChatRoomCollection<T>::removeChatRoomIfExists(const std::shared_ptr<T>& chatRoom) {
    Requires::notNull(chatRoom, "chatRoom");
    platform::assertMainThread("ChatRoomCollection::removeChatRoomIfExists");
    std::lock_guard guard(lock_);  // the lock order of addChatRoom
    // The look-up goes by id, not by pointer. An unknown id returns before any listener is told,
    // so a removal is announced only when an entry was erased.
    if (rooms_.erase(chatRoom->roomId()) == 0) return false;
    index_.erase(chatRoom->roomId());
    chatRoom->removeChatRoomListener(roomListener_);
    notifyChatRoomRemoved(chatRoom);
    return true;
}

// Re-keys a held room by taking it out and adding it again, so listeners see a removal, an
// unread-count change, an addition and a selection, in that order. It throws if the room is not
// held, and newId must be free, since addChatRoom rejects a duplicate.
template <typename T>
void ChatRoomCollection<T>::updateChatRoom(const std::shared_ptr<T>& chatRoom, const ChatRoomId& newId) {
    Requires::notNull(chatRoom, "chatRoom");
    removeChatRoom(chatRoom);
    // Must come between the two calls: the removal finds the entry by the old id, and the addition
    // stores it under the new one.
    chatRoom->setRoomIdForCollection(newId);
    addChatRoom(chatRoom);
    notifySelectChatRoom(chatRoom);
}

template <typename T>
int ChatRoomCollection<T>::getCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(rooms_.size());
}

template <typename T>
std::shared_ptr<T> ChatRoomCollection<T>::findChatRoom(const ChatRoomId& roomId) {
    std::lock_guard guard(lock_);
    const auto found = index_.find(roomId);
    return found == index_.end() ? nullptr : found->second;
}

// The callback runs under the lock while the map is being walked. It must not remove the room it
// was given, as that would invalidate the loop's iterator; a caller that removes rooms can walk
// the copy from getChatRooms.
template <typename T>
void ChatRoomCollection<T>::forEach(const std::function<void(const std::shared_ptr<T>&)>& function) {
    std::lock_guard guard(lock_);
    for (const auto& entry : rooms_) forwardChatRoomFromPair(entry, function);
}

template <typename T>
void ChatRoomCollection<T>::forwardChatRoomFromPair(const typename RoomMap::value_type& entry,
                                                    const std::function<void(const std::shared_ptr<T>&)>& function) {
    function(entry.second);
}

template <typename T>
int ChatRoomCollection<T>::getTotalUnreadMessageCount() const {
    int total = 0;
    for (const auto& [id, room] : rooms_) total += room->unreadCount();
    return total;
}

template <typename T>
int ChatRoomCollection<T>::getRoomsWithUnreadMessagesCount() const {
    int count = 0;
    for (const auto& [id, room] : rooms_) count += room->unreadCount() != 0 ? 1 : 0;
    return count;
}

template <typename T>
void ChatRoomCollection<T>::clear() {
    std::lock_guard guard(lock_);  // the lock order of addChatRoom
    // Restarts from begin() each time, since a listener may add or remove rooms during the
    // notification and a kept iterator could go stale. With three rooms and listeners that change
    // nothing, getCount reads 2, 1 and 0 in the successive notifications.
    while (!rooms_.empty()) {
        // Keeps the room alive through the erasures, which may drop the last other references to
        // it.
        const std::shared_ptr<T> room = rooms_.begin()->second;
        rooms_.erase(rooms_.begin());
        index_.erase(room->roomId());
        room->removeChatRoomListener(roomListener_);
        notifyChatRoomRemoved(room);
    }
}

template <typename T>
void ChatRoomCollection<T>::addStateChangeListener(const std::shared_ptr<Listener>& listener) {
    Requires::notNull(listener, "listener");
    std::lock_guard guard(lock_);
    listeners_.insert(listener);
}

template <typename T>
void ChatRoomCollection<T>::removeStateChangeListener(const std::shared_ptr<Listener>& listener) {
    Requires::notNull(listener, "listener");
    std::lock_guard guard(lock_);
    listeners_.erase(listener);
}

template <typename T>
void ChatRoomCollection<T>::markRoomsAsMightBeStale() {
    forEach([](const std::shared_ptr<T>& room) { room->markAsMightBeStale(); });
}

template <typename T>
template <typename Function>
void ChatRoomCollection<T>::notifyListeners(const Function& function) {
    std::lock_guard guard(lock_);
    listeners_.deliver(function);
}

template <typename T>
void ChatRoomCollection<T>::notifyChatRoomAdded(const std::shared_ptr<T>& room) {
    Requires::notNull(room, "chatRoom");
    notifyListeners([&](Listener* l) { l->onChatRoomAdded(room); });
}

// Called once the room is out of the map, so a listener that asks for the unread total in the
// second pass gets it without this room.
template <typename T>
void ChatRoomCollection<T>::notifyChatRoomRemoved(const std::shared_ptr<T>& room) {
    Requires::notNull(room, "chatRoom");
    notifyListeners([&](Listener* l) { l->onChatRoomRemoved(room); });
    notifyListeners([](Listener* l) { l->onTotalUnreadMessageCountChanged(); });
}

template <typename T>
void ChatRoomCollection<T>::notifySelectChatRoom(const std::shared_ptr<T>& room) {
    Requires::notNull(room, "chatRoom");
    notifyListeners([&](Listener* l) { l->onSelectChatRoom(room); });
}

template <typename T>
void ChatRoomCollection<T>::notifyChatRoomActivityOccurred(bool resort) {
    notifyListeners([resort](Listener* l) { l->onChatRoomActivityOccurred(resort); });
}

template <typename T>
void ChatRoomCollection<T>::notifyTotalUnreadCountChanged() {
    notifyListeners([](Listener* l) { l->onTotalUnreadMessageCountChanged(); });
}

// The member bodies live in this source file, so a further room type needs its own line here to
// link.
template class ChatRoomCollection<PersistentChatRoom>;
template class ChatRoomCollection<TransientChatRoom>;
