/*
 * Holds one chat session together: it starts the heartbeat, asks for the rooms, creates transient
 * rooms and relays events to the session listeners. Sessions come from create, which makes the
 * shared_ptr that shared_from_this needs before it registers listeners and starts the heartbeat;
 * closeSession undoes this, at the latest from the destructor. A room fetch begins with the
 * session request and may fall back to the legacy list, with this object as the callback of both.
 * The listener list is guarded by mutex_, and a new transport connection passes through the
 * command queue before it touches the heartbeat.
 */
#include "src/chat/core/session/ZQSession.h"

#include <mutex>
#include <stdexcept>
#include <sys/time.h>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/chat/core/Requires.h"
#include "src/chat/core/network/push/IZQPushProcessor.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/IChatRoomCollectionListener.h"
#include "src/chat/core/rooms/IChatRoomFactory.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/session/FunctorCommand.h"
#include "src/chat/core/session/HeartbeatManager.h"
#include "src/chat/core/session/IZQSessionListener.h"
#include "src/chat/core/session/IZQSessionRequester.h"
#include "src/chat/core/session/SessionId.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace {

// Returns the pointer it was given, so that the null check can sit inside the constructor's
// initializer list and name the argument concerned.
template <typename Pointer>
Pointer checked(Pointer pointer, const char* name) {
    Requires::notNull(pointer, name);
    return pointer;
}

}  // namespace

// One template serves both room collections. Of the five events only a changed unread count is
// passed on; the other overrides are empty.
template <typename T>
class ZQSession::CollectionListener : public IChatRoomCollectionListener<T> {
public:
    explicit CollectionListener(ZQSession* session) : session_(session) {}
    void onChatRoomAdded(const std::shared_ptr<T>&) override {}
    void onChatRoomRemoved(const std::shared_ptr<T>&) override {}
    void onTotalUnreadMessageCountChanged() override {
        session_->notifySessionListeners([](const auto& l) { l->onChatUnreadCountChanged(); });
    }
    void onChatRoomActivityOccurred(bool) override {}
    void onSelectChatRoom(const std::shared_ptr<T>&) override {}

private:
    ZQSession* session_;  // removes this listener before it goes
};

std::shared_ptr<ZQSession> ZQSession::create(std::shared_ptr<IChatRoomFactory> chatRoomFactory,
                                             std::shared_ptr<HeartbeatManager> heartbeat,
                                             std::shared_ptr<const ChatUser> thisUser,
                                             std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                             std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                                             std::shared_ptr<IZQSessionRequester> requester,
                                             std::shared_ptr<IZQPushProcessor> pushProcessor,
                                             std::shared_ptr<ICommandQueuer> commandQueue,
                                             std::shared_ptr<ZQSessionFreshness> sessionFreshness) {
    auto* raw = new ZQSession(std::move(chatRoomFactory), std::move(heartbeat), std::move(thisUser),
                              std::move(transientChatRooms), std::move(persistentChatRooms), std::move(requester),
                              std::move(pushProcessor), std::move(commandQueue), std::move(sessionFreshness));
    // A finished request may hold the session last, on a transport thread: the end (joining the
    // heartbeat thread, freeing the rooms) then goes to the main thread.
    std::shared_ptr<ZQSession> session(raw, [](ZQSession* s) {
        // On the main thread the session is deleted at once, so its owner sees it closed when the
        // last reference is gone.
        if (platform::isMainThread()) {
            delete s;
            return;
        }
        // The block carries a bare pointer: no shared_ptr is left, and the object stays whole
        // until the main queue runs the delete.
        platform::dispatch::Queue::main()->async([s] { delete s; });
    });
    // Registration waits until a shared_ptr owns the session, so that a callback which uses
    // shared_from_this finds an owner. The heartbeat starts last, once all listeners are in place.
    session->persistent_->addStateChangeListener(session->persistentListener_);
    session->transient_->addStateChangeListener(session->transientListener_);
    // This listener is the session's raw pointer, which keeps nothing alive, so closeSession has
    // to take it out again before the object goes.
    session->sessionFreshness_->addListener(session.get());
    session->heartbeat_->start();
    return session;
}

// Checks and stores the collaborators and makes the two collection listeners, but registers and
// starts nothing. The listeners receive `this` while it is still under construction and only store
// it.
ZQSession::ZQSession(std::shared_ptr<IChatRoomFactory> chatRoomFactory, std::shared_ptr<HeartbeatManager> heartbeat,
                     std::shared_ptr<const ChatUser> thisUser,
                     std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                     std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                     std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<IZQPushProcessor> pushProcessor,
                     std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<ZQSessionFreshness> sessionFreshness)
    : chatRoomFactory_(checked(std::move(chatRoomFactory), "chatRoomFactory")),
      heartbeat_(checked(std::move(heartbeat), "heartbeat")),
      thisUser_(checked(std::move(thisUser), "thisUser")),
      transient_(checked(std::move(transientChatRooms), "transientChatRooms")),
      persistent_(checked(std::move(persistentChatRooms), "persistentChatRooms")),
      requester_(checked(std::move(requester), "requester")),
      pushProcessor_(checked(std::move(pushProcessor), "pushProcessor")),
      commandQueue_(checked(std::move(commandQueue), "commandQueue")),
      sessionFreshness_(checked(std::move(sessionFreshness), "sessionFreshness")),
      sessionId_(std::make_shared<SessionId>(std::time(nullptr))),
      persistentListener_(std::make_shared<CollectionListener<PersistentChatRoom>>(this)),
      transientListener_(std::make_shared<CollectionListener<TransientChatRoom>>(this)) {}

