/*
 * Follows the connection manager and its current session on behalf of the screens. Connection
 * events move a small state machine, and most handlers ignore an event that does not fit the
 * current state. Signing in binds a session, which feeds the chat list, the counters and the push
 * entry; leaving it undoes all of that before the new state is announced. Each change goes out
 * twice, first as a key-value change and then as a call to the registered listeners. Except for
 * the push session, which has its own lock, the state is unguarded and belongs to the main thread.
 */
#include "src/chat/app/F2ZQSessionModel.h"

#include "platform/foundation/NotificationCenter.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/core/connection/CocoaZQConnectionListener.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/session/CocoaZQSessionListener.h"
#include "src/chat/core/session/SessionId.h"
#include "src/chat/core/session/ZQSession.h"

namespace {
// The sequence number of pending rooms: main thread only, one per invitation made in the process.
int g_inviteSequence = 0;
}  // namespace

// Construction takes two steps because start() calls shared_from_this(), which works only once a
// shared_ptr owns the object.
std::shared_ptr<F2ZQSessionModel> F2ZQSessionModel::create(std::shared_ptr<ZQConnectionManager> connectionManager,
                                                           std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider) {
    std::shared_ptr<F2ZQSessionModel> model(new F2ZQSessionModel(std::move(connectionManager), std::move(sortOrderProvider)));
    model->start();
    return model;
}

F2ZQSessionModel::F2ZQSessionModel(std::shared_ptr<ZQConnectionManager> connectionManager,
                                   std::shared_ptr<F2ChatSortOrderProvider> sortOrderProvider)
    : connectionManager_(std::move(connectionManager)), sortOrderProvider_(std::move(sortOrderProvider)) {}

// The state is assigned directly here, without an announcement, since no one can observe the model
// before create() returns.
void F2ZQSessionModel::start() {
    lastActivity_ = platform::Date::now();
    connectionListener_ = CocoaZQConnectionListener::create(shared_from_this());
    sessionListener_ = CocoaZQSessionListener::create(shared_from_this());
    connectionManager_->addConnectionListener(connectionListener_);
    switch (connectionManager_->currentState()) {
        case ZQConnectionState::SignedIn:
            // Made while signed in: bound as a sign-in success binds, so counters and list follow.
            if (auto session = connectionManager_->currentSession()) {
                bind(session);
                currentState_ = F2ZQSessionModelStateSignedIn;
                session->fetchChatRooms();
                onChatUnreadCountChanged();
            } else {
                // Signed in without a session counts as signed out, as there is nothing to bind.
                currentState_ = F2ZQSessionModelStateSignedOut;
            }
            break;
        case ZQConnectionState::SigningIn: currentState_ = F2ZQSessionModelStateSigningIn; break;
        case ZQConnectionState::SigningOut: currentState_ = F2ZQSessionModelStateSigningOut; break;
        default: currentState_ = F2ZQSessionModelStateSignedOut; break;
    }
}

// The connection listener is removed first, so no connection event arrives while the session is
// being taken down.
F2ZQSessionModel::~F2ZQSessionModel() {
    connectionManager_->removeConnectionListener(connectionListener_);
    dropSession();
}

// Expects the caller to have detached the listener from any earlier session. An existing chat list
// is updated in place, so screens that hold it keep the same object across a refresh; after
// dropSession() there is none and a new one is made.
void F2ZQSessionModel::bind(const std::shared_ptr<ZQSession>& session) {
    session_ = session;
    {
        // Only the push copy needs the lock, because receivePush() may read it on another thread.
        std::lock_guard<std::mutex> lock(pushLock_);
        pushSession_ = session;
    }
    session_->addSessionListener(sessionListener_);
    if (chatList_) {
        chatList_->updateWith(session_->getTransientChatRooms(), session_->getPersistentChatRooms(), sortOrderProvider_);
    } else {
        chatList_ = std::make_shared<F2ChatListModel>(session_->getTransientChatRooms(), session_->getPersistentChatRooms(),
                                                      sortOrderProvider_);
    }
}

// Can be called repeatedly: without a session it returns early, and neither the badge nor the
// counters are announced again. Callers run it before they set the new state, so observers of that
// state already find no session, no chat list and zero counters.
void F2ZQSessionModel::dropSession() {
    if (chatList_) {
        chatList_->clear();
        chatList_.reset();
    }
    if (!session_) return;
    postActivityCount(0);
    session_->removeSessionListener(sessionListener_);
    session_.reset();
    {
        std::lock_guard<std::mutex> lock(pushLock_);
        pushSession_.reset();
    }
    setTotalUnreadCount(0);
    setRoomsWithUnreadMessagesCount(0);
}

