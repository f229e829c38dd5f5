/*
 * Keeps one sorted list per room kind as a snapshot of the matching collection. Collection events
 * come in through two listeners; an added or removed room makes the model tell its observers,
 * rebuild that kind's list in the current order and tell them again. Lookups by index read the
 * snapshots, while finding a room by id asks the collection itself. The listeners point back at
 * the model without owning it, so they must be detached before the model goes or changes
 * collections.
 */
#include "src/chat/app/F2ChatListModel.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/IChatRoomCollectionListener.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

namespace {

// The default branch also serves the -1 that the model passes when it has no sort order provider.
template <typename T>
std::vector<std::shared_ptr<T>> orderedView(IChatRoomCollection<T>& rooms, std::int32_t order) {
    switch (order) {
        case F2ChatListSortOrderByNameAlphabetically: return rooms.getChatRoomsOrderedByNameAlphabetically();
        case F2ChatListSortOrderByNameReverseAlphabetically: return rooms.getChatRoomsOrderedByNameReverseAlphabetically();
        case F2ChatListSortOrderByActivityNewestFirst: return rooms.getChatRoomsOrderedByActivityNewestFirst();
        case F2ChatListSortOrderByActivityOldestFirst: return rooms.getChatRoomsOrderedByActivityOldestFirst();
        case F2ChatListSortOrderByCreationTimeNewestFirst: return rooms.getChatRoomsOrderedByCreationTimeNewestFirst();
        case F2ChatListSortOrderByCreationTimeOldestFirst: return rooms.getChatRoomsOrderedByCreationTimeOldestFirst();
        default: return rooms.getChatRooms();
    }
}

// Replaces the list whole; without a collection the list becomes empty, so the model works with
// null collections.
template <typename T>
void resetChatRoomListForSortOrder(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<IChatRoomCollection<T>>& rooms,
                                   std::int32_t order) {
    list = rooms ? orderedView(*rooms, order) : std::vector<std::shared_ptr<T>>{};
}

// Searches from the front and dereferences each entry unchecked, so the lists must hold no null
// rooms. The third room gives 2; an unknown id gives kNotFound.
template <typename T>
std::uint32_t indexOf(const std::vector<std::shared_ptr<T>>& list, const ChatRoomId& roomId) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& room) { return room->roomId() == roomId; });
    return it == list.end() ? F2ChatListProtocol::kNotFound : static_cast<std::uint32_t>(it - list.begin());
}

// The index is unsigned, so this one test covers the whole range: a list of three serves 0 to 2,
// and an empty list gives null for every index.
template <typename T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, std::uint32_t index) {
    return index < list.size() ? list[index] : nullptr;
}

// Compares pointers, not room ids: another object with the same id does not count as contained.
template <typename T>
bool contains(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& room) {
    return std::find(list.begin(), list.end(), room) != list.end();
}

}  // namespace

// Forwards one collection's events to the model, which it does not hold (the model removes it
// before it goes). Added, removed and select events pass under the listener's recursive lock.
template <typename T>
class F2ChatListModel::CollectionListener : public IChatRoomCollectionListener<T> {
public:
    explicit CollectionListener(F2ChatListModel* model) : model_(model) {}

    void onChatRoomAdded(const std::shared_ptr<T>& room) override {
        std::lock_guard<CMutex> lock(mutex_);
        // Chosen at compile time, because each handler takes only its own room type; with an
        // ordinary if, both calls would have to compile for either type.
        if constexpr (std::is_same_v<T, TransientChatRoom>) model_->onTransientChatRoomAdded(room);
        else model_->onPersistentChatRoomAdded(room);
    }
    void onChatRoomRemoved(const std::shared_ptr<T>& room) override {
        std::lock_guard<CMutex> lock(mutex_);
        if constexpr (std::is_same_v<T, TransientChatRoom>) model_->onTransientChatRoomRemoved(room);
        else model_->onPersistentChatRoomRemoved(room);
    }
    // Observers have no call for a changed unread total, so the event ends here.
    void onTotalUnreadMessageCountChanged() override {}
    void onChatRoomActivityOccurred(bool resort) override { model_->onChatRoomActivityOccurred(resort); }
    void onSelectChatRoom(const std::shared_ptr<T>& room) override {
        std::lock_guard<CMutex> lock(mutex_);
        if constexpr (std::is_same_v<T, TransientChatRoom>) model_->onSelectTransientChat(room);
        else model_->onSelectPersistentChat(room);
    }

private:
    // Recursive, so that an observer which removes a room while being told of an added one does
    // not block itself if the collection reports the removal at once on the same thread.
    CMutex mutex_{true};
    F2ChatListModel* model_;
};

