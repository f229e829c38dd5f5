/*
 * Declares the id-keyed set of rooms and the relay between a room's own events and the
 * collection's listeners. One private ChatRoomListener is registered with each held room; it turns
 * room callbacks into either an activity event, with a flag for re-sorting, or an unread-count
 * event. Additions, removals and selections are announced by the collection's own methods instead.
 * The larger method bodies are in the source file, which instantiates the template for the
 * supported room types.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "src/chat/core/observable/ListenerSet.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/IChatRoomCollection.h"
#include "src/chat/core/rooms/IChatRoomCollectionListener.h"
#include "src/chat/core/rooms/IChatRoomListener.h"
#include "src/chat/core/observable/RecursiveLock.h"

class ICommandQueuer;

// The rooms of one kind of one chat session. Listens to every room it holds and turns room events
// into five events of its own. Used on the main thread; a recursive lock guards the map and the
// listener set and is held for every delivery, so a listener may re-enter the collection.
// Instantiated for PersistentChatRoom and TransientChatRoom.
template <typename T>
class ChatRoomCollection : public IChatRoomCollection<T>, public std::enable_shared_from_this<ChatRoomCollection<T>> {
public:
    using typename IChatRoomCollection<T>::Rooms;
    using typename IChatRoomCollection<T>::ConstRooms;
    using typename IChatRoomCollection<T>::Listener;
    using Comparator = bool (*)(const std::shared_ptr<const T>&, const std::shared_ptr<const T>&);

    static std::shared_ptr<ChatRoomCollection> create(std::shared_ptr<ICommandQueuer> commandQueue);
    // Rejects an empty queuer ("commandQueue").
    explicit ChatRoomCollection(std::shared_ptr<ICommandQueuer> commandQueue);
    ~ChatRoomCollection() override;
    // A copy would share the room listener, which reports to the collection it was made for.
    ChatRoomCollection(const ChatRoomCollection&) = delete;
    ChatRoomCollection& operator=(const ChatRoomCollection&) = delete;

    Rooms getChatRooms() override;
    ConstRooms getChatRooms() const override;
    Rooms getChatRoomsOrderedByNameAlphabetically() override;
    ConstRooms getChatRoomsOrderedByNameAlphabetically() const override;
    Rooms getChatRoomsOrderedByNameReverseAlphabetically() override;
    ConstRooms getChatRoomsOrderedByNameReverseAlphabetically() const override;
    Rooms getChatRoomsOrderedByActivityNewestFirst() override;
    ConstRooms getChatRoomsOrderedByActivityNewestFirst() const override;
    Rooms getChatRoomsOrderedByActivityOldestFirst() override;
    ConstRooms getChatRoomsOrderedByActivityOldestFirst() const override;
    Rooms getChatRoomsOrderedByCreationTimeNewestFirst() override;
    ConstRooms getChatRoomsOrderedByCreationTimeNewestFirst() const override;
    Rooms getChatRoomsOrderedByCreationTimeOldestFirst() override;
    ConstRooms getChatRoomsOrderedByCreationTimeOldestFirst() const override;
    void addChatRoom(const std::shared_ptr<T>& chatRoom) override;
    void updateChatRoom(const std::shared_ptr<T>& chatRoom, const ChatRoomId& newId) override;
    void removeChatRoom(const std::shared_ptr<T>& chatRoom) override;
    // Returns false for a room that is not held, where removeChatRoom throws.
    bool removeChatRoomIfExists(const std::shared_ptr<T>& chatRoom) override;
    int getCount() const override;
    // Null if no held room has the id.
    std::shared_ptr<T> findChatRoom(const ChatRoomId& roomId) override;
    void forEach(const std::function<void(const std::shared_ptr<T>&)>& function) override;
    int getTotalUnreadMessageCount() const override;
    int getRoomsWithUnreadMessagesCount() const override;
    void clear() override;
    void addStateChangeListener(const std::shared_ptr<Listener>& listener) override;
    void removeStateChangeListener(const std::shared_ptr<Listener>& listener) override;
    void markRoomsAsMightBeStale() override;

    // The comparators dereference both pointers, so null is not allowed, and they return false for
    // equal keys, as std::sort requires. The name ones build two upper-cased strings per call,
    // which the sorted views avoid.
    static bool alphabeticalComparator(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b);
    static bool reverseAlphabeticalComparator(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b);
    static bool newestActivityFirstComparator(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b);
    static bool oldestActivityFirstComparator(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b);
    static bool newestCreationTimeFirstComparator(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b);
    static bool oldestCreationTimeFirstComparator(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b);

private:
    // One instance serves all rooms of a collection, so a relayed event does not say which room it
    // came from; collection listeners get just the resort flag or a bare count change.
    class ChatRoomListener : public IChatRoomListener {
    public:
        explicit ChatRoomListener(ChatRoomCollection* collection);
        void onChatHistoryUpdated() override { collection_->notifyChatRoomActivityOccurred(true); }
        void onMessagePending(const std::shared_ptr<ChatMessage>&) override { collection_->notifyChatRoomActivityOccurred(true); }
        void onMessageSent(const std::shared_ptr<ChatMessage>&) override { collection_->notifyChatRoomActivityOccurred(true); }
        void onMessageSendFailed(const std::shared_ptr<ChatMessage>&, int, const std::string&) override {
            collection_->notifyChatRoomActivityOccurred(true);
        }
        void onMessageReceived(const std::shared_ptr<ChatMessage>&) override { collection_->notifyChatRoomActivityOccurred(true); }
        void onTitleChanged(const std::string&) override { collection_->notifyChatRoomActivityOccurred(true); }
        // Unread changes and closing go out as the count event alone, so they do not ask a
        // listener to re-sort.
        void onUnreadMessageCountChanged() override { collection_->notifyTotalUnreadCountChanged(); }
        void onClosed() override { collection_->notifyTotalUnreadCountChanged(); }
        void onUsersChanged() override { collection_->notifyChatRoomActivityOccurred(true); }
        void onMarkedNonCopyable() override { collection_->notifyChatRoomActivityOccurred(true); }
        // None of the ordered views sorts by typing, so resort is false for the two typing
        // callbacks, while the other activity callbacks pass true.
        void onStartTyping(const std::string&) override { collection_->notifyChatRoomActivityOccurred(false); }
        void onStopTyping(const std::string&) override { collection_->notifyChatRoomActivityOccurred(false); }

    private:
        // Not owning: the collection owns this listener through roomListener_, so a shared pointer
        // back would form a cycle and keep both alive. The collection's destructor unregisters the
        // listener while the pointer is still valid.
        ChatRoomCollection* collection_;
    };

    using RoomMap = std::map<ChatRoomId, std::shared_ptr<T>>;
    static void forwardChatRoomFromPair(const typename RoomMap::value_type& entry,
                                        const std::function<void(const std::shared_ptr<T>&)>& function);
    template <typename Function>
    void notifyListeners(const Function& function);
    void notifyChatRoomAdded(const std::shared_ptr<T>& room);
    void notifyChatRoomRemoved(const std::shared_ptr<T>& room);
    void notifySelectChatRoom(const std::shared_ptr<T>& room);
    void notifyChatRoomActivityOccurred(bool resort);
    void notifyTotalUnreadCountChanged();

    // Shares ownership of the rooms, ordered by id. Each key must equal the room's current id, and
    // index_ must hold the same entries, so the two change together under lock_.
    RoomMap rooms_;
    // The same rooms by id for look-ups (every pushed message finds its room); rooms_ keeps the
    // order in which the collection hands them out.
    std::unordered_map<ChatRoomId, std::shared_ptr<T>, ChatRoomId::Hash> index_;
    KestrolanLP::observable::ListenerSet<Listener> listeners_;
    std::shared_ptr<ICommandQueuer> commandQueue_;
    // Kept as a member because the same pointer has to be given to a room when registering and
    // when unregistering.
    std::shared_ptr<ChatRoomListener> roomListener_;
    // Mutable so that const getters can lock it. It must be recursive: addChatRoom holds it while
    // notifyListeners takes it again.
    mutable KestrolanLP::observable::RecursiveLock lock_;  // guards rooms_ and listeners_; held for every delivery
};
