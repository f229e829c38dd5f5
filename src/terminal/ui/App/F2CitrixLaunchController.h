#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AlertViewDelegate.h"
#include "src/settings/Authentication/F2PasswordEntryDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationControllerDelegate.h"
#include "src/terminal/ui/Session/KXACitrixSessionDelegate.h"

class F2PasswordEntryViewController;
class F2ReceiverAuthenticationController;
class F2ReceiverAuthenticationControllerOld;

// The Terminal app's one screen, without content of its own: it runs a launch each time the app
// is opened (a warning off Wi-Fi, the password when the application does not hold it, the
// terminal login, the session) and, when the session or the login ends, cleans up and returns to
// the home app. Main thread only.
class F2CitrixLaunchController : public F2ViewController,
                                 public F2ReceiverAuthenticationControllerDelegate,
                                 public KXACitrixSessionDelegate,
                                 public F2PasswordEntryDelegate,
                                 public platform::ui::AlertViewDelegate {
public:
    static constexpr long kWifiAlertTag = 800;
    static constexpr double kLaunchDelayAfterPassword = 1.5;
    static constexpr double kSwitchRetryDelay = 0.5;
    // The host of the terminal web pages, whose cookies go at the end of a session.
    static constexpr const char* kTerminalWebHostKey = "TerminalWebHost";

    static std::shared_ptr<F2CitrixLaunchController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2CitrixLaunchController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2CitrixLaunchController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Re-arms the launch for the next appearance.
    void launchCitrix();
    void actualLaunchCitrix();

    bool canLaunch() const { return m_canLaunch; }
    bool isTearingDown() const { return m_isTearingDown; }
    const std::shared_ptr<KXACitrixSession>& citrixSession() const { return m_citrixSession; }
    const std::shared_ptr<F2ReceiverAuthenticationController>& citrixAuthController() const { return m_citrixAuthController; }
    const std::shared_ptr<F2ReceiverAuthenticationControllerOld>& citrixAuthControllerOld() const { return m_citrixAuthControllerOld; }

    // F2ReceiverAuthenticationControllerDelegate
    void launchSession(const std::shared_ptr<KXACitrixSession>& session) override;
    void citrixAuthenticationCancelled() override;
    void citrixAuthenticationSwitchToOld() override;
    // KXACitrixSessionDelegate
    void sessionDidEnd(KXACitrixSession& session, const std::optional<std::string>& errorMessage) override;
    // F2PasswordEntryDelegate
    void passwordEntered(const std::string& password, CompletionHandler completionHandler) override;
    void passwordEntryCancelled() override;
    // platform::ui::AlertViewDelegate
    void didDismissWithButtonIndex(platform::ui::AlertView& alert, long buttonIndex) override;

private:
    bool m_canLaunch = true;
    bool m_isTearingDown = false;
    std::shared_ptr<KXACitrixSession> m_citrixSession;
    void endLaunch();

    std::shared_ptr<F2ReceiverAuthenticationController> m_citrixAuthController;
    std::shared_ptr<F2ReceiverAuthenticationControllerOld> m_citrixAuthControllerOld;
    std::shared_ptr<F2PasswordEntryViewController> m_passwordViewController;
    std::shared_ptr<platform::ui::AlertView> m_wifiAlert;
};
