/*
 * Runs the lock screen from layout to unlock or log-off. viewDidLoad binds the layout's outlets
 * and builds the two buttons in code, and the text-field callbacks then keep those buttons in step
 * with the typed text. The button and the Return key both lead to logIn, which takes the password
 * out of the field, consults the guess counter, asks the delegate, and ends in the loading
 * overlay, an alert or a limit report. The delegate is held weakly, so each use locks it first and
 * does nothing more when it is gone.
 */
#include "src/startup/screens/F2LockViewController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"
#include "src/startup/screens/F2LockViewControllerDelegate.h"
#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

// Counts UTF-16 units in UTF-8 text, to compare with the length of an edit range. Continuation
// bytes add nothing, and a lead byte from 0xF0 up starts a character that needs a surrogate pair.
// "aé😀" is 1 + 1 + 2 = 4 units, from 7 bytes.
std::size_t lockUtf16Length(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The overwrite has to come before clear(), which leaves no length to fill.
void lockWipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

}  // namespace

std::shared_ptr<F2LockViewController> F2LockViewController::create(const std::string& username) {
    return std::make_shared<F2LockViewController>(username);
}

F2LockViewController::F2LockViewController(std::string username) : m_username(std::move(username)) {}

F2LockViewController::~F2LockViewController() = default;

void F2LockViewController::loadView() {
    // Comes before the layout is loaded: viewDidLoad throws unless passwordField comes out as an
    // F2DarkTextField.
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    if (!bundle) throw std::runtime_error("F2LockViewController: no framework bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2LockViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    containerView = outlet("containerView");
    usernameLabel = outletAs<ui::Label>("usernameLabel");
    passwordField = outletAs<F2DarkTextField>("passwordField");
    versionLabel = outletAs<ui::Label>("versionLabel");
    logoView = outletAs<ui::ImageView>("logoView");
    if (!containerView || !usernameLabel || !passwordField || !versionLabel || !logoView)
        throw std::runtime_error("F2LockViewController: layout lacks an outlet");

    if (auto bundle = R2Ezo::bundle()) logoView->setImage(bundle->imageNamed("kx_everplace_logo.png"));
    if (F2DeviceSystemMajorVersion() >= 7) {
        // The status bar lies over the top 20 points.
        ui::Rect container = containerView->frame();
        container.origin.y = 20;
        containerView->setFrame(container);
    }

    F2LoginControls::configureForLogin(*passwordField);
    passwordField->setReturnKeyType(ui::ReturnKeyType::Go);
    passwordField->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(sharedAs<F2LockViewController>()));

    if (auto font = UIFontF2Theme::F2avenirBlack(usernameLabel->font().size + 2)) usernameLabel->setFont(*font);
    usernameLabel->setText(m_username);
    versionLabel->setText(F2Utils::appVersionFromBundle());

    // The controller owns the buttons, so their handlers hold it weakly; a strong capture would
    // keep both alive in a cycle.
    std::weak_ptr<F2LockViewController> weakSelf = sharedAs<F2LockViewController>();
    auto action = [weakSelf](void (F2LockViewController::*method)()) {
        return [weakSelf, method] {
            if (auto self = weakSelf.lock()) (self.get()->*method)();
        };
    };
    inputClearButton = UIButtonLoginCustomizations::createInputClearButtonWithTarget(action(&F2LockViewController::inputClearButtonPressed));

    // Both buttons are placed from the field's frame: log-out right-aligned 20 points below it,
    // Unlock filling the rest of that row. With a field at (20, 100) sized 280 x 40 and a log-out
    // button 100 wide, log-out goes to (200, 160) and Unlock to (20, 160) with width 180.
    ui::Rect field = passwordField->frame();
    logOutButton = F2LoginControls::createLogoutAndWipeButtonWithTarget(action(&F2LockViewController::logOut));
    logOutButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin);
    ui::Rect reset = logOutButton->frame();
    reset.origin = {field.x() + field.width() - reset.width(), field.y() + field.height() + 20};
    logOutButton->setFrame(reset);

    logInButton = F2LoginControls::createSmoothBlueLoginButtonWithTarget(action(&F2LockViewController::logIn), "Unlock");
    // The field starts empty, and Unlock is enabled only while there is text.
    logInButton->setEnabled(false);
    logInButton->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleWidth |
                                     ui::AutoresizingMask::FlexibleRightMargin);
    ui::Rect unlock = logInButton->frame();
    unlock.origin = {field.x(), reset.y()};
    unlock.size.width = reset.x() - field.x();
    logInButton->setFrame(unlock);

    containerView->addSubview(logInButton);
    containerView->addSubview(logOutButton);
    loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    // The overlay may be null; every later use checks for that, and unlocking works without it.
    if (loadingView) loadingView->setLoadingAlpha(1.0);
    containerView->setNeedsLayout();

    view()->setAccessibilityIdentifier("kxat.screen.LoginLocked");
    usernameLabel->setAccessibilityIdentifier("Username");
    passwordField->setAccessibilityLabel("Password");
    versionLabel->setAccessibilityIdentifier("Version");
}

void F2LockViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    passwordField->becomeFirstResponder();
}

platform::InterfaceOrientationMask F2LockViewController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                                : platform::InterfaceOrientationMask::Portrait;
}

