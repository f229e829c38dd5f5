#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "src/chat/core/rooms/IChatRoomCollection.h"

class ChatRoomId;
class PersistentChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollectionListener;

// The order of one list of the chat list. Values outside 0-5 take the collection's own order.
enum F2ChatListSortOrder : std::int32_t {
    F2ChatListSortOrderByNameAlphabetically = 0,
    F2ChatListSortOrderByNameReverseAlphabetically = 1,
    F2ChatListSortOrderByActivityNewestFirst = 2,
    F2ChatListSortOrderByActivityOldestFirst = 3,
    F2ChatListSortOrderByCreationTimeNewestFirst = 4,
    F2ChatListSortOrderByCreationTimeOldestFirst = 5,
};

// Supplies the two orders; asked again at every re-sort, so a changed setting applies at once.
class F2ChatSortOrderProvider {
public:
    virtual ~F2ChatSortOrderProvider() = default;
    virtual std::int32_t transientChatSortOrder() const = 0;
    virtual std::int32_t persistentChatSortOrder() const = 0;
};

// What the chat list tells its observers; every method does nothing unless overridden.
class F2ChatListObserver {
public:
    virtual ~F2ChatListObserver() = default;
    virtual void willAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& /*room*/) {}
    virtual void didAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& /*room*/) {}
    virtual void willRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& /*room*/) {}
    virtual void didRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& /*room*/) {}
    virtual void willAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& /*room*/) {}
    virtual void didAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& /*room*/) {}
    virtual void willRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& /*room*/) {}
    virtual void didRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& /*room*/) {}
    virtual void selectTransientChatRoom(const std::shared_ptr<TransientChatRoom>& /*room*/) {}
    virtual void selectPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& /*room*/) {}
    virtual void chatRoomActivityDidOccur() {}
    virtual void chatSortOrderDidChange() {}
};

// What the chat screens read of the chat list.
class F2ChatListProtocol {
public:
    static constexpr std::uint32_t kNotFound = 2147483647u;

    virtual ~F2ChatListProtocol() = default;
    virtual bool isEmpty() const = 0;
    // An index at or beyond the list gives an empty pointer.
    virtual std::shared_ptr<TransientChatRoom> transientChatRoomAtIndex(std::uint32_t index) const = 0;
    virtual std::shared_ptr<PersistentChatRoom> persistentChatRoomAtIndex(std::uint32_t index) const = 0;
    // Asks the collection; the list follows through the collection's removal event.
    virtual void removeTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) = 0;
    virtual std::uint32_t transientChatRoomCount() const = 0;
    virtual std::uint32_t persistentChatRoomCount() const = 0;
    virtual void addChatListObserver(F2ChatListObserver* observer) = 0;
    virtual void removeChatListObserver(F2ChatListObserver* observer) = 0;
    virtual void clearUnreadCounts() = 0;
    virtual void refreshSortOrder() = 0;
    virtual std::shared_ptr<TransientChatRoom> findTransientChatRoom(const ChatRoomId& roomId) const = 0;
    virtual std::uint32_t indexOfTransientChatRoom(const ChatRoomId& roomId) const = 0;
    virtual std::shared_ptr<PersistentChatRoom> findPersistentChatRoom(const ChatRoomId& roomId) const = 0;
    virtual std::uint32_t indexOfPersistentChatRoom(const ChatRoomId& roomId) const = 0;
};

// The sorted, screen-side view of a session's two room collections: one list per kind, rebuilt
// wholesale from the collection's ordered view on every change, and observers told before and
// after each change. Main thread only. Observers are not retained: they remove themselves before
// they go.
class F2ChatListModel : public F2ChatListProtocol {
public:
    using TransientRooms = std::shared_ptr<IChatRoomCollection<TransientChatRoom>>;
    using PersistentRooms = std::shared_ptr<IChatRoomCollection<PersistentChatRoom>>;

    F2ChatListModel(TransientRooms transientChatRooms, PersistentRooms persistentChatRooms,
                    std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider);
    ~F2ChatListModel() override;
    F2ChatListModel(const F2ChatListModel&) = delete;
    F2ChatListModel& operator=(const F2ChatListModel&) = delete;

    bool isEmpty() const override;
    std::shared_ptr<TransientChatRoom> transientChatRoomAtIndex(std::uint32_t index) const override;
    std::shared_ptr<PersistentChatRoom> persistentChatRoomAtIndex(std::uint32_t index) const override;
    void removeTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) override;
    std::uint32_t transientChatRoomCount() const override;
    std::uint32_t persistentChatRoomCount() const override;
    void addChatListObserver(F2ChatListObserver* observer) override;
    void removeChatListObserver(F2ChatListObserver* observer) override;
    void clearUnreadCounts() override;
    void refreshSortOrder() override;
    std::shared_ptr<TransientChatRoom> findTransientChatRoom(const ChatRoomId& roomId) const override;
    std::uint32_t indexOfTransientChatRoom(const ChatRoomId& roomId) const override;
    std::shared_ptr<PersistentChatRoom> findPersistentChatRoom(const ChatRoomId& roomId) const override;
    std::uint32_t indexOfPersistentChatRoom(const ChatRoomId& roomId) const override;

    // Follows new collections (a refreshed session); observers stay and hear the new order.
    void updateWith(TransientRooms transientChatRooms, PersistentRooms persistentChatRooms,
                    std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider);
    // Empties both lists, then both collections; observers hear nothing of it.
    void clear();
    void notifyObservers(const std::function<void(F2ChatListObserver&)>& call);

    // The entries of the collection listeners.
    void onTransientChatRoomAdded(const std::shared_ptr<TransientChatRoom>& room);
    void onTransientChatRoomRemoved(const std::shared_ptr<TransientChatRoom>& room);
    void onPersistentChatRoomAdded(const std::shared_ptr<PersistentChatRoom>& room);
    void onPersistentChatRoomRemoved(const std::shared_ptr<PersistentChatRoom>& room);
    void onChatRoomActivityOccurred(bool resort);
    void onSelectTransientChat(const std::shared_ptr<TransientChatRoom>& room);
    void onSelectPersistentChat(const std::shared_ptr<PersistentChatRoom>& room);

private:
    template <typename T>
    class CollectionListener;

    void attach();
    void detach();
    void resort();

    TransientRooms m_transientChatRooms;
    PersistentRooms m_persistentChatRooms;
    std::shared_ptr<IChatRoomCollectionListener<PersistentChatRoom>> m_persistentChatRoomCollectionListener;
    std::shared_ptr<IChatRoomCollectionListener<TransientChatRoom>> m_transientChatRoomCollectionListener;
    // Rebuilt from the collections' ordered views on every change and re-sort.
    std::vector<std::shared_ptr<PersistentChatRoom>> m_persistentChatRoomList;
    std::vector<std::shared_ptr<TransientChatRoom>> m_transientChatRoomList;
    std::shared_ptr<F2ChatSortOrderProvider> m_sortOrderProvider;
    std::set<F2ChatListObserver*> m_observers;
};
