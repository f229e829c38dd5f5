/*
 * Declares the object that ties one chat session together. Callers obtain it from create, then use
 * it to reach the room collections, open new rooms, start room fetches and register listeners.
 * Fetch results come back through the IFetchChatRoomsCallback overrides, and staleness or a
 * sign-in elsewhere through the ZQSessionFreshnessListener ones. Its collaborators are shared
 * pointers passed in at creation, so any of them may outlive the session if someone else holds it.
 */
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/chat/core/rooms/IChatRoomCollection.h"
#include "src/chat/core/session/IFetchChatRoomsCallback.h"
#include "src/chat/core/session/ZQSessionFreshnessListener.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

// Names are enough here, since a shared_ptr member and a declared return type both accept an
// incomplete type. Code that calls createPendingTransientChatRoomId needs the full ChatRoomId,
// because it comes back by value.
class ChatRoomId;
class ChatUser;
class HeartbeatManager;
class ICommandQueuer;
class IChatRoomFactory;
class IHeartbeatListener;
class ITestRoomStatusCallback;
class IZQPushProcessor;
class IZQSessionListener;
class IZQSessionRequester;
class PersistentChatRoom;
class SessionId;
class TransientChatRoom;
class ZQSessionFreshness;

// One signed-on chat session: its two room collections, its heartbeat, the requester every
// request leaves through, the push entry and the session listeners. Lives on the main thread; the
// push entry runs on the connection's thread and only queues commands. Whoever lets go of it last
// (a request's parser may, on a transport thread), it ends on the main thread, which joins its
// heartbeat thread and frees its rooms.
class ZQSession : public std::enable_shared_from_this<ZQSession>,
                  public IFetchChatRoomsCallback,
                  public ZQSessionFreshnessListener {
public:
    // The constructor is private, so outside code gets a session only through here and already
    // owned by a shared_ptr. shared_from_this depends on that ownership.
    static std::shared_ptr<ZQSession> create(std::shared_ptr<IChatRoomFactory> chatRoomFactory,
                                             std::shared_ptr<HeartbeatManager> heartbeat,
                                             std::shared_ptr<const ChatUser> thisUser,
                                             std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                             std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                                             std::shared_ptr<IZQSessionRequester> requester,
                                             std::shared_ptr<IZQPushProcessor> pushProcessor,
                                             std::shared_ptr<ICommandQueuer> commandQueue,
                                             std::shared_ptr<ZQSessionFreshness> sessionFreshness);
    // ZQSessionFreshness keeps bare pointers, so a session registered there has to be out of its
    // set before destruction ends; otherwise the next notification would call into freed memory.
    ~ZQSession() override;
    // A copy would share the same collections, heartbeat and requester through its pointers, yet
    // carry its own closed_ flag and listener set, so the two could disagree about whether the
    // session is over.
    ZQSession(const ZQSession&) = delete;
    ZQSession& operator=(const ZQSession&) = delete;

    std::shared_ptr<SessionId> sessionId() const { return sessionId_; }
    void closeSession();
    // Both collection getters hand out shared ownership: a caller that keeps the pointer keeps the
    // collection, even after the session is gone.
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> getPersistentChatRooms() const { return persistent_; }
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> getTransientChatRooms() const { return transient_; }
    int getTotalUnreadMessageCount() const;
    int getRoomsWithUnreadMessagesCount() const;
    void fetchChatRooms();
    void fetchChatRoomsLegacy();
    virtual std::shared_ptr<const ChatUser> localUser() const { return thisUser_; }
    std::shared_ptr<TransientChatRoom> findTransferrableChatRoom(int uuid);
    std::shared_ptr<TransientChatRoom> findInitiatedTransferrableChatRoom(int uuid);
    std::shared_ptr<TransientChatRoom> createPendingTransientChatRoom(int sequence,
                                                                      const std::vector<std::uint32_t>& uuids,
                                                                      const std::vector<std::string>& spdls);
    std::shared_ptr<TransientChatRoom> createActiveTransientChatRoom(const ChatRoomId& roomId, int initiatorUuid,
                                                                     const std::string& initiatorName);
    // "CHAT-<uuid>-<sequence>-<wall-clock milliseconds modulo 2^32>".
    ChatRoomId createPendingTransientChatRoomId(int sequence) const;
    void testRoomStatus(const ChatRoomId& roomId, const std::shared_ptr<ITestRoomStatusCallback>& callback);
    void addSessionListener(const std::shared_ptr<IZQSessionListener>& listener);
    // Throws std::runtime_error for a listener that is not registered.
    void removeSessionListener(const std::shared_ptr<IZQSessionListener>& listener);
    void addHeartbeatListener(const std::shared_ptr<IHeartbeatListener>& listener);
    void removeHeartbeatListener(const std::shared_ptr<IHeartbeatListener>& listener);
    // One chat push, on the thread that delivers pushes.
    void pushHandler(const std::vector<char>& payload);
    // The transport is running again: a heartbeat at once, from the main thread.
    void transportConnected();
    std::time_t lastSuccessfulHeartbeatTime() const;

    void onFetchChatRoomsComplete() override;
    void onFetchChatRoomsFailed(int code, const std::string& message, bool retryWithLegacyRequest) override;
    // ZQSessionFreshness calls this and the next method while walking a copy of its set, so adding
    // or removing listeners from inside them does not disturb the walk.
    void onSessionMarkedAsMightBeStale() override;
    void onSignOutDueToMultipleSignIn() override;

private:
    // Only declared here; the shared_ptr members below need no definition. It is instantiated once
    // for each kind of room.
    template <typename T>
    class CollectionListener;

    // shared_from_this throws std::bad_weak_ptr while this constructor runs, because no shared_ptr
    // owns the object yet. Any step that needs it has to come after construction.
    ZQSession(std::shared_ptr<IChatRoomFactory> chatRoomFactory, std::shared_ptr<HeartbeatManager> heartbeat,
              std::shared_ptr<const ChatUser> thisUser,
              std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
              std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
              std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<IZQPushProcessor> pushProcessor,
              std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<ZQSessionFreshness> sessionFreshness);
    void onTransportConnected();
    void notifySessionListeners(const std::function<void(const std::shared_ptr<IZQSessionListener>&)>& call);

    // Members are initialised in the order declared here, whatever order an initialiser list uses,
    // so keep a member that depends on another below it.
    std::shared_ptr<IChatRoomFactory> chatRoomFactory_;
    std::shared_ptr<HeartbeatManager> heartbeat_;
    std::shared_ptr<const ChatUser> thisUser_;
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transient_;
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistent_;
    std::shared_ptr<IZQSessionRequester> requester_;
    std::shared_ptr<IZQPushProcessor> pushProcessor_;
    std::shared_ptr<ICommandQueuer> commandQueue_;
    std::shared_ptr<ZQSessionFreshness> sessionFreshness_;
    std::shared_ptr<SessionId> sessionId_;
    // Ordered by pointer, so one listener object can be in the set only once and iteration does
    // not follow the order of registration. The set owns its listeners: one that holds the session
    // strongly in return keeps both alive until it is removed.
    std::set<std::shared_ptr<IZQSessionListener>> listeners_;
    CMutex mutex_{true};  // guards listeners_ and every delivery
    // Members are destroyed in reverse order, so these two go before mutex_, listeners_ and the
    // session's references to the collections.
    std::shared_ptr<CollectionListener<PersistentChatRoom>> persistentListener_;
    std::shared_ptr<CollectionListener<TransientChatRoom>> transientListener_;
    // A plain bool, neither atomic nor among the things mutex_ is noted to guard, so it relies on
    // being used from one thread.
    bool closed_ = false;
};
