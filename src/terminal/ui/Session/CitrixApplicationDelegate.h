#pragma once

#include <memory>
#include <string>

#include "platform/ui/Screen.h"

class KXACitrixSession;
class SessionViewController;

// The remote-desktop kit's application delegate, as the terminal's session classes use it: the
// session object it holds for them (`kxaSession`), the session screen it makes for a session
// file (`createSessionWithICAFile`), whether a launch is under way, whether the engine is loaded
// and the desktop visible. It holds
// the session and its screen weakly: the session owns its screen, the launch owns the session.
// One per process, made on first use. Main thread.
class CitrixApplicationDelegate {
public:
    // The application id the terminal's sessions are made with.
    static constexpr const char* kAppID = "KestrolanEverplace";

    static CitrixApplicationDelegate& sharedInstance();

    bool isDeviceiPad() const;

    std::shared_ptr<KXACitrixSession> kxaSession() const { return m_kxaSession.lock(); }
    void setKxaSession(const std::shared_ptr<KXACitrixSession>& session) { m_kxaSession = session; }
    bool isLaunchInProgress() const { return m_launchInProgress; }
    void setLaunchInProgress(bool inProgress) { m_launchInProgress = inProgress; }

    // A new session screen for the file, for the delegate's session object (`kxaSession`); it
    // becomes the delegate's `sessionViewController` and is returned.
    std::shared_ptr<SessionViewController> createSessionWithICAFile(const std::string& icaFile, const std::string& appID);
    std::shared_ptr<SessionViewController> sessionViewController() const { return m_sessionViewController.lock(); }
    void setSessionViewController(const std::shared_ptr<SessionViewController>& controller) { m_sessionViewController = controller; }

    bool sessionVisible() const { return m_sessionVisible; }
    void setSessionVisible(bool visible) { m_sessionVisible = visible; }
    bool engineLoaded() const { return m_engineLoaded; }
    void setEngineLoaded(bool loaded) { m_engineLoaded = loaded; }
    // Whether the kit's screens turn with the device (they do unless the kit is told otherwise).
    bool shouldAutorotate() const { return m_autorotates; }
    void setAutorotates(bool autorotates) { m_autorotates = autorotates; }
    // Whether the application launched in the session screen can share its session.
    bool currentAppCanShareSession() const;
    // The kit's screens turn to every orientation on the tablet, and never upside down elsewhere.
    bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const;

    // Forgets the session and its screen when they are these (a session going away).
    void forgetSession(const KXACitrixSession* session);

private:
    std::weak_ptr<KXACitrixSession> m_kxaSession;
    std::weak_ptr<SessionViewController> m_sessionViewController;
    bool m_launchInProgress = false;
    bool m_sessionVisible = false;
    bool m_engineLoaded = false;
    bool m_autorotates = true;
};

// The kit's way to its application delegate.
CitrixApplicationDelegate& CitrixGetApplicationDelegate();
