#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/NavigationBarDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class AlertView;
class Button;
class Label;
class NavigationBar;
class WebView;
}  // namespace platform::ui
class F2DarkTextField;
class F2MDIDAccessor;
class F2ReceiverAuthenticationControllerDelegate;

// The terminal login over the gateway connection the application already holds: it resumes with
// the user's stored terminal token, else logs in with the password and then a V-Fob code, proving
// the device with its key pair (F2MDIDAccessor). Its result is a session file, from which it makes
// the remote session and hands it to the delegate. Replies come on a background queue and are
// handled on the main thread; neither the token nor the session file is ever logged. Main thread.
class F2ReceiverAuthenticationController : public F2ViewController,
                                           public platform::ui::TextFieldDelegate,
                                           public platform::ui::AlertViewDelegate,
                                           public platform::ui::NavigationBarDelegate,
                                           public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kLayoutName = "F2ReceiverAuthenticationController";
    static constexpr double kWaitForConnectionSeconds = 30;
    // The back button's title on the login bars.
    static constexpr const char* kBackItemTitle = "Home";
    enum State { Idle = 0, WaitingForConnection = 1, Resuming = 2, Password = 3, WaitingForCode = 4 };

    static std::shared_ptr<F2ReceiverAuthenticationController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                      const std::optional<std::string>& password);
    F2ReceiverAuthenticationController(const std::shared_ptr<F2UserContext>& userContext, std::optional<std::string> password);
    ~F2ReceiverAuthenticationController() override;

    void setDelegate(std::weak_ptr<F2ReceiverAuthenticationControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::optional<std::string>& password() const { return m_password; }
    const std::optional<std::string>& authToken() const { return m_authToken; }
    const std::optional<std::string>& mdidChallenge() const { return m_mdidChallenge; }
    bool tokenMode() const { return m_tokenMode; }
    int state() const { return m_state; }
    F2MDIDAccessor& mdidAccessor() { return *m_mdidAccessor; }

    // Gives an empty login bar its items: "Log In" above the item whose back button cancels.
    static void showLoginItem(platform::ui::NavigationBar& bar);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void transportRunningStateDidStart() override;

    void firstStep();
    void authenticateWithVfob();
    // Whether the code field holds a code of the mode's length (6 in token mode, else 4).
    bool hasValidToken() const;
    void textFieldVFobValueChanged();
    void waitingForConnectionTimerExpired();

    // Replies (main thread).
    void handlePasswordResponse(const platform::Data& reply);
    void handleSessionResponse(const platform::Data& reply, const std::string& expectedKey);
    void handleTransportError(int code);

    void showStatusMessage(const std::string& text);
    void hideStatusMessage();
    void showErrorWithTitle(const std::string& title, const std::string& message);
    // The flashing page failed to load (a cancelled or interrupted load is no failure).
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;
    const std::shared_ptr<platform::ui::AlertView>& statusMessageView() const { return m_statusMessageView; }

    // platform::ui::TextFieldDelegate
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) override;
    bool shouldReturn(platform::ui::TextField& textField) override;
    // platform::ui::AlertViewDelegate
    void didDismissWithButtonIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    // platform::ui::NavigationBarDelegate
    bool shouldPopItem(platform::ui::NavigationBar& bar, platform::ui::NavigationItem& item) override;

    std::shared_ptr<platform::ui::NavigationBar> navBar;
    std::shared_ptr<platform::ui::WebView> webView;
    std::shared_ptr<platform::ui::View> vfobPromptView;
    std::shared_ptr<platform::ui::Label> vfobPromptLabel;
    std::shared_ptr<F2DarkTextField> textField;
    std::shared_ptr<platform::ui::Button> loginButton;

private:
    void attemptResume();
    void attemptPassword();
    // Sends one login request; the reply goes to `handler` on the main thread.
    using ReplyHandler = void (*)(F2ReceiverAuthenticationController& self, const platform::Data& reply);
    void send(const platform::Value& body, ReplyHandler handler);
    // The reply's "error" when it has one (handled here): true when the caller stops.
    bool handleErrorReply(const platform::Value& reply);
    void cancelLogin();
    void stopTimer();

    std::weak_ptr<F2ReceiverAuthenticationControllerDelegate> m_delegate;
    std::optional<std::string> m_password;
    std::optional<std::string> m_authToken;
    std::optional<std::string> m_mdidChallenge;
    bool m_tokenMode = false;
    int m_state = Idle;
    std::shared_ptr<platform::Timer> m_waitingTimer;
    std::unique_ptr<F2MDIDAccessor> m_mdidAccessor;
    std::shared_ptr<platform::ui::AlertView> m_statusMessageView;
    std::shared_ptr<platform::ui::AlertView> m_errorAlert;
};
