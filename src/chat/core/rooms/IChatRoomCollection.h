#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "src/transport/commands/queue/Interface.h"

class ChatRoomId;
template <typename T>
class IChatRoomCollectionListener;

// The rooms of one kind of one chat session, keyed by id (letter case ignored).
template <typename T>
class IChatRoomCollection : public Interface<IChatRoomCollection<T>> {
public:
    using Rooms = std::vector<std::shared_ptr<T>>;
    using ConstRooms = std::vector<std::shared_ptr<const T>>;
    using Listener = IChatRoomCollectionListener<T>;

    ~IChatRoomCollection() override = default;
    virtual Rooms getChatRooms() = 0;
    virtual ConstRooms getChatRooms() const = 0;
    virtual Rooms getChatRoomsOrderedByNameAlphabetically() = 0;
    virtual ConstRooms getChatRoomsOrderedByNameAlphabetically() const = 0;
    virtual Rooms getChatRoomsOrderedByNameReverseAlphabetically() = 0;
    virtual ConstRooms getChatRoomsOrderedByNameReverseAlphabetically() const = 0;
    virtual Rooms getChatRoomsOrderedByActivityNewestFirst() = 0;
    virtual ConstRooms getChatRoomsOrderedByActivityNewestFirst() const = 0;
    virtual Rooms getChatRoomsOrderedByActivityOldestFirst() = 0;
    virtual ConstRooms getChatRoomsOrderedByActivityOldestFirst() const = 0;
    virtual Rooms getChatRoomsOrderedByCreationTimeNewestFirst() = 0;
    virtual ConstRooms getChatRoomsOrderedByCreationTimeNewestFirst() const = 0;
    virtual Rooms getChatRoomsOrderedByCreationTimeOldestFirst() = 0;
    virtual ConstRooms getChatRoomsOrderedByCreationTimeOldestFirst() const = 0;
    // std::runtime_error when a room is already held under that id.
    virtual void addChatRoom(const std::shared_ptr<T>& chatRoom) = 0;
    // Re-files the room under a new id, then asks the listeners to select it.
    virtual void updateChatRoom(const std::shared_ptr<T>& chatRoom, const ChatRoomId& newId) = 0;
    // std::runtime_error when no room is held under the room's id.
    virtual void removeChatRoom(const std::shared_ptr<T>& chatRoom) = 0;
    virtual bool removeChatRoomIfExists(const std::shared_ptr<T>& chatRoom) = 0;
    virtual int getCount() const = 0;
    virtual std::shared_ptr<T> findChatRoom(const ChatRoomId& roomId) = 0;
    // Runs under the collection's lock: `function` must not add or remove rooms.
    virtual void forEach(const std::function<void(const std::shared_ptr<T>&)>& function) = 0;
    virtual int getTotalUnreadMessageCount() const = 0;
    virtual int getRoomsWithUnreadMessagesCount() const = 0;
    virtual void clear() = 0;
    virtual void addStateChangeListener(const std::shared_ptr<Listener>& listener) = 0;
    virtual void removeStateChangeListener(const std::shared_ptr<Listener>& listener) = 0;
    virtual void markRoomsAsMightBeStale() = 0;
};