// Both views must agree, the model's own state and the manager's, so a second tap during a running
// sign-in does nothing.
void F2ZQSessionModel::signIn() {
    if (currentState_ == F2ZQSessionModelStateSignedOut && !connectionManager_->isSignedIn()) connectionManager_->doSignIn();
}

void F2ZQSessionModel::signOut() {
    // Signing out again after a failed sign-out is a retry.
    if ((currentState_ == F2ZQSessionModelStateSignedIn || currentState_ == F2ZQSessionModelStateSigningOut) &&
        connectionManager_->isSignedIn())
        connectionManager_->doSignOut();
}

void F2ZQSessionModel::forceSignOut() {
    // Keeps the model alive to the end of the method, even if a callback during the sign-out
    // releases the last outside reference.
    auto self = shared_from_this();
    connectionManager_->forceSignOut();
    // Reported here directly, so the model reaches the signed-out state whatever the manager
    // itself reports.
    onSignOutSucceeded();
}

std::shared_ptr<TransientChatRoom> F2ZQSessionModel::inviteUsers(const std::vector<std::uint32_t>& users,
                                                                 const std::vector<std::string>& groups) {
    if (!session_) return nullptr;
    // The first invitation of the process gets 0, the next 1. The number is used up only when a
    // session is bound, and it does not restart with a new session.
    return session_->createPendingTransientChatRoom(g_inviteSequence++, users, groups);
}

void F2ZQSessionModel::testRoomStatus(const ChatRoomId& roomId, std::function<void()> roomOk,
                                      std::function<void()> roomGoneStale, std::function<void()> connectionFailure) {
    if (!session_) return;
    session_->testRoomStatus(roomId, std::make_shared<TestRoomStatusCallback>(std::move(roomOk), std::move(roomGoneStale),
                                                                              std::move(connectionFailure)));
}

std::shared_ptr<TransientChatRoom> F2ZQSessionModel::createActiveTransientChatRoom(const ChatRoomId& roomId, int initiatorUuid,
                                                                                   const std::string& initiatorName) {
    return session_ ? session_->createActiveTransientChatRoom(roomId, initiatorUuid, initiatorName) : nullptr;
}

std::shared_ptr<TransientChatRoom> F2ZQSessionModel::findInitiatedTransferrableChatRoom(int uuid) {
    return session_ ? session_->findInitiatedTransferrableChatRoom(uuid) : nullptr;
}

void F2ZQSessionModel::addListener(F2ZQSessionListenerProtocol* listener) {
    // Being a set, it holds a listener added twice only once, and a single removal is enough.
    if (listener) listeners_.insert(listener);
}

void F2ZQSessionModel::removeListener(F2ZQSessionListenerProtocol* listener) { listeners_.erase(listener); }

long F2ZQSessionModel::lastSuccessfulHeartbeatTime() const {
    return session_ ? static_cast<long>(session_->lastSuccessfulHeartbeatTime()) : 0;
}

void F2ZQSessionModel::fetchChatRooms() {
    if (session_) session_->fetchChatRooms();
}

// The limit is exclusive: with the last activity at 1000, an action at 15400 (14400 seconds later)
// does not refresh, while one at 15401 does. The time is stored after the check, since storing it
// first would make the gap zero.
void F2ZQSessionModel::activityOccurred() {
    const auto now = platform::Date::now();
    if (now.secondsSince1970 - lastActivity_.secondsSince1970 > kZQTimeoutPeriod) refreshSession();
    setLastActivity(now);
}

std::shared_ptr<SessionId> F2ZQSessionModel::sessionId() const {
    if (session_) return session_->sessionId();
    // Without a session each call makes a new id from the current whole second, so callers should
    // not expect two calls to agree.
    return std::make_shared<SessionId>(static_cast<std::time_t>(platform::Date::now().secondsSince1970));
}

