/*
 * Moves the chat connection between signed out, signing in, signed in and signing out, and owns
 * the session that exists while signed in. doSignIn and doSignOut send a request, and its outcome
 * comes back through a small listener object that holds the manager. A successful sign-on creates
 * a session and attaches two further listeners, through which the session can report a failed room
 * download or force a sign-out. State changes go through changeState, and events reach the
 * registered listeners through notify.
 */
#include "src/chat/core/connection/ZQConnectionManager.h"

#include <mutex>

#include "src/chat/core/connection/IZQConnectionListener.h"
#include "src/chat/core/connection/IZQConnectionRequester.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/factories/IZQSessionFactory.h"
#include "src/transport/commands/queue/CommandPump.h"
#include "src/transport/commands/queue/CommandQueue.h"

namespace {

// One sign-on or sign-off in flight: holds the manager until its outcome has run.
class ZQSignOnListener : public IZQSignOnListener {
public:
    explicit ZQSignOnListener(std::shared_ptr<ZQConnectionManager> manager) : manager_(std::move(manager)) {}
    void onSignOnSuccess(int uuid, const std::string& name) override { manager_->onSignOnSuccess(uuid, name); }
    void onSignOnFailed(const std::string& message) override { manager_->onSignOnFailed(message); }

private:
    std::shared_ptr<ZQConnectionManager> manager_;
};

// Holds the manager strongly, so it outlives a sign-off even if its other owners let go meanwhile.
class ZQSignOffListener : public IZQSignOffListener {
public:
    explicit ZQSignOffListener(std::shared_ptr<ZQConnectionManager> manager) : manager_(std::move(manager)) {}
    void onSignOffSuccess() override { manager_->onSignOffSuccess(); }
    void onSignOffFailed(const std::string& message) override { manager_->onSignOffFailed(message); }

private:
    std::shared_ptr<ZQConnectionManager> manager_;
};

}  // namespace

class ZQConnectionManager::SessionListener : public IZQSessionListener {
public:
    explicit SessionListener(ZQConnectionManager* manager) : manager_(manager) {}
    void onChatUnreadCountChanged() override {}
    void onChatRoomsDownloadStarted() override {}
    void onChatRoomsDownloadFinished() override {}
    // The code and text stop here, since onDownloadRoomsFailure carries neither.
    void onChatRoomsDownloadFailed(int, const std::string&) override { manager_->onChatRoomsDownloadFailed(); }
    void onSessionMarkedAsMightBeStale() override {}
    void onSessionSignedOutDueToMultipleSignIn() override { manager_->onSessionSignedOutDueToMultipleSignIn(); }

private:
    // A shared_ptr here would form a cycle with the manager and keep both alive. The raw pointer
    // relies on detach() taking this listener off the session before the manager is gone.
    ZQConnectionManager* manager_;  // owns this listener
};

class ZQConnectionManager::HeartbeatListener : public IHeartbeatListener {
public:
    explicit HeartbeatListener(ZQConnectionManager* manager) : manager_(manager) {}
    void onHeartbeatSuccessful(HeartbeatAction::Value action) override { manager_->onHeartbeatSuccessful(action); }
    // A failed heartbeat leaves the state and the session as they are; only a successful one can
    // ask for a sign-out.
    void onHeartbeatFailed(int, const std::string&) override {}

private:
    ZQConnectionManager* manager_;  // owns this listener
};

// The manager must be owned by a shared_ptr, because doSignIn and doSignOut call
// shared_from_this().
std::shared_ptr<ZQConnectionManager> ZQConnectionManager::create(std::shared_ptr<IZQConnectionRequester> requester,
                                                                 std::shared_ptr<IZQSessionFactory> sessionFactory,
                                                                 std::shared_ptr<CommandQueue> commandQueue) {
    return std::make_shared<ZQConnectionManager>(std::move(requester), std::move(sessionFactory),
                                                 std::move(commandQueue));
}

ZQConnectionManager::ZQConnectionManager(std::shared_ptr<IZQConnectionRequester> requester,
                                         std::shared_ptr<IZQSessionFactory> sessionFactory,
                                         std::shared_ptr<CommandQueue> commandQueue)
    : sessionListener_(std::make_shared<SessionListener>(this)),
      heartbeatListener_(std::make_shared<HeartbeatListener>(this)),
      sessionFactory_(std::move(sessionFactory)),
      requester_(std::move(requester)),
      commandQueue_(std::move(commandQueue)),
      commandPump_(CommandPump::create(commandQueue_)) {
    commandPump_->start();
}

ZQConnectionManager::~ZQConnectionManager() {
    // Takes both listeners off the session before their raw manager pointers dangle.
    resetSession();
}

template <typename F>
void ZQConnectionManager::notify(F&& call) {
    std::lock_guard guard(listenerLock_);
    // Iterating over a copy keeps the loop valid if a callback adds or removes a listener. One
    // removed during the round still gets the current event, and one added waits for the next.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) call(*listener);
}

void ZQConnectionManager::addConnectionListener(const std::shared_ptr<IZQConnectionListener>& listener) {
    std::lock_guard guard(listenerLock_);
    // Null is refused here because notify() dereferences each entry unchecked.
    if (listener) listeners_.insert(listener);
}

void ZQConnectionManager::removeConnectionListener(const std::shared_ptr<IZQConnectionListener>& listener) {
    std::lock_guard guard(listenerLock_);
    listeners_.erase(listener);
}