// Closes a session that was not closed by hand. An exception leaving a destructor would end the
// program, so a std::exception is logged instead.
ZQSession::~ZQSession() {
    try {
        closeSession();
    } catch (const std::exception& error) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Heartbeat join failed with exception: %s", error.what());
    }
}

void ZQSession::closeSession() {
    // Makes a second call harmless, such as the destructor's after an explicit close; the
    // listeners are then not removed twice.
    if (closed_) return;
    // Set before the heartbeat is stopped, so that a queued onTransportConnected does not start it
    // again.
    closed_ = true;
    heartbeat_->stop();
    // Stop only asks the worker to end; join waits for it, so the listeners are removed with no
    // heartbeat thread still running.
    heartbeat_->join();
    sessionFreshness_->removeListener(this);
    persistent_->removeStateChangeListener(persistentListener_);
    transient_->removeStateChangeListener(transientListener_);
}

int ZQSession::getTotalUnreadMessageCount() const {
    return persistent_->getTotalUnreadMessageCount() + transient_->getTotalUnreadMessageCount();
}

// Counts rooms, not messages: a persistent room with 5 unread and a transient one with 2 give 2
// here and 7 in getTotalUnreadMessageCount.
int ZQSession::getRoomsWithUnreadMessagesCount() const {
    return persistent_->getRoomsWithUnreadMessagesCount() + transient_->getRoomsWithUnreadMessagesCount();
}

// Passes the session itself as the callback, so the outcome arrives in onFetchChatRoomsComplete or
// onFetchChatRoomsFailed. Listeners hear of the start after the request has been handed over.
void ZQSession::fetchChatRooms() {
    requester_->createOrRestoreSessionRequest(chatRoomFactory_, shared_from_this());
    notifySessionListeners([](const auto& l) { l->onChatRoomsDownloadStarted(); });
}

// The fallback of a failed fetch. It announces no second start, since to the listeners it is still
// the same download.
void ZQSession::fetchChatRoomsLegacy() {
    requester_->requestPersistentChatRooms(chatRoomFactory_, shared_from_this());
}

void ZQSession::onFetchChatRoomsComplete() {
    notifySessionListeners([](const auto& l) { l->onChatRoomsDownloadFinished(); });
}

void ZQSession::onFetchChatRoomsFailed(int code, const std::string& message, bool retryWithLegacyRequest) {
    // A failure that allows a retry is not shown to the listeners. The legacy parser reports its
    // own failures with the flag false, so this branch is not taken twice for one fetch.
    if (retryWithLegacyRequest) {
        fetchChatRoomsLegacy();
        return;
    }
    notifySessionListeners([&](const auto& l) { l->onChatRoomsDownloadFailed(code, message); });
}

void ZQSession::onSessionMarkedAsMightBeStale() {
    notifySessionListeners([](const auto& l) { l->onSessionMarkedAsMightBeStale(); });
}

void ZQSession::onSignOutDueToMultipleSignIn() {
    notifySessionListeners([](const auto& l) { l->onSessionSignedOutDueToMultipleSignIn(); });
}

// Returns the first room in collection order that may pass to this user, or null. It differs from
// findInitiatedTransferrableChatRoom only in the flag given to the room's check.
std::shared_ptr<TransientChatRoom> ZQSession::findTransferrableChatRoom(int uuid) {
    for (const auto& room : transient_->getChatRooms())
        if (room->isEligibleForTransferToUser(uuid, false)) return room;
    return nullptr;
}

std::shared_ptr<TransientChatRoom> ZQSession::findInitiatedTransferrableChatRoom(int uuid) {
    for (const auto& room : transient_->getChatRooms())
        if (room->isEligibleForTransferToUser(uuid, true)) return room;
    return nullptr;
}

// Builds a local id from user, sequence and clock. The milliseconds are cut to 32 bits and wrap
// about every 49.7 days: 5,000,000 s and 250,000 us give 5,000,000,250, which becomes 705,032,954,
// so user 42 with sequence 3 gets CHAT-42-3-705032954.
ChatRoomId ZQSession::createPendingTransientChatRoomId(int sequence) const {
    timeval now{};
    gettimeofday(&now, nullptr);  // only to make the id unique: no date is read from it
    // Widened to 64 bits before multiplying, so that only the final cast drops bits.
    const auto milliseconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                                         static_cast<std::uint64_t>(now.tv_usec) / 1000u);
    return ChatRoomId("CHAT-" + std::to_string(thisUser_->uuid()) + "-" + std::to_string(sequence) + "-" +
                      std::to_string(milliseconds));
}