// Sets Unlock only and leaves the log-out button as it is. The null checks let it run before the
// view has loaded.
bool F2LockViewController::validateInput() {
    bool valid = passwordField && !passwordField->text().empty();
    if (logInButton) logInButton->setEnabled(valid);
    return valid;
}

// Takes the text to go by as an argument because shouldChangeCharacters calls it before the field
// has changed. Unlock and log-out are enabled in opposition: text allows the first, an empty field
// the second. The buttons must exist already.
void F2LockViewController::setControlsForText(const std::string& text) {
    if (text.empty()) {
        hideInputClearButton();
    } else {
        showInputClearButton();
    }
    logInButton->setEnabled(!text.empty());
    logOutButton->setEnabled(text.empty());
}

// Every path empties the field and overwrites the local password copy before any alert, overlay or
// limit report. Without a delegate the attempt ends there and is not counted.
void F2LockViewController::logIn() {
    if (!m_guessLimit) m_guessLimit = std::make_shared<F2PasswordGuessLimit>();
    auto delegate = m_delegate.lock();
    std::string password = passwordField->text();
    passwordField->setText({});
    setControlsForText({});
    if (!delegate) {
        lockWipe(password);
        return;
    }
    // Once the guesses are used up the stored hash is not asked again, even after a restart.
    if (m_guessLimit->limitReached(m_username)) {
        lockWipe(password);
        delegate->passwordGuessLimitReached(m_username);
        return;
    }
    bool matched = delegate->unlockWithUsername(usernameLabel->text(), password);
    lockWipe(password);
    if (matched) {
        // Clears the count, so wrong tries before this unlock do not add to later ones.
        m_guessLimit->reset(m_username);
        // The overlay stays up after this returns; hideLoadingAnimated takes it down.
        showLoadingWithText(kUnlockingText, true);
        return;
    }
    // The failure that reaches the limit goes to the delegate instead of showing the alert below.
    if (m_guessLimit->recordFailure(m_username)) {
        delegate->passwordGuessLimitReached(m_username);
        return;
    }
    auto alert = F2AlertView::alertViewWithTitle("Incorrect password", "Your password did not match. Please try again.");
    alert->addButtonWithTitle("OK", {});
    alert->show();
}

// Nothing is logged off until the alert is confirmed. Cancel puts the focus back in the password
// field.
void F2LockViewController::logOut() {
    passwordField->resignFirstResponder();
    auto alert = F2AlertView::alertViewWithTitle(
        "Log Off", "This will log off " + usernameLabel->text() + " and delete their data. Do you want to log off?");
    std::weak_ptr<F2LockViewController> weakSelf = sharedAs<F2LockViewController>();
    alert->addButtonWithTitle("Cancel", [weakSelf] {
        if (auto self = weakSelf.lock()) self->passwordField->becomeFirstResponder();
    });
    alert->addButtonWithTitle("Log Off", [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->m_delegate.lock()) delegate->logoffAndWipeData();
    });
    alert->show();
}

void F2LockViewController::inputClearButtonPressed() {
    // Read before hideInputClearButton detaches the button, after which its superview no longer
    // tells which field to empty.
    auto field = inputClearButton ? inputClearButton->superview() : nullptr;
    if (auto text = std::dynamic_pointer_cast<ui::TextField>(field)) text->setText({});
    hideInputClearButton();
    validateInput();
    // validateInput does not touch log-out, so it is enabled again here.
    if (field && field == passwordField) logOutButton->setEnabled(true);
}

void F2LockViewController::showInputClearButton() {
    // Runs on each edit that leaves text; the superview test avoids adding the button again.
    if (inputClearButton && inputClearButton->superview() != passwordField) F2LoginControls::addClearButton(*passwordField, inputClearButton);
}

void F2LockViewController::hideInputClearButton() {
    if (inputClearButton) inputClearButton->removeFromSuperview();
}

void F2LockViewController::showLoadingWithText(const std::string& text, bool animated) {
    passwordField->resignFirstResponder();
    if (loadingView) loadingView->showLoadingInView(view(), text, kLoadingOverlayAlpha, animated, {});
}

void F2LockViewController::hideLoadingAnimated(bool animated) {
    if (loadingView) loadingView->hideLoadingAnimated(animated);
}

bool F2LockViewController::isLoadingShown() const {
    return loadingView && loadingView->superview() && loadingView->active();
}

// Works out whether the field will hold text after the edit, which has not been applied yet.
// Deleting 1 of 3 units leaves text (1 < 3); deleting all 3 with no replacement leaves none, so
// Unlock goes off and log-out on. The edit itself is always allowed.
bool F2LockViewController::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range, const std::string& replacement) {
    std::size_t length = lockUtf16Length(textField.text());
    std::size_t removed = std::min(range.length, length);
    // Only emptiness matters for the controls.
    setControlsForText(!replacement.empty() || removed < length ? std::string("x") : std::string());
    return true;
}

void F2LockViewController::didBeginEditing(ui::TextField& textField) {
    if (!textField.text().empty()) showInputClearButton();
}

// The clear button is shown only during editing; didBeginEditing brings it back if text remains.
bool F2LockViewController::shouldEndEditing(ui::TextField&) {
    hideInputClearButton();
    validateInput();
    return true;
}

// An empty field submits nothing, so Return cannot use up a guess.
bool F2LockViewController::shouldReturn(ui::TextField&) {
    if (!validateInput()) return true;
    logIn();
    return false;
}
