#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"
#include "src/settings/Authentication/F2PasswordEntryScreen.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace platform::ui {
class Button;
class Label;
class ScrollView;
}  // namespace platform::ui
class F2DarkTextField;
class F2ModalLoadingView;
class F2PasswordEntryDelegate;

// The small modal screen on which a signed-in user types the login password again: to take
// market data back from the desktop, to unlock a function locked for inactivity, to confirm a
// remote session. It knows nothing of what the password is for: OK hands the text to the delegate
// and shows "Authenticating..." until the delegate's verdict; success closes the screen, failure
// empties the field and shows the delegate's message. The password is never logged or kept: the
// field is emptied as soon as the verdict comes. Its views come from the framework bundle's
// layout "F2PasswordEntryViewController". Main thread only.
class F2PasswordEntryViewController : public platform::ui::ViewController,
                                      public platform::ui::TextFieldDelegate,
                                      public KXKeyboardEventCallbacks,
                                      public F2PasswordEntryScreen {
public:
    static constexpr const char* kLayoutName = "F2PasswordEntryViewController";
    static constexpr const char* kLoadingText = "Authenticating...";
    static constexpr double kLoadingOverlayAlpha = 0.85;

    // A title and a prompt, each none (or empty) to keep the layout's own text.
    static std::shared_ptr<F2PasswordEntryViewController> create(const std::optional<std::string>& title,
                                                                 const std::optional<std::string>& promptMessage);
    // Fills F2PasswordEntryScreenFactory with a maker of this screen, so that the lock managers
    // can ask for one.
    static void installScreenMaker();

    F2PasswordEntryViewController();
    ~F2PasswordEntryViewController() override;

    // F2PasswordEntryScreen
    void setDelegate(const std::weak_ptr<F2PasswordEntryDelegate>& delegate) override { m_delegate = delegate; }
    void dismiss(bool animated) override;
    std::shared_ptr<F2PasswordEntryDelegate> delegate() const { return m_delegate.lock(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Button actions.
    void okButtonPressed();
    void cancelButtonPressed();
    void inputClearButtonPressed();
    // KXKeyboardEventCallbacks, while the screen shows (phone: keep the buttons above the keyboard).
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    // platform::ui::TextFieldDelegate
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range, const std::string& replacement) override;
    void didBeginEditing(platform::ui::TextField& textField) override;
    bool shouldEndEditing(platform::ui::TextField& textField) override;
    bool shouldReturn(platform::ui::TextField& textField) override;

    // OK enabled exactly when the field holds text; returns that.
    bool validateInput();

    const std::optional<std::string>& promptMessage() const { return m_promptMessage; }
    bool isAuthenticating() const { return m_authenticating; }

    // The views (from the layout or built in viewDidLoad).
    std::shared_ptr<platform::ui::View> containerView;
    std::shared_ptr<F2DarkTextField> passwordField;
    std::shared_ptr<platform::ui::Button> okButton;
    std::shared_ptr<platform::ui::Button> cancelButton;
    std::shared_ptr<platform::ui::Button> inputClearButton;
    std::shared_ptr<platform::ui::Label> reclaimLabel;
    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<F2ModalLoadingView> loadingView;
    std::shared_ptr<platform::ui::ScrollView> scrollView;  // phone only

private:
    void showLoadingWithText(const std::string& text, bool animated);
    void hideLoadingAnimated(bool animated, bool determineFirstResponder);
    void showInputClearButtonForTextField(bool hasText);
    void hideInputClearButton();
    void resizeViewForKeyboard(const platform::Notification* notification, bool willShow);
    void passwordVerdict(bool success, const std::optional<std::string>& message);
    // Tablet always; phone only in portrait (in landscape the keyboard would hide the screen).
    bool shouldFocusField() const;
    bool isPad() const;
    void layoutForPad(double width);
    void layoutForPhone(double width, double height);

    std::optional<std::string> m_promptMessage;
    std::weak_ptr<F2PasswordEntryDelegate> m_delegate;
    bool m_authenticating = false;
    bool m_focusWhenShown = false;
};