F2ChatListModel::F2ChatListModel(TransientRooms transientChatRooms, PersistentRooms persistentChatRooms,
                                 std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider)
    : m_transientChatRooms(std::move(transientChatRooms)),
      m_persistentChatRooms(std::move(persistentChatRooms)),
      m_sortOrderProvider(std::move(sortOrderProvider)) {
    // Fills both lists before the listeners are attached, so the first event finds them built. The
    // notification in it reaches nobody, as no observer can have been added yet.
    refreshSortOrder();
    attach();
}

// The collections are shared and may outlive the model; a listener left attached would call
// through a dangling pointer.
F2ChatListModel::~F2ChatListModel() { detach(); }

// Makes new listeners and overwrites the stored ones. Any earlier pair must have been detached
// first, since the pointers needed to remove it are lost here.
void F2ChatListModel::attach() {
    m_transientChatRoomCollectionListener = std::make_shared<CollectionListener<TransientChatRoom>>(this);
    m_persistentChatRoomCollectionListener = std::make_shared<CollectionListener<PersistentChatRoom>>(this);
    if (m_transientChatRooms) m_transientChatRooms->addStateChangeListener(m_transientChatRoomCollectionListener);
    if (m_persistentChatRooms) m_persistentChatRooms->addStateChangeListener(m_persistentChatRoomCollectionListener);
}

void F2ChatListModel::detach() {
    if (m_transientChatRooms && m_transientChatRoomCollectionListener)
        m_transientChatRooms->removeStateChangeListener(m_transientChatRoomCollectionListener);
    if (m_persistentChatRooms && m_persistentChatRoomCollectionListener)
        m_persistentChatRooms->removeStateChangeListener(m_persistentChatRoomCollectionListener);
}

void F2ChatListModel::updateWith(TransientRooms transientChatRooms, PersistentRooms persistentChatRooms,
                                 std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider) {
    // Must run before the members are replaced: detach() works on the collections the members
    // name, so later it would ask the new ones and leave the old ones still calling this model.
    detach();
    m_transientChatRooms = std::move(transientChatRooms);
    m_persistentChatRooms = std::move(persistentChatRooms);
    m_sortOrderProvider = std::move(sortOrderProvider);
    // Both lists already hold the new collections' rooms when the observers are told.
    refreshSortOrder();
    attach();
}

bool F2ChatListModel::isEmpty() const { return m_transientChatRoomList.empty() && m_persistentChatRoomList.empty(); }

std::shared_ptr<TransientChatRoom> F2ChatListModel::transientChatRoomAtIndex(std::uint32_t index) const {
    return at(m_transientChatRoomList, index);
}

std::shared_ptr<PersistentChatRoom> F2ChatListModel::persistentChatRoomAtIndex(std::uint32_t index) const {
    return at(m_persistentChatRoomList, index);
}

void F2ChatListModel::removeTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    if (m_transientChatRooms && room) m_transientChatRooms->removeChatRoomIfExists(room);
}

std::uint32_t F2ChatListModel::transientChatRoomCount() const {
    return static_cast<std::uint32_t>(m_transientChatRoomList.size());
}

std::uint32_t F2ChatListModel::persistentChatRoomCount() const {
    return static_cast<std::uint32_t>(m_persistentChatRoomList.size());
}

