#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "src/startup/screens/F2LoginVFobHelpViewControllerDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
class View;
}  // namespace platform::ui
class F2DarkTextField;
class F2LoginViewControllerDelegate;
class F2ModalLoadingView;

// The sign-in form: user name, password and, in V-Fob mode, the V-Fob code with its help. It
// normalises what is typed, enables "Log In" when every visible field holds text and hands the
// values to its delegate (the login run level), which calls back `authenticationSucceeded` or
// `authenticationFailed`. It talks to no server and stores nothing; typed secrets are emptied
// from the fields once a login is answered. Views come from the framework bundle's layout
// "F2LoginViewController"; the root view is a scroll view whose content is `contentView`.
// Main thread only.
//
// Modes: V-Fob mode (no session secret stored) shows the V-Fob field and help and hides Reset;
// password mode hides the V-Fob field and shows Reset beside "Log In".
//
// "Send Diagnostics Log" asks the delegate, which opens the crash-log mail over this screen; the
// screen is that composer's delegate and dismisses it when the person sends or cancels.
class F2LoginViewController : public platform::ui::ViewController,
                              public platform::ui::TextFieldDelegate,
                              public F2LoginVFobHelpViewControllerDelegate,
                              public platform::ui::MailComposeViewControllerDelegate,
                              public KXKeyboardEventCallbacks {
public:
    // Pushes the customer-support screen for "Assistance"; the composition root fills it. Until
    // then the button does nothing.
    using AssistancePusher = std::function<void(F2LoginViewController& login)>;
    static void setAssistancePusher(AssistancePusher pusher);

    static constexpr const char* kLayoutName = "F2LoginViewController";
    // The error user-info key of a failure that asks for the V-Fob code.
    static constexpr const char* kVFobRequiredKey = "vFobRequired";
    static constexpr const char* kAuthenticatingText = "Authenticating...";
    static constexpr double kLoadingOverlayAlpha = 0.85;
    // Deployment.plist key of the "More Apps from Kestrolan" page.
    static constexpr const char* kMoreAppsURLKey = "MoreAppsURL";
    static constexpr double kPadContainerWidth = 500;

    // V-Fob mode, no remembered user.
    static std::shared_ptr<F2LoginViewController> create();
    // A remembered user; V-Fob mode exactly when no session secret is stored.
    static std::shared_ptr<F2LoginViewController> create(const std::string& username, bool hasSharedSecret);
    F2LoginViewController();
    ~F2LoginViewController() override;

    std::shared_ptr<F2LoginViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2LoginViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // For a screen already shown: takes a changed remembered user and secret flag.
    void updateUsername(const std::optional<std::string>& username, bool hasSharedSecret);
    void setVfobIsRequired(bool required, bool animated);
    bool vfobIsRequired() const { return m_vfobIsRequired; }
    void authenticationSucceeded();
    void authenticationFailed(const platform::Error& error);
    // Reported when the screen next appears.
    void setLastAuthError(std::optional<platform::Error> error) { m_lastAuthError = std::move(error); }
    const std::optional<platform::Error>& lastAuthError() const { return m_lastAuthError; }

    // Actions.
    void loginButtonPressed();
    void logoutAndWipe();
    void assistanceButtonPressed();
    void moreAppsButtonPressed();
    void vfobHelpPressed();
    void closeVFobHelp();
    void closeVFobHelpWithCompletion(std::function<void()> completion);
    void sendDiagnosticsLogAction();
    void inputClearButtonPressed();
    void textFieldDidChange(platform::ui::TextField& field);
    void checkForChangingUser();
    // F2LoginVFobHelpViewControllerDelegate
    void vfobHelpSendDiagnosticsSelected() override;
    // platform::ui::MailComposeViewControllerDelegate: the crash-log mail is done with.
    void mailComposeControllerDidFinish(platform::ui::MailComposeViewController& controller,
                                        platform::ui::MailComposeResult result,
                                        const std::optional<std::string>& error) override;

    // KXKeyboardEventCallbacks: the scroll view's insets follow the keyboard, from the status
    // bar's.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;
    void subscribeToNotifications();
    void unsubscribeFromNotifications();

    // Focus.
    std::shared_ptr<F2DarkTextField> firstEmptyTextField() const;
    void determineFirstResponder();
    std::shared_ptr<F2DarkTextField> whoIsFirstResponder() const;

    void showLoadingWithText(const std::string& text, bool animated);
    void hideLoadingAnimated(bool animated, bool determineFirstResponder);
    bool isLoadingShown() const;
    void adjustForRotationToOrientation(platform::ui::InterfaceOrientation orientation, bool animate, double duration);

    // View life cycle.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // platform::ui::TextFieldDelegate
    void didBeginEditing(platform::ui::TextField& textField) override;
    void didEndEditing(platform::ui::TextField& textField) override;
    bool shouldReturn(platform::ui::TextField& textField) override;

    const std::optional<std::string>& username() const { return m_username; }
    bool hasSharedSecret() const { return m_hasSharedSecret; }

    // Outlets of the layout and the views made in code.
    std::shared_ptr<F2DarkTextField> usernameTextField;
    std::shared_ptr<F2DarkTextField> passwordTextField;
    std::shared_ptr<F2DarkTextField> vfobTextField;
    std::shared_ptr<platform::ui::Button> vfobHelpButton;
    std::shared_ptr<platform::ui::Button> vfobHelpLabel;
    std::shared_ptr<platform::ui::Button> sendDiagnosticLogButton;
    std::shared_ptr<platform::ui::Label> versionLabel;
    std::shared_ptr<platform::ui::View> contentView;
    std::shared_ptr<platform::ui::View> loginContainer;
    std::shared_ptr<platform::ui::ImageView> logoView;
    std::shared_ptr<platform::ui::Button> loginButton;
    std::shared_ptr<platform::ui::Button> logoutButton;
    std::shared_ptr<platform::ui::Button> assistanceButton;
    std::shared_ptr<platform::ui::Button> moreAppsButton;
    std::shared_ptr<platform::ui::Button> inputClearButton;
    std::shared_ptr<F2ModalLoadingView> loadingView;

private:
    void startLogin(const std::string& username, const std::string& password, const std::optional<std::string>& vfob);
    void updateClearButtonVisibilityForTextField(platform::ui::TextField& field);
    void showInputClearButtonForTextField(F2DarkTextField& field);
    void hideInputClearButton();
    void updateLoginButtonEnabledState();
    std::shared_ptr<platform::ui::Button> createMagicBlueButtonWithText(const std::string& text, std::function<void()> action,
                                                                        double left, double top);
    // The scroll view's insets: room for the status bar from version 7 on.
    static platform::ui::EdgeInsets edgeInsetsForStatusBarOffset();
    std::shared_ptr<F2DarkTextField> fieldFor(const platform::ui::TextField& field) const;
    std::function<void()> action(void (F2LoginViewController::*method)());
    bool isPad() const;

    std::weak_ptr<F2LoginViewControllerDelegate> m_delegate;
    std::optional<platform::Error> m_lastAuthError;
    std::optional<std::string> m_username;
    bool m_hasSharedSecret = false;
    bool m_vfobIsRequired = true;
    std::shared_ptr<platform::ui::ViewController> m_vfobHelpNavigation;
};