std::shared_ptr<TransientChatRoom> ZQSession::createPendingTransientChatRoom(int sequence,
                                                                             const std::vector<std::uint32_t>& uuids,
                                                                             const std::vector<std::string>& spdls) {
    // Only a chat with exactly one user id and no spdl may reuse a room: ids {7} alone look for
    // one, while {7, 8} or {7} with an spdl always make a new room.
    if (uuids.size() == 1 && spdls.empty()) {
        // A reused room came out of transient_, so it is returned without being added again.
        if (auto room = findTransferrableChatRoom(static_cast<int>(uuids.front()))) return room;
    }
    auto room = chatRoomFactory_->createPendingTransientChatRoom(createPendingTransientChatRoomId(sequence), uuids, spdls);
    transient_->addChatRoom(room);
    return room;
}

// For a room that already has its id from elsewhere, unlike a pending one. Only the initiator's
// uuid and name are known, hence the empty third field and the Unknown status.
std::shared_ptr<TransientChatRoom> ZQSession::createActiveTransientChatRoom(const ChatRoomId& roomId, int initiatorUuid,
                                                                            const std::string& initiatorName) {
    auto initiator = std::make_shared<ChatUserNameInfo>(initiatorUuid, initiatorName, std::string(),
                                                        ChatUserStatus::Unknown, true);
    auto room = chatRoomFactory_->createTransientChatRoom(roomId, initiator);
    transient_->addChatRoom(room);
    return room;
}

void ZQSession::testRoomStatus(const ChatRoomId& roomId, const std::shared_ptr<ITestRoomStatusCallback>& callback) {
    requester_->testRoomStatus(roomId, callback);
}

void ZQSession::addSessionListener(const std::shared_ptr<IZQSessionListener>& listener) {
    std::lock_guard guard(mutex_);
    listeners_.insert(listener);
}

void ZQSession::removeSessionListener(const std::shared_ptr<IZQSessionListener>& listener) {
    std::lock_guard guard(mutex_);
    // Removing a listener that is not in the list is an error and throws, so each removal has to
    // match an earlier add.
    if (listeners_.erase(listener) == 0)
        throw std::runtime_error("Tried to remove a session listener that is not registered with this session.");
}

// Heartbeat listeners live in the heartbeat manager; the session keeps no list of them, and mutex_
// does not cover them.
void ZQSession::addHeartbeatListener(const std::shared_ptr<IHeartbeatListener>& listener) {
    heartbeat_->addHeartbeatListener(listener);
}

void ZQSession::removeHeartbeatListener(const std::shared_ptr<IHeartbeatListener>& listener) {
    heartbeat_->removeHeartbeatListener(listener);
}

// Wraps the raw bytes in a tokenizer and gives them to the push processor within the same call;
// nothing is queued here.
void ZQSession::pushHandler(const std::vector<char>& payload) {
    ByteArrayTokenizer tokenizer(payload.data(), static_cast<int>(payload.size()), false, true);
    pushProcessor_->process(tokenizer);
}

// Only queues the work, so the heartbeat is not touched on the calling thread. The captured
// shared_ptr keeps the session alive until the command has run.
void ZQSession::transportConnected() {
    auto self = shared_from_this();
    commandQueue_->enqueue(FunctorCommand::create([self] { self->onTransportConnected(); }));
}

void ZQSession::onTransportConnected() {
    // A reconnection queued before the session was closed: a stopped clock must stay stopped (its
    // restarted worker would find the stop set and spin).
    if (closed_) return;
    // Asks for a heartbeat right away on the new connection instead of waiting for the clock, then
    // makes sure that the clock runs.
    heartbeat_->sendHeartbeat();
    heartbeat_->start();
}

std::time_t ZQSession::lastSuccessfulHeartbeatTime() const {
    return heartbeat_->lastSuccessfulHeartbeatTime();
}

// The one path by which session listeners are told anything, whether it comes from a room
// collection, a fetch or the freshness check. Taking the weak pointer's lock gives null instead of
// throwing when the session is already being destroyed.
void ZQSession::notifySessionListeners(const std::function<void(const std::shared_ptr<IZQSessionListener>&)>& call) {
    // A listener may let the session go while it is told (a sign-out from another device makes the
    // session model and the connection manager drop it): the session outlives its delivery, the
    // lock released before it goes.
    const auto keepAlive = weak_from_this().lock();
    // Held until the last listener has returned, so an add, a removal or another notification from
    // a second thread waits for the whole round.
    std::lock_guard guard(mutex_);
    // The loop walks a copy, so a change to listeners_ during a call cannot invalidate the
    // iteration. A listener removed in mid-round may still get this one event.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) call(listener);
}