// The set holds an observer once however often it is added, so it gets one call per event and a
// single removal ends that.
void F2ChatListModel::addChatListObserver(F2ChatListObserver* observer) {
    if (observer) m_observers.insert(observer);
}

void F2ChatListModel::removeChatListObserver(F2ChatListObserver* observer) { m_observers.erase(observer); }

void F2ChatListModel::clearUnreadCounts() {
    // Loops over copies: should a reset lead to an event that rebuilds the list, a loop over the
    // member itself would be left with invalid iterators.
    for (const auto& room : std::vector(m_transientChatRoomList)) room->resetUnreadCount();
    for (const auto& room : std::vector(m_persistentChatRoomList)) room->resetUnreadCount();
}

// Rebuilds both lists without telling anyone; refreshSortOrder() adds the notification.
void F2ChatListModel::resort() {
    const auto transientOrder = m_sortOrderProvider ? m_sortOrderProvider->transientChatSortOrder() : -1;
    const auto persistentOrder = m_sortOrderProvider ? m_sortOrderProvider->persistentChatSortOrder() : -1;
    resetChatRoomListForSortOrder(m_transientChatRoomList, m_transientChatRooms, transientOrder);
    resetChatRoomListForSortOrder(m_persistentChatRoomList, m_persistentChatRooms, persistentOrder);
}

void F2ChatListModel::refreshSortOrder() {
    resort();
    notifyObservers([](F2ChatListObserver& o) { o.chatSortOrderDidChange(); });
}

// Asks the collection, not the snapshot, so it may already find a room whose index is still
// kNotFound, as during a will-add call.
std::shared_ptr<TransientChatRoom> F2ChatListModel::findTransientChatRoom(const ChatRoomId& roomId) const {
    return m_transientChatRooms ? m_transientChatRooms->findChatRoom(roomId) : nullptr;
}

std::uint32_t F2ChatListModel::indexOfTransientChatRoom(const ChatRoomId& roomId) const {
    return indexOf(m_transientChatRoomList, roomId);
}

std::shared_ptr<PersistentChatRoom> F2ChatListModel::findPersistentChatRoom(const ChatRoomId& roomId) const {
    return m_persistentChatRooms ? m_persistentChatRooms->findChatRoom(roomId) : nullptr;
}

std::uint32_t F2ChatListModel::indexOfPersistentChatRoom(const ChatRoomId& roomId) const {
    return indexOf(m_persistentChatRoomList, roomId);
}

// The lists go first for a reason: if the collections report each room they drop, the contains()
// test in the removal handlers fails and observers stay untold. In the reverse order, those events
// would reach them.
void F2ChatListModel::clear() {
    m_transientChatRoomList.clear();
    m_persistentChatRoomList.clear();
    if (m_transientChatRooms) m_transientChatRooms->clear();
    if (m_persistentChatRooms) m_persistentChatRooms->clear();
}

void F2ChatListModel::notifyObservers(const std::function<void(F2ChatListObserver&)>& call) {
    // The observers as they are now (one may add or remove observers while it is told); the few
    // a model has are copied on the stack, so a pushed message allocates nothing here.
    constexpr std::size_t kInline = 8;
    // Nine observers take the heap copy; eight or fewer fit the array below, where the end
    // iterator stops the loop before the unused null slots. An observer added during the round is
    // first called in the next one.
    if (m_observers.size() > kInline) {
        const std::vector<F2ChatListObserver*> observers(m_observers.begin(), m_observers.end());
        for (auto* observer : observers) call(*observer);
        return;
    }
    std::array<F2ChatListObserver*, kInline> observers{};
    const auto end = std::copy(m_observers.begin(), m_observers.end(), observers.begin());
    for (auto it = observers.begin(); it != end; ++it) call(**it);
}