// Swaps the session while the model stays signed in: no state change is announced, and the list
// and counters are emptied first so nothing stale shows meanwhile.
void F2ZQSessionModel::refreshSession() {
    if (currentState_ != F2ZQSessionModelStateSignedIn) return;
    if (chatList_) chatList_->clear();
    if (session_) {
        postActivityCount(0);
        setTotalUnreadCount(0);
        setRoomsWithUnreadMessagesCount(0);
    }
    // The listener is off during the manager's refresh, so sign-out or sign-in events raised
    // within that call do not drive the state machine.
    connectionManager_->removeConnectionListener(connectionListener_);
    connectionManager_->refreshSession();
    connectionManager_->addConnectionListener(connectionListener_);
    // The manager now holds a new session: follow it, so that one session stays alive and pushes
    // reach the session the manager knows.
    const auto fresh = connectionManager_->currentSession();
    if (fresh && fresh != session_) {
        // The listener leaves the old session before bind() overwrites session_, the last point
        // where the old one is at hand.
        if (session_) session_->removeSessionListener(sessionListener_);
        bind(fresh);
    } else if (chatList_ && session_) {
        // The manager kept the same session, whose listener is still attached, so only the list
        // emptied above has to be refilled.
        chatList_->updateWith(session_->getTransientChatRooms(), session_->getPersistentChatRooms(), sortOrderProvider_);
    }
    fetchChatRooms();
}

void F2ZQSessionModel::postActivityCount(std::int32_t count) {
    platform::NotificationCenter::defaultCenter().post(kActivityCountNotification, nullptr, platform::Value(count));
}

void F2ZQSessionModel::notifyObservers(const std::function<void(F2ZQSessionListenerProtocol&)>& call) {
    // Iterates over a copy, because a listener may add or remove itself during its call, which
    // could invalidate an iterator into the live set. One added during a round is first called in
    // the next.
    const auto listeners = listeners_;
    for (auto* listener : listeners) call(*listener);
}

void F2ZQSessionModel::onSignInInitiated() {
    if (currentState_ != F2ZQSessionModelStateSignedOut) return;
    setCurrentState(F2ZQSessionModelStateSigningIn);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onSignInInitiated(); });
}

// Accepted only while signing in, so a late or repeated success is ignored. Binding comes before
// the announcements, so an observer that reacts to the new state can already use session() and
// chatList().
void F2ZQSessionModel::onSignInSucceeded(const std::shared_ptr<ZQSession>& session) {
    if (currentState_ != F2ZQSessionModelStateSigningIn || !session) return;
    if (session_ && session_ != session) session_->removeSessionListener(sessionListener_);
    if (session_ != session) bind(session);
    else if (!chatList_) bind(session);  // the listener was added when this session was first bound
    // A late sign-in is fresh: it does not refresh the session it just bound.
    setLastActivity(platform::Date::now());
    setCurrentState(F2ZQSessionModelStateSignedIn);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onSignInSucceeded(); });
    fetchChatRooms();
    activityOccurred();
}

void F2ZQSessionModel::onSignInFailed(const std::string& message) {
    if (currentState_ != F2ZQSessionModelStateSigningIn) return;
    setCurrentState(F2ZQSessionModelStateSignedOut);
    notifyObservers([&](F2ZQSessionListenerProtocol& l) { l.onSignInFailed(message); });
}

// The session is let go as soon as the sign-out begins, not when it succeeds, so the screens have
// no chat data while it runs.
void F2ZQSessionModel::onSignOutInitiated() {
    if (currentState_ != F2ZQSessionModelStateSignedIn) return;
    dropSession();
    setCurrentState(F2ZQSessionModelStateSigningOut);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onSignOutInitiated(); });
}

// Has no state check, unlike its neighbours, because a forced sign-out calls it from any state.
void F2ZQSessionModel::onSignOutSucceeded() {
    setCurrentState(F2ZQSessionModelStateSignedOut);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onSignOutSucceeded(); });
}

// The server-side end of a session skips the signing-out state, so the session is dropped here
// rather than in onSignOutInitiated().
void F2ZQSessionModel::onSignOutDueToMultipleSignIn() {
    if (currentState_ != F2ZQSessionModelStateSignedIn) return;
    dropSession();
    setCurrentState(F2ZQSessionModelStateSignedOut);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onSignOutDueToMultipleSignIn(); });
}

void F2ZQSessionModel::onSignOutDueToHeartbeatAction() {
    if (currentState_ != F2ZQSessionModelStateSignedIn) return;
    dropSession();
    setCurrentState(F2ZQSessionModelStateSignedOut);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onSignOutDueToHeartbeatAction(); });
}

