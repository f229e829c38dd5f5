#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform::ui
class F2DarkTextField;
class F2LockViewControllerDelegate;
class F2ModalLoadingView;
class F2PasswordGuessLimit;

// Locks a running session after a long time without authentication: the remembered user's name,
// a password field, "Unlock" and Reset. The typed password goes to the delegate (the lock run
// level), which answers at once whether it matches the stored hash; the screen empties the field
// either way. Wrong passwords are counted per user (F2PasswordGuessLimit); at the limit the
// delegate is told instead of being asked again. Views come from the framework bundle's layout
// "F2LockViewController". Main thread.
class F2LockViewController : public platform::ui::ViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kLayoutName = "F2LockViewController";
    static constexpr const char* kUnlockingText = "Unlocking...";
    static constexpr double kLoadingOverlayAlpha = 0.85;

    static std::shared_ptr<F2LockViewController> create(const std::string& username);
    explicit F2LockViewController(std::string username);
    ~F2LockViewController() override;

    std::shared_ptr<F2LockViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2LockViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::string& username() const { return m_username; }
    // The counter of wrong passwords (the process keychain's unless set).
    void setGuessLimit(std::shared_ptr<F2PasswordGuessLimit> limit) { m_guessLimit = std::move(limit); }

    // "Unlock" enabled exactly when the field holds text; returns that.
    bool validateInput();
    void logIn();
    void logOut();
    void inputClearButtonPressed();
    void showLoadingWithText(const std::string& text, bool animated);
    void hideLoadingAnimated(bool animated);
    bool isLoadingShown() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // platform::ui::TextFieldDelegate
    bool shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                const std::string& replacement) override;
    void didBeginEditing(platform::ui::TextField& textField) override;
    bool shouldEndEditing(platform::ui::TextField& textField) override;
    bool shouldReturn(platform::ui::TextField& textField) override;

    std::shared_ptr<platform::ui::View> containerView;
    std::shared_ptr<platform::ui::Label> usernameLabel;
    std::shared_ptr<F2DarkTextField> passwordField;
    std::shared_ptr<platform::ui::Label> versionLabel;
    std::shared_ptr<platform::ui::ImageView> logoView;
    std::shared_ptr<platform::ui::Button> inputClearButton;
    std::shared_ptr<platform::ui::Button> logInButton;
    std::shared_ptr<platform::ui::Button> logOutButton;
    std::shared_ptr<F2ModalLoadingView> loadingView;

private:
    void setControlsForText(const std::string& text);
    void showInputClearButton();
    void hideInputClearButton();

    std::weak_ptr<F2LockViewControllerDelegate> m_delegate;
    std::string m_username;
    std::shared_ptr<F2PasswordGuessLimit> m_guessLimit;
};