// Takes the whole list anew instead of inserting the room, so its place follows the current order.
// With Ann and Cid sorted by name, adding Bob shows observers two rooms in the will call and Bob
// at index 1 in the did call, provided the collection already holds him.
void F2ChatListModel::onTransientChatRoomAdded(const std::shared_ptr<TransientChatRoom>& room) {
    notifyObservers([&](F2ChatListObserver& o) { o.willAddTransientChatRoom(room); });
    resetChatRoomListForSortOrder(m_transientChatRoomList, m_transientChatRooms,
                                  m_sortOrderProvider ? m_sortOrderProvider->transientChatSortOrder() : -1);
    notifyObservers([&](F2ChatListObserver& o) { o.didAddTransientChatRoom(room); });
}

void F2ChatListModel::onTransientChatRoomRemoved(const std::shared_ptr<TransientChatRoom>& room) {
    // A repeated event, or one that follows clear(), finds the room no longer listed and brings no
    // calls, so each will call concerns a room that is still in the list.
    if (!contains(m_transientChatRoomList, room)) return;
    // Must come before the rebuild: observers can still ask for the room's index here, but no
    // longer in the did call once the collection has dropped it.
    notifyObservers([&](F2ChatListObserver& o) { o.willRemoveTransientChatRoom(room); });
    resetChatRoomListForSortOrder(m_transientChatRoomList, m_transientChatRooms,
                                  m_sortOrderProvider ? m_sortOrderProvider->transientChatSortOrder() : -1);
    notifyObservers([&](F2ChatListObserver& o) { o.didRemoveTransientChatRoom(room); });
}

// Works as for transient rooms but rebuilds the persistent list alone, so indexes into the other
// list stay valid.
void F2ChatListModel::onPersistentChatRoomAdded(const std::shared_ptr<PersistentChatRoom>& room) {
    notifyObservers([&](F2ChatListObserver& o) { o.willAddPersistentChatRoom(room); });
    resetChatRoomListForSortOrder(m_persistentChatRoomList, m_persistentChatRooms,
                                  m_sortOrderProvider ? m_sortOrderProvider->persistentChatSortOrder() : -1);
    notifyObservers([&](F2ChatListObserver& o) { o.didAddPersistentChatRoom(room); });
}

void F2ChatListModel::onPersistentChatRoomRemoved(const std::shared_ptr<PersistentChatRoom>& room) {
    // The same test as for transient rooms: without it, observers could be told to drop a row they
    // do not have.
    if (!contains(m_persistentChatRoomList, room)) return;
    notifyObservers([&](F2ChatListObserver& o) { o.willRemovePersistentChatRoom(room); });
    resetChatRoomListForSortOrder(m_persistentChatRoomList, m_persistentChatRooms,
                                  m_sortOrderProvider ? m_sortOrderProvider->persistentChatSortOrder() : -1);
    notifyObservers([&](F2ChatListObserver& o) { o.didRemovePersistentChatRoom(room); });
}

void F2ChatListModel::onChatRoomActivityOccurred(bool resort) {
    // The lists are re-sorted now, not when next read: a later add or remove tells its "will"
    // observers the list as it stood before that change, never one that already holds it.
    if (resort) refreshSortOrder();
    // With a re-sort, observers hear chatSortOrderDidChange first and then this call, and both
    // kinds are rebuilt whichever collection reported the activity. Without one, the lists keep
    // their order and only this call is made.
    notifyObservers([](F2ChatListObserver& o) { o.chatRoomActivityDidOccur(); });
}

// Passes the selection on without touching the lists or checking that the room is in one, so an
// observer that looks up its index must be ready for kNotFound.
void F2ChatListModel::onSelectTransientChat(const std::shared_ptr<TransientChatRoom>& room) {
    notifyObservers([&](F2ChatListObserver& o) { o.selectTransientChatRoom(room); });
}

void F2ChatListModel::onSelectPersistentChat(const std::shared_ptr<PersistentChatRoom>& room) {
    notifyObservers([&](F2ChatListObserver& o) { o.selectPersistentChatRoom(room); });
}