// Setting the current state again sends nothing, so a reset after a forced sign-out causes no
// second onStateChanged. state_ is updated before the event goes out, so it already holds the new
// value while listeners run.
void ZQConnectionManager::changeState(ZQConnectionState::Value state) {
    if (state == state_) return;
    const auto old = state_;
    state_ = state;
    notify([&](IZQConnectionListener& l) { l.onStateChanged(state, old); });
}

// From SignedOut, listeners hear onStateChanged(SigningIn, SignedOut), then onSignInInitiated, and
// only then is the request sent. That order keeps the outcome behind both events even if the
// answer comes at once.
void ZQConnectionManager::doSignIn() {
    if (state_ == ZQConnectionState::SignedIn) return;
    changeState(ZQConnectionState::SigningIn);
    notify([](IZQConnectionListener& l) { l.onSignInInitiated(); });
    requester_->requestSignOn(std::make_shared<ZQSignOnListener>(shared_from_this()));
}

// session_ is kept while the request runs, so a failed sign-off can return to SignedIn with the
// same session.
void ZQConnectionManager::doSignOut() {
    if (state_ != ZQConnectionState::SignedIn) return;
    changeState(ZQConnectionState::SigningOut);
    notify([](IZQConnectionListener& l) { l.onSignOutInitiated(); });
    requester_->requestSignOff(std::make_shared<ZQSignOffListener>(shared_from_this()));
}

// Signs out locally without a request. The session stays in place and attached.
void ZQConnectionManager::forceSignOut() {
    if (state_ == ZQConnectionState::SignedOut) return;
    changeState(ZQConnectionState::SignedOut);
    notify([](IZQConnectionListener& l) { l.onSignOutSucceeded(); });
}

void ZQConnectionManager::onSignOnSuccess(int uuid, const std::string& name) {
    // The session must exist before the state turns to SignedIn, so listeners never hear of a
    // sign-in that has no session behind it.
    setUpSession(uuid, name, kHeartbeatIntervalSeconds);
    changeState(ZQConnectionState::SignedIn);
    const auto session = session_;
    notify([&](IZQConnectionListener& l) { l.onSignInSucceeded(session); });
}

void ZQConnectionManager::onSignOnFailed(const std::string& message) {
    changeState(ZQConnectionState::SignedOut);
    notify([&](IZQConnectionListener& l) { l.onSignInFailed(message); });
}

void ZQConnectionManager::onSignOffSuccess() {
    // The reset comes first, so onSignOutSucceeded arrives after the state change and with the
    // session already released.
    resetSession();
    notify([](IZQConnectionListener& l) { l.onSignOutSucceeded(); });
}

void ZQConnectionManager::onSignOffFailed(const std::string& message) {
    changeState(ZQConnectionState::SignedIn);
    notify([&](IZQConnectionListener& l) { l.onSignOutFailed(message); });
}

void ZQConnectionManager::onHeartbeatSuccessful(HeartbeatAction::Value action) {
    if (action != HeartbeatAction::SignOut) return;
    // The reason goes out before the reset, so listeners learn why before they hear the change to
    // SignedOut. The sign-out caused by a second sign-in keeps the same order.
    notify([](IZQConnectionListener& l) { l.onSignOutDueToHeartbeatAction(); });
    resetSession();
}

void ZQConnectionManager::onSessionSignedOutDueToMultipleSignIn() {
    notify([](IZQConnectionListener& l) { l.onSignOutDueToMultipleSignIn(); });
    resetSession();
}

void ZQConnectionManager::onChatRoomsDownloadFailed() {
    notify([](IZQConnectionListener& l) { l.onDownloadRoomsFailure(); });
}

// The same two listener objects serve every session in turn, which lets detach() remove exactly
// what was added here.
void ZQConnectionManager::attach(const std::shared_ptr<ZQSession>& session) {
    session->addSessionListener(sessionListener_);
    session->addHeartbeatListener(heartbeatListener_);
}

void ZQConnectionManager::detach(const std::shared_ptr<ZQSession>& session) {
    session->removeHeartbeatListener(heartbeatListener_);
    session->removeSessionListener(sessionListener_);
}

// With a session already held, the uuid, name and interval of this call go unused.
void ZQConnectionManager::setUpSession(int uuid, const std::string& name, int interval) {
    if (session_) return;  // kept by a failed sign-off or a forced sign-out: reused as it is
    session_ = sessionFactory_->createSession(uuid, name, interval);
    attach(session_);
}

// Can be called repeatedly: a second call finds the state unchanged and no session, and does
// nothing. Listeners hear the state change while session_ is still set.
void ZQConnectionManager::resetSession() {
    changeState(ZQConnectionState::SignedOut);
    if (!session_) return;
    detach(session_);
    session_.reset();
}

void ZQConnectionManager::stop() {
    // As at the manager's end: listeners still registered hear the change to signed out.
    changeState(ZQConnectionState::SignedOut);
    // Moving the session out empties session_ before closeSession() runs, and detaching first
    // keeps events raised by the closing from reaching this manager.
    if (const auto session = std::move(session_)) {
        detach(session);
        session->closeSession();
    }
    session_.reset();
    commandPump_.reset();  // wakes the pump's thread and joins it
}

// Replaces the session for the same user without touching the state, so connection listeners hear
// nothing. Without a session there is no user to carry over, and the call does nothing.
void ZQConnectionManager::refreshSession() {
    if (!session_) return;
    // Taken before the old session is released, since the new one needs its uuid and name.
    const auto user = session_->localUser();
    detach(session_);
    session_.reset();
    session_ = sessionFactory_->createSession(user->uuid(), user->name(), kHeartbeatIntervalSeconds);
    attach(session_);
}
