#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"

class KXACitrixSessionDelegate;
class SessionViewController;

// One remote terminal session: made by the login screens from the session file, presented by the
// launch (its `viewController` is the full-screen session screen), and reporting its end once to
// its delegate. Main thread.
class KXACitrixSession : public std::enable_shared_from_this<KXACitrixSession> {
public:
    static std::shared_ptr<KXACitrixSession> create(const std::string& icaFile, bool warnBeforeDismissingToHome);
    KXACitrixSession(std::string icaFile, bool warnBeforeDismissingToHome);
    ~KXACitrixSession();

    const std::shared_ptr<SessionViewController>& viewController() const { return m_viewController; }
    void setDelegate(std::weak_ptr<KXACitrixSessionDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<KXACitrixSessionDelegate> delegate() const { return m_delegate.lock(); }
    const std::string& icaFile() const { return m_icaFile; }
    // Whether the way home asks first (sessions from the web-form login).
    bool warnBeforeDismissingToHome() const { return m_warnBeforeDismissingToHome; }

    // The session screen left the session (home, disconnect, the host's end or an error).
    void exitSession(const std::optional<std::string>& errorMessage);
    // The session could not connect (it observes "SessionFailedToConnect" from any sender): the
    // message, or "Connection Error" when it is empty; the launch is no longer in progress.
    void connectionFailed(const std::optional<std::string>& message);
    bool hasEnded() const { return m_ended; }

private:
    void finish(const std::optional<std::string>& errorMessage);

    std::string m_icaFile;
    bool m_warnBeforeDismissingToHome = false;
    std::shared_ptr<SessionViewController> m_viewController;
    std::weak_ptr<KXACitrixSessionDelegate> m_delegate;
    bool m_ended = false;
    platform::ObserverToken m_failedToConnectObserver;
};
