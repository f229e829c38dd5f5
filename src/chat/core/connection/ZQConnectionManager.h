#pragma once

#include <memory>
#include <set>
#include <string>

#include "src/chat/core/connection/ZQConnectionState.h"
#include "src/chat/core/session/IHeartbeatListener.h"
#include "src/chat/core/session/IZQSessionListener.h"
#include "src/chat/core/session/IZQSignOffListener.h"
#include "src/chat/core/session/IZQSignOnListener.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

class CommandPump;
class CommandQueue;
class IZQConnectionListener;
class IZQConnectionRequester;
class IZQSessionFactory;
class ZQSession;

// Whether the user is signed on to the chat service, and the one current session while so. Runs
// the sign-on and sign-off exchanges, drops the session on every route of signing out, and tells
// its listeners. Owns the chat's command pump. State and session change on the main thread only;
// listeners may come and go from any thread.
class ZQConnectionManager : public std::enable_shared_from_this<ZQConnectionManager> {
public:
    static constexpr int kHeartbeatIntervalSeconds = 540;

    static std::shared_ptr<ZQConnectionManager> create(std::shared_ptr<IZQConnectionRequester> requester,
                                                       std::shared_ptr<IZQSessionFactory> sessionFactory,
                                                       std::shared_ptr<CommandQueue> commandQueue);
    ZQConnectionManager(std::shared_ptr<IZQConnectionRequester> requester,
                        std::shared_ptr<IZQSessionFactory> sessionFactory, std::shared_ptr<CommandQueue> commandQueue);
    ~ZQConnectionManager();
    ZQConnectionManager(const ZQConnectionManager&) = delete;
    ZQConnectionManager& operator=(const ZQConnectionManager&) = delete;

    void doSignIn();
    void doSignOut();
    // Signed out at once, without a request; the session is kept for a later sign-in.
    void forceSignOut();
    ZQConnectionState::Value currentState() const { return state_; }
    bool isSignedIn() const { return state_ == ZQConnectionState::SignedIn; }
    std::shared_ptr<ZQSession> currentSession() const { return session_; }
    // A new session for the same user in place of the current one; nobody is told.
    void refreshSession();
    // The end of the chat with the user's services (a log-off, the application's end): the session
    // closes (its heartbeat thread joined) and the command pump's thread ends, whoever still holds
    // the manager; listeners hear the change to signed out (onStateChanged) and nothing else.
    // Commands still queued are not run. Main thread.
    void stop();
    void addConnectionListener(const std::shared_ptr<IZQConnectionListener>& listener);
    void removeConnectionListener(const std::shared_ptr<IZQConnectionListener>& listener);

    // The outcomes the commands and the session report (main thread).
    void onSignOnSuccess(int uuid, const std::string& name);
    void onSignOnFailed(const std::string& message);
    void onSignOffSuccess();
    void onSignOffFailed(const std::string& message);
    void onHeartbeatSuccessful(HeartbeatAction::Value action);
    void onSessionSignedOutDueToMultipleSignIn();
    void onChatRoomsDownloadFailed();

private:
    class SessionListener;
    class HeartbeatListener;

    void changeState(ZQConnectionState::Value state);
    void setUpSession(int uuid, const std::string& name, int interval);
    void resetSession();
    void attach(const std::shared_ptr<ZQSession>& session);
    void detach(const std::shared_ptr<ZQSession>& session);
    template <typename F>
    void notify(F&& call);

    CMutex listenerLock_{true};  // guards listeners_ and every delivery
    std::set<std::shared_ptr<IZQConnectionListener>> listeners_;
    std::shared_ptr<SessionListener> sessionListener_;
    std::shared_ptr<HeartbeatListener> heartbeatListener_;
    std::shared_ptr<IZQSessionFactory> sessionFactory_;
    std::shared_ptr<ZQSession> session_;
    ZQConnectionState::Value state_ = ZQConnectionState::SignedOut;
    std::shared_ptr<IZQConnectionRequester> requester_;
    std::shared_ptr<CommandQueue> commandQueue_;
    std::shared_ptr<CommandPump> commandPump_;
};