// The state is left as it is. After a failed ordinary sign-out it remains signing out, which
// signOut() accepts for another try.
void F2ZQSessionModel::onSignOutFailed(const std::string& message) {
    notifyObservers([&](F2ZQSessionListenerProtocol& l) { l.onSignOutFailed(message); });
}

// The badge follows rooms, not messages: if the session reports 7 unread messages in 2 rooms, the
// notification carries 2. Both counters are set before the post, so its receivers read current
// values.
void F2ZQSessionModel::onChatUnreadCountChanged() {
    if (!session_) return;
    setTotalUnreadCount(session_->getTotalUnreadMessageCount());
    setRoomsWithUnreadMessagesCount(session_->getRoomsWithUnreadMessagesCount());
    postActivityCount(roomsWithUnreadMessagesCount_);
}

void F2ZQSessionModel::onChatRoomsDownloadStarted() {
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onDownloadRoomsStarted(); });
}

void F2ZQSessionModel::onChatRoomsDownloadFinished() {
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onDownloadRoomsSuccess(); });
}

// Only the badge is zeroed; the two counters keep their values until the next unread change.
// Listeners learn of the failure but not of its code or message.
void F2ZQSessionModel::onChatRoomsDownloadFailed(int /*code*/, const std::string& /*message*/) {
    postActivityCount(0);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onDownloadRoomsFailure(); });
}

void F2ZQSessionModel::onSessionMarkedAsMightBeStale() {
    postActivityCount(0);
    notifyObservers([](F2ZQSessionListenerProtocol& l) { l.onSessionMarkedAsMightBeStale(); });
}

void F2ZQSessionModel::runningStateDidStart() {
    if (session_) session_->transportConnected();
}

void F2ZQSessionModel::tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& /*manager*/,
                                                                  const platform::Data& payload, std::int32_t applicationId) {
    receivePush(payload, applicationId);
}

// Pushes for other applications, and those that arrive while no session is bound, are dropped
// silently.
void F2ZQSessionModel::receivePush(const platform::Data& payload, std::int32_t applicationId) {
    if (applicationId != kChatPushApplicationId) return;
    std::shared_ptr<ZQSession> session;
    {
        std::lock_guard<std::mutex> lock(pushLock_);
        // The copied pointer keeps the session alive through the handler even if the main thread
        // drops it meanwhile. The handler runs outside the lock, so it neither blocks bind() and
        // dropSession() nor deadlocks if it leads back to them.
        session = pushSession_;
    }
    if (!session) return;
    session->pushHandler(std::vector<char>(payload.begin(), payload.end()));
}

// The names must match those the setters announce, and lastActivity is given in seconds in both
// places. An unknown key gives an empty value.
platform::Value F2ZQSessionModel::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "currentState") return platform::Value(currentState_);
    if (keyPath == "totalUnreadCount") return platform::Value(totalUnreadCount_);
    if (keyPath == "roomsWithUnreadMessagesCount") return platform::Value(roomsWithUnreadMessagesCount_);
    if (keyPath == "lastActivity") return platform::Value(lastActivity_.secondsSince1970);
    return {};
}

// The four setters announce every assignment, an unchanged value included: an observer may count on
// hearing each sign-out the model reports, the second one of a forced sign-out too.
void F2ZQSessionModel::setCurrentState(std::int32_t value) {
    const auto old = currentState_;
    // Stored before the announcement, so an observer that reads the getter instead of the passed
    // value sees the new state. The other setters keep the same order.
    currentState_ = value;
    observable_.didSetValueForKey("currentState", platform::Value(old), platform::Value(value));
}

void F2ZQSessionModel::setTotalUnreadCount(std::int32_t value) {
    const auto old = totalUnreadCount_;
    totalUnreadCount_ = value;
    observable_.didSetValueForKey("totalUnreadCount", platform::Value(old), platform::Value(value));
}

void F2ZQSessionModel::setRoomsWithUnreadMessagesCount(std::int32_t value) {
    const auto old = roomsWithUnreadMessagesCount_;
    roomsWithUnreadMessagesCount_ = value;
    observable_.didSetValueForKey("roomsWithUnreadMessagesCount", platform::Value(old), platform::Value(value));
}

void F2ZQSessionModel::setLastActivity(platform::Date value) {
    const auto old = lastActivity_;
    lastActivity_ = value;
    observable_.didSetValueForKey("lastActivity", platform::Value(old.secondsSince1970),
                                     platform::Value(value.secondsSince1970));
}
