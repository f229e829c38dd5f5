/*
 * Runs the login screen: it builds the controls around a loaded layout, normalises what is typed,
 * and passes credentials to a weakly held delegate that does the actual login. One flag,
 * m_vfobIsRequired, decides whether the token field or the Reset button is shown, and the hidden
 * state of that field then steers focus, the login button and what is submitted. The flag and the
 * remembered user may be set before the view loads; viewDidLoad and viewWillAppear apply them.
 * Results come back through authenticationSucceeded and authenticationFailed. Callbacks hold the
 * controller weakly, so it must be owned by a shared_ptr.
 */
#include "src/startup/screens/F2LoginViewController.h"

#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Url.h"
#include "platform/text/Strings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/settings/ui/Authentication/UI/F2AuthUtil.h"
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/startup/screens/F2LoginVFobHelpViewController.h"
#include "src/startup/screens/F2LoginViewControllerDelegate.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/uihelpers/Gestures/F2InputForwardingView.h"

namespace ui = platform::ui;

namespace {

// Decodes one UTF-8 code point at `i` (advancing it); U+FFFD for a malformed byte.
char32_t decode(const std::string& text, std::size_t& i) {
    // The caller must keep `i` below the text's size, since this byte is read unchecked.
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
    // continuation byte in lead position gives -1. For "ö" (C3 B6), C3 >> 5 is 6, so one byte
    // follows.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text. Just one byte is skipped, so
    // decoding resumes at the next one and the caller's loop moves on in every case.
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte, then adds six from each following byte: for C3 B6,
    // 03 shifted by six and joined with 36 gives F6, which is "ö".
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += extra + 1;
    return code;
}

// Trims the characters outside `set` from both ends of UTF-8 text.
std::string trimOutside(const std::string& text, F2AuthUtil::CharacterSet set) {
    // `begin` is the offset of the first accepted character and `end` the offset just past the
    // last. Characters between them stay even if the set rejects them: with spaces rejected, " ann
    // b " gives begin 1 and end 6, so "ann b" remains.
    std::size_t begin = std::string::npos, end = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t start = i;
        if (set(decode(text, i))) {
            if (begin == std::string::npos) begin = start;
            end = i;
        }
    }
    // With no accepted character at all, `begin` was never set and the result is empty.
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

// User names are compared upper-cased, whatever their script: "jörg" is "JÖRG".
std::string upper(const std::string& text) { return platform::text::toUpper(text); }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A missing file, an unreadable one and an absent key all give the empty string, so callers need a
// single check.
std::string deploymentString(const char* key) {
    const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
    if (!path) return {};
    const auto settings = platform::PropertyList::tryReadFile(*path);
    if (!settings) return {};
    const auto* value = settings->find(key);
    return value ? value->stringValue() : std::string();
}

// Hidden flag and alpha move together. The animated mode change fades alpha, so a view that was
// merely unhidden could still be fully transparent.
void setShown(const std::shared_ptr<ui::View>& view, bool shown) {
    if (!view) return;
    view->setHidden(!shown);
    view->setAlpha(shown ? 1 : 0);
}

}  // namespace

// With no known user there is no shared secret either, so the token is asked for. The view isn't
// loaded yet; the call just records the flag.
std::shared_ptr<F2LoginViewController> F2LoginViewController::create() {
    auto controller = std::make_shared<F2LoginViewController>();
    controller->setVfobIsRequired(true, false);
    return controller;
}

// A shared secret takes the place of the token: when one exists, the token field starts out
// hidden.
std::shared_ptr<F2LoginViewController> F2LoginViewController::create(const std::string& username, bool hasSharedSecret) {
    auto controller = std::make_shared<F2LoginViewController>();
    controller->m_username = username;
    controller->m_hasSharedSecret = hasSharedSecret;
    controller->setVfobIsRequired(!hasSharedSecret, false);
    return controller;
}

F2LoginViewController::F2LoginViewController() = default;

F2LoginViewController::~F2LoginViewController() = default;

bool F2LoginViewController::isPad() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad;
}

// Wraps a method for use as a button callback. The controller owns the buttons and the buttons own
// their callbacks, so a strong reference here would form a cycle and keep the screen alive for
// ever.
std::function<void()> F2LoginViewController::action(void (F2LoginViewController::*method)()) {
    std::weak_ptr<F2LoginViewController> weakSelf = sharedAs<F2LoginViewController>();
    return [weakSelf, method] {
        if (auto self = weakSelf.lock()) (self.get()->*method)();
    };
}

void F2LoginViewController::loadView() {
    // The layout classes are registered before the layout is loaded. A missing bundle ends the
    // load with an exception, because nothing after this works without the outlets.
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    if (!bundle) throw std::runtime_error("F2LoginViewController: no framework bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2LoginViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    usernameTextField = outletAs<F2DarkTextField>("usernameTextField");
    passwordTextField = outletAs<F2DarkTextField>("passwordTextField");
    vfobTextField = outletAs<F2DarkTextField>("vfobTextField");
    vfobHelpButton = outletAs<ui::Button>("vfobHelpButton");
    vfobHelpLabel = outletAs<ui::Button>("vfobHelpLabel");
    sendDiagnosticLogButton = outletAs<ui::Button>("sendDiagnosticLogButton");
    versionLabel = outletAs<ui::Label>("versionLabel");
    contentView = outlet("contentView");
    loginContainer = outlet("loginContainer");
    logoView = outletAs<ui::ImageView>("logoView");
    // Checked once, here, so that the rest of the class can use the outlets without null tests
    // after loading.
    if (!usernameTextField || !passwordTextField || !vfobTextField || !vfobHelpButton || !vfobHelpLabel || !sendDiagnosticLogButton ||
        !versionLabel || !contentView || !loginContainer || !logoView)
        throw std::runtime_error("F2LoginViewController: layout lacks an outlet");

    auto self = sharedAs<F2LoginViewController>();
    std::weak_ptr<F2LoginViewController> weakSelf = self;
    auto fieldDelegate = std::static_pointer_cast<ui::TextFieldDelegate>(self);
    for (const auto& field : {usernameTextField, passwordTextField, vfobTextField}) {
        F2LoginControls::configureForLogin(*field);
        field->setDelegate(fieldDelegate);
        // The three fields share this handler; textFieldDidChange tells them apart by address.
        field->addAction(ui::ControlEvents::EditingChanged, [weakSelf](ui::Control& sender, const ui::Event*) {
            auto strong = weakSelf.lock();
            if (auto text = dynamic_cast<ui::TextField*>(&sender); strong && text) strong->textFieldDidChange(*text);
        });
    }
    // The password field's return key is missing here because it depends on the mode;
    // setVfobIsRequired sets it.
    usernameTextField->setReturnKeyType(ui::ReturnKeyType::Next);
    vfobTextField->setReturnKeyType(ui::ReturnKeyType::Go);
    vfobTextField->setKeyboardType(ui::KeyboardType::NumberPad);
    if (auto bundle = R2Ezo::bundle()) {
        vfobHelpButton->setImage(bundle->imageNamed("login_help_btn.png"));
        logoView->setImage(bundle->imageNamed("kx_everplace_logo.png"));
    }
    // Both help controls get the same action, though just one of them stays on the screen: the
    // text link on the pad, the image button on the phone.
    auto help = action(&F2LoginViewController::vfobHelpPressed);
    vfobHelpButton->addAction(ui::ControlEvents::TouchUpInside, [help](ui::Control&, const ui::Event*) { help(); });
    vfobHelpLabel->addAction(ui::ControlEvents::TouchUpInside, [help](ui::Control&, const ui::Event*) { help(); });
    auto diagnostics = action(&F2LoginViewController::sendDiagnosticsLogAction);
    sendDiagnosticLogButton->addAction(ui::ControlEvents::TouchUpInside, [diagnostics](ui::Control&, const ui::Event*) { diagnostics(); });

    if (isPad()) {
        // The pad's block is wider than the phone's: the fields and the links grow with it.
        const double extra = kPadContainerWidth - loginContainer->frame().width();
        // The container grows around its centre. If `extra` is 60, it moves 30 to the left, the
        // fields and the diagnostics link widen by 60, and the logo keeps its size and moves 30 to
        // the right.
        ui::Rect container = loginContainer->frame();
        container.size.width = kPadContainerWidth;
        container.origin.x -= extra / 2;
        loginContainer->setFrame(container);
        for (const auto& grown : std::vector<std::shared_ptr<ui::View>>{usernameTextField, passwordTextField, vfobTextField,
                                                                         sendDiagnosticLogButton, versionLabel, logoView}) {
            ui::Rect frame = grown->frame();
            if (grown == logoView) {
                frame.origin.x += extra / 2;
            } else {
                frame.size.width += extra;
            }
            grown->setFrame(frame);
        }
        ui::Rect link = vfobHelpLabel->frame();
        // The help link keeps its width and moves by the whole `extra`, which holds its distance
        // from the container's right edge.
        link.origin.x += extra;
        vfobHelpLabel->setFrame(link);
        for (const auto& button : {vfobHelpLabel, sendDiagnosticLogButton}) {
            button->setTitleColor(UIColorF2Theme::F2blue());
            if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) button->titleLabel()->setFont(*font);
        }
        // Removed from the screen but still referenced: its width is read below for the login
        // button, and setVfobIsRequired goes on switching it.
        vfobHelpButton->removeFromSuperview();
        // The content fills the pad's screen at any height: the login block stands 152 points down
        // in portrait, and what lay below the layout's height would take no touches.
        contentView->setAutoresizingMask(contentView->autoresizingMask() | ui::AutoresizingMask::FlexibleHeight);
    } else {
        // The phone's help entry is the image button.
        vfobHelpLabel->removeFromSuperview();
    }

    // A single clear button serves all the fields and moves to the one being edited.
    inputClearButton = UIButtonLoginCustomizations::createInputClearButtonWithTarget(action(&F2LoginViewController::inputClearButtonPressed));
    versionLabel->setText(F2Utils::appVersionFromBundle());
    loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    // The loading view may be absent, so each use of it is guarded.
    if (loadingView) loadingView->setLoadingAlpha(1.0);

    ui::Rect user = usernameTextField->frame();
    ui::Rect vfob = vfobTextField->frame();
    loginButton = F2LoginControls::createLoginButtonWithTarget(action(&F2LoginViewController::loginButtonPressed));
    // Stays disabled until textFieldDidChange or another update finds the visible fields filled.
    loginButton->setEnabled(false);
    ui::Rect login = loginButton->frame();
    // On the pad the button follows the token field: a field at 100 with height 31 puts it at 156.
    // On the phone it has a fixed place.
    login.origin = {user.x(), isPad() ? vfob.y() + vfob.height() + 25 : 200};
    // This width is provisional; the setVfobIsRequired call at the end of this method sets it
    // again for the current mode, and moves the Reset button along.
    login.size.width = user.width() - vfobHelpButton->frame().width() - 5;
    loginButton->setFrame(login);
    loginContainer->addSubview(loginButton);

    logoutButton = F2LoginControls::createLogoutAndWipeButtonWithTarget(action(&F2LoginViewController::logoutAndWipe));
    ui::Rect reset = logoutButton->frame();
    reset.origin = {login.x() + login.width(), login.y()};
    logoutButton->setFrame(reset);
    loginContainer->addSubview(logoutButton);

    // The phone stacks the two buttons, one below the other. The pad puts them side by side
    // beneath the login button, the second ending at the fields' right edge; the 230 subtracted
    // there is the width that createMagicBlueButtonWithText gives.
    double assistLeft = 20, assistTop = 252, moreLeft = 20, moreTop = 294;
    if (isPad()) {
        assistTop = moreTop = login.y() + login.height() + 25;
        assistLeft = user.x();
        moreLeft = user.x() + user.width() - 230;
    }
    assistanceButton = createMagicBlueButtonWithText("Assistance", action(&F2LoginViewController::assistanceButtonPressed), assistLeft, assistTop);
    moreAppsButton = createMagicBlueButtonWithText("More Apps from Kestrolan", action(&F2LoginViewController::moreAppsButtonPressed), moreLeft, moreTop);
    loginContainer->addSubview(assistanceButton);
    loginContainer->addSubview(moreAppsButton);

    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view())) {
        scroll->setBackgroundColor(contentView->backgroundColor());
        const ui::EdgeInsets insets = edgeInsetsForStatusBarOffset();
        scroll->setContentInset(insets);
        scroll->setScrollIndicatorInsets(insets);
        if (!isPad()) {
            ui::Rect content = contentView->frame();
            // The content gives up what the top inset takes, so the two together keep the original
            // height: 480 with an inset of 20 leaves 460.
            content.size.height -= insets.top;
            contentView->setFrame(content);
            scroll->setContentSize(content.size);
        }
    }

    // A tap outside the fields puts the keyboard away.
    auto dismissKeyboard = [weakSelf](F2InputForwardingView&, const ui::TouchSet&, const ui::Event*) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto field = self->whoIsFirstResponder()) field->resignFirstResponder();
    };
    // Two catchers are needed, because the login container covers part of the first: one lies
    // behind the container, the other inside it, behind the fields. It is created after the
    // phone's height change above and so gets the final frame.
    auto behindContainer = F2InputForwardingView::create(contentView->frame());
    auto behindFields = F2InputForwardingView::create(loginContainer->bounds());
    for (const auto& forwarding : {behindContainer, behindFields}) {
        forwarding->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        forwarding->setOptions(F2InputForwardingView::Began, 0);
        forwarding->setBlock(F2InputForwardingView::Began, dismissKeyboard);
    }
    contentView->insertSubviewBelow(behindContainer, loginContainer.get());
    // The layout may nest the username field in another view. Then it is no sibling to insert
    // below, and the catcher goes to the very back of the container.
    if (usernameTextField->superview() == loginContainer) {
        loginContainer->insertSubviewBelow(behindFields, usernameTextField.get());
    } else {
        loginContainer->insertSubview(behindFields, 0);
    }

    view()->setAccessibilityIdentifier("kxat.screen.Login");
    usernameTextField->setAccessibilityLabel("Username");
    passwordTextField->setAccessibilityLabel("Password");
    vfobTextField->setAccessibilityLabel("V-Fob token");
    vfobHelpButton->setAccessibilityLabel("V-Fob Help");
    versionLabel->setAccessibilityIdentifier("Version");
    // Applies the flag recorded before loading. It must come after the login and Reset buttons are
    // made, since setVfobIsRequired returns early without a login button and uses both frames.
    setVfobIsRequired(m_vfobIsRequired, false);
}

ui::EdgeInsets F2LoginViewController::edgeInsetsForStatusBarOffset() {
    // From version 7 the status bar lies over the screen's top 20 points.
    return F2DeviceSystemMajorVersion() >= 7 ? ui::EdgeInsets{20, 0, 0, 0} : ui::EdgeInsets{};
}

std::shared_ptr<ui::Button> F2LoginViewController::createMagicBlueButtonWithText(const std::string& text, std::function<void()> pressed,
                                                                                double left, double top) {
    auto button = ui::Button::create(ui::ButtonType::Custom, {left, top, 230, 31});
    // Without the bundle or the image the button still works, just without its background. The 15
    // and 18 points at the left and right ends are kept from stretching.
    if (auto bundle = R2Ezo::bundle()) {
        if (auto image = bundle->imageNamed("login_assist_more_btn_normal.png"))
            button->setBackgroundImage(image->stretchable({0, 15, 0, 18}));
    }
    button->setTitle(text);
    button->setTitleColor(UIColorF2Theme::F2loginMiscButtonText());
    button->setTitleColor(UIColorF2Theme::F2loginMiscButtonTextPressed(), ui::ControlState::Highlighted);
    button->titleLabel()->setFont(ui::Font::boldSystemFont(12));
    button->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
    button->setContentEdgeInsets({0, 14, 0, 0});
    // `pressed` is called without a test, so it must not be empty.
    button->addAction(ui::ControlEvents::TouchUpInside, [pressed](ui::Control&, const ui::Event*) { pressed(); });
    return button;
}

// --- Modes.

void F2LoginViewController::setVfobIsRequired(bool required, bool animated) {
    // Recorded even when there is no view yet; viewDidLoad passes the flag back in once the
    // controls exist.
    m_vfobIsRequired = required;
    if (!isViewLoaded() || !loginButton) return;
    ui::Rect login = loginButton->frame();
    double userWidth = usernameTextField->frame().width();
    // Without a token the login button makes room for Reset: with fields 280 wide and a Reset
    // button 80 wide it shrinks to 200, and Reset starts 200 points after its left edge.
    double width = required ? userWidth : userWidth - logoutButton->frame().width();
    passwordTextField->setReturnKeyType(required ? ui::ReturnKeyType::Next : ui::ReturnKeyType::Go);
    std::vector<std::shared_ptr<ui::View>> vfobViews{vfobTextField, vfobHelpButton, vfobHelpLabel};
    // The Reset button stands right after the login button, whose width changes with the mode:
    // kept there, the two never overlap.
    ui::Rect reset = logoutButton->frame();
    reset.origin.x = login.x() + width;
    if (!animated) {
        for (const auto& v : vfobViews) setShown(v, required);
        setShown(logoutButton, !required);
        login.size.width = width;
        loginButton->setFrame(login);
        logoutButton->setFrame(reset);
        return;
    }
    // Taps are blocked while controls fade, so one that is on its way out can't be pressed; the
    // completion block allows them again.
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>{vfobTextField, vfobHelpButton, logoutButton}) v->setUserInteractionEnabled(false);
    // Views about to fade in are unhidden at alpha 0, as a hidden view would show nothing of the
    // animation. Views about to fade out keep their alpha and stay unhidden until the completion
    // block.
    for (const auto& v : vfobViews) {
        v->setHidden(false);
        if (required) v->setAlpha(0);
    }
    logoutButton->setHidden(false);
    if (required) logoutButton->setAlpha(1);
    std::weak_ptr<F2LoginViewController> weakSelf = sharedAs<F2LoginViewController>();
    // The frames were worked out beforehand and are captured by value, so the animation ends on
    // them whatever happens in between.
    ui::View::animate(
        0.3, 0, ui::ViewAnimationOptions::CurveLinear,
        [weakSelf, vfobViews, required, login, width, reset] {
            auto self = weakSelf.lock();
            if (!self) return;
            for (const auto& v : vfobViews) v->setAlpha(required ? 1 : 0);
            self->logoutButton->setAlpha(required ? 0 : 1);
            ui::Rect frame = login;
            frame.size.width = width;
            self->loginButton->setFrame(frame);
            self->logoutButton->setFrame(reset);
        },
        [weakSelf, vfobViews, required](bool) {
            auto self = weakSelf.lock();
            if (!self) return;
            for (const auto& v : std::vector<std::shared_ptr<ui::View>>{self->vfobTextField, self->vfobHelpButton, self->logoutButton})
                v->setUserInteractionEnabled(true);
            // Fading leaves the views transparent but present. The hidden flag matters beyond
            // looks: firstEmptyTextField and loginButtonPressed read it to decide whether the
            // token counts.
            if (!required) {
                for (const auto& v : vfobViews) v->setHidden(true);
                self->logoutButton->setHidden(false);
            } else {
                self->logoutButton->setHidden(true);
            }
        });
}

void F2LoginViewController::updateUsername(const std::optional<std::string>& username, bool hasSharedSecret) {
    // An empty name is treated like no name. Fields are touched when they exist and the name has
    // really changed, so repeating the same update doesn't overwrite what the user is typing.
    if (username && !username->empty()) {
        if (username != m_username) {
            m_username = username;
            if (usernameTextField) usernameTextField->setText(*username);
        }
    } else if (m_username) {
        m_username.reset();
        if (usernameTextField) usernameTextField->setText({});
    }
    if (hasSharedSecret != m_hasSharedSecret) {
        m_hasSharedSecret = hasSharedSecret;
        // Animated just when there is a loaded view to animate; before that the flag alone is
        // recorded.
        setVfobIsRequired(!hasSharedSecret, isViewLoaded());
    }
}

// --- Appearance.

void F2LoginViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    subscribeToNotifications();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    // A remembered name replaces whatever the field held when the screen comes back, and the mode
    // is brought in line without animation.
    if (m_username) {
        usernameTextField->setText(*m_username);
        setVfobIsRequired(!m_hasSharedSecret, false);
    }
    // The device may have been turned while another screen was showing, so the pad's block is
    // placed afresh.
    adjustForRotationToOrientation(interfaceOrientation(), false, 0);
}

void F2LoginViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    determineFirstResponder();
    // An error stored earlier is shown now that the screen can present an alert.
    // authenticationFailed clears it, so it doesn't come up again on the next appearance.
    if (m_lastAuthError) authenticationFailed(*m_lastAuthError);
}

void F2LoginViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Pairs with viewWillAppear: while another screen is in front, its keyboard must not shift
    // this one's insets.
    unsubscribeFromNotifications();
}

void F2LoginViewController::subscribeToNotifications() {
    unsubscribeFromNotifications();  // one subscription, however often the screen appears
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(sharedAs<F2LoginViewController>()));
}

void F2LoginViewController::unsubscribeFromNotifications() { KXKeyboard::desubscribe(this); }

void F2LoginViewController::keyboardWillShow(const platform::Notification& notification) {
    // The status bar inset is passed along as the base, so the keyboard adjustment doesn't lose
    // the top 20 points.
    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view()))
        KXKeyboard::adjustInsetsOfScrollView(*scroll, edgeInsetsForStatusBarOffset(), notification);
}

void F2LoginViewController::keyboardWillHide(const platform::Notification& notification) {
    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view()))
        KXKeyboard::adjustInsetsOfScrollView(*scroll, edgeInsetsForStatusBarOffset(), notification);
}

void F2LoginViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    adjustForRotationToOrientation(orientation, true, duration);
}

// Moves the pad's login block up in landscape, where there is less height. The phone supports
// portrait alone and is left as it is, and so is a screen without its container.
void F2LoginViewController::adjustForRotationToOrientation(ui::InterfaceOrientation orientation, bool animate, double duration) {
    if (!isPad() || !loginContainer) return;
    ui::Rect frame = loginContainer->frame();
    frame.origin.y = ui::isLandscape(orientation) ? 20 : 152;
    // The animation captures the container itself instead of the controller.
    auto container = loginContainer;
    if (animate) {
        ui::View::animate(duration, [container, frame] { container->setFrame(frame); });
    } else {
        container->setFrame(frame);
    }
}

platform::InterfaceOrientationMask F2LoginViewController::supportedInterfaceOrientations() const {
    return isPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::Portrait;
}

// --- Editing.

std::shared_ptr<F2DarkTextField> F2LoginViewController::fieldFor(const ui::TextField& field) const {
    // Maps the plain reference the toolkit passes back to the owning pointer by comparing
    // addresses; a field that isn't one of the three gives null.
    for (const auto& candidate : {usernameTextField, passwordTextField, vfobTextField})
        if (candidate.get() == &field) return candidate;
    return nullptr;
}

// Names are trimmed and upper-cased, so "ann " becomes "ANN" if the set rejects spaces; tokens are
// just trimmed, and passwords stay exactly as typed. Normalising comes first because it can empty
// the field, which the clear button and the login button must then reflect.
void F2LoginViewController::textFieldDidChange(ui::TextField& field) {
    if (&field == usernameTextField.get()) {
        std::string normal = upper(trimOutside(field.text(), F2AuthUtil::validUsernameCharacterSet()));
        // Text is written back just when it differs, which leaves the field alone during ordinary
        // typing.
        if (normal != field.text()) field.setText(normal);
    } else if (&field == vfobTextField.get()) {
        std::string normal = trimOutside(field.text(), F2AuthUtil::validVFobTokenCharacterSet());
        if (normal != field.text()) field.setText(normal);
    }
    updateClearButtonVisibilityForTextField(field);
    updateLoginButtonEnabledState();
}

void F2LoginViewController::updateLoginButtonEnabledState() {
    // Hidden fields don't count, so without a token name and password are enough.
    if (loginButton) loginButton->setEnabled(firstEmptyTextField() == nullptr);
}

void F2LoginViewController::updateClearButtonVisibilityForTextField(ui::TextField& field) {
    auto dark = fieldFor(field);
    if (dark && !field.text().empty()) {
        showInputClearButtonForTextField(*dark);
    } else {
        hideInputClearButton();
    }
}

void F2LoginViewController::showInputClearButtonForTextField(F2DarkTextField& field) {
    // Adding the button to a field that already has it is skipped, as this runs on every
    // keystroke.
    if (inputClearButton && inputClearButton->superview().get() != &field) F2LoginControls::addClearButton(field, inputClearButton);
}

void F2LoginViewController::hideInputClearButton() {
    if (inputClearButton) inputClearButton->removeFromSuperview();
}

void F2LoginViewController::inputClearButtonPressed() {
    auto field = whoIsFirstResponder();
    if (!field) return;
    field->setText({});
    // Called by hand so that the clear and login buttons follow the emptied field.
    textFieldDidChange(*field);
}

void F2LoginViewController::didBeginEditing(ui::TextField& textField) {
    updateClearButtonVisibilityForTextField(textField);
}

void F2LoginViewController::didEndEditing(ui::TextField& textField) {
    // On the pad the help popover shares the screen with the fields, and leaving a field closes
    // it.
    if (isPad() && F2PopoverController::visiblePopover()) closeVFobHelp();
    hideInputClearButton();
    // A changed name is checked when the field is left, not at each keystroke, because it may ask
    // the user to log off.
    if (&textField == usernameTextField.get()) checkForChangingUser();
}

// Return walks the fields in order and logs in from the last visible one: the token field when it
// is required, otherwise the password field. The result is false in each case, since the key has
// been dealt with here.
bool F2LoginViewController::shouldReturn(ui::TextField& textField) {
    if (&textField == usernameTextField.get()) {
        passwordTextField->becomeFirstResponder();
    } else if (&textField == passwordTextField.get()) {
        if (m_vfobIsRequired) {
            vfobTextField->becomeFirstResponder();
        } else {
            loginButtonPressed();
        }
    } else if (&textField == vfobTextField.get()) {
        loginButtonPressed();
    }
    return false;
}

// Null means that every visible field is filled. The list order is also the order in which focus
// moves to the fields.
std::shared_ptr<F2DarkTextField> F2LoginViewController::firstEmptyTextField() const {
    for (const auto& field : {usernameTextField, passwordTextField, vfobTextField})
        if (field && !field->isHidden() && field->text().empty()) return field;
    return nullptr;
}

void F2LoginViewController::determineFirstResponder() {
    auto field = firstEmptyTextField();
    // With everything filled in, focus goes to the password.
    if (!field) field = passwordTextField;
    if (field) field->becomeFirstResponder();
}

std::shared_ptr<F2DarkTextField> F2LoginViewController::whoIsFirstResponder() const {
    for (const auto& field : {usernameTextField, passwordTextField, vfobTextField})
        if (field && field->isFirstResponder()) return field;
    return nullptr;
}

// --- Login.

void F2LoginViewController::loginButtonPressed() {
    // An absent token means that none was asked for, which the delegate can tell apart from an
    // empty one.
    std::optional<std::string> vfob;
    if (!vfobTextField->isHidden()) vfob = vfobTextField->text();
    startLogin(usernameTextField->text(), passwordTextField->text(), vfob);
}

void F2LoginViewController::startLogin(const std::string& username, const std::string& password, const std::optional<std::string>& vfob) {
    // The overlay goes up before the delegate is called; a delegate that answered at once would
    // otherwise hide it before it was shown.
    showLoadingWithText(kAuthenticatingText, true);
    if (auto delegate = m_delegate.lock()) {
        delegate->loginWithUsername(username, password, vfob);
    } else {
        // Nobody would ever answer: do not leave the overlay up for ever.
        hideLoadingAnimated(false, true);
    }
}

// Password and token are dropped once used, while the name stays. The emptied password also
// disables the login button again.
void F2LoginViewController::authenticationSucceeded() {
    passwordTextField->setText({});
    vfobTextField->setText({});
    updateLoginButtonEnabledState();
}

void F2LoginViewController::authenticationFailed(const platform::Error& error) {
    // `error` may be the stored one, which is cleared below: what it says is read first.
    const std::string description = error.localizedDescription();
    const bool vfobRequired = error.userInfo[kVFobRequiredKey].boolValue(false);
    // Hidden without moving focus, so the keyboard doesn't rise while the alert is up; the OK
    // button sets the focus later.
    hideLoadingAnimated(false, false);
    m_lastAuthError.reset();
    auto alert = F2AlertView::alertViewWithTitle("Login Error", description);
    std::weak_ptr<F2LoginViewController> weakSelf = sharedAs<F2LoginViewController>();
    alert->addButtonWithTitle("OK", [weakSelf, description, vfobRequired] {
        auto self = weakSelf.lock();
        if (!self || !self->isViewLoaded()) return;
        // The token field must be visible before the focus is chosen below, as
        // determineFirstResponder skips hidden fields.
        if (vfobRequired) self->setVfobIsRequired(true, false);
        // The error text decides which field is at fault. That field is emptied, the login button
        // is disabled as a result, and the focus lands there if the fields before it are filled.
        // Other messages leave the input as it was.
        if (contains(description, "Bad Username/Password") || contains(description, "Your password did not match")) {
            self->passwordTextField->setText({});
        } else if (contains(description, "V-Fob Verify Failed") || contains(description, "Numeric token code must be supplied")) {
            self->vfobTextField->setText({});
        }
        self->updateLoginButtonEnabledState();
        self->determineFirstResponder();
    });
    alert->show();
}

void F2LoginViewController::showLoadingWithText(const std::string& text, bool animated) {
    // The keyboard is put away first, so that it doesn't stay up while the overlay is shown.
    if (auto field = whoIsFirstResponder()) field->resignFirstResponder();
    if (loadingView) loadingView->showLoadingInView(view(), text, kLoadingOverlayAlpha, animated, {});
}

void F2LoginViewController::hideLoadingAnimated(bool animated, bool focus) {
    std::weak_ptr<F2LoginViewController> weakSelf = sharedAs<F2LoginViewController>();
    // Runs after the overlay has gone, or at once when there is no loading view, so a requested
    // focus change isn't lost.
    auto after = [weakSelf, focus] {
        auto self = weakSelf.lock();
        if (self && focus) self->determineFirstResponder();
    };
    if (loadingView) {
        loadingView->hideLoadingAnimated(animated, after);
    } else {
        after();
    }
}

bool F2LoginViewController::isLoadingShown() const {
    return loadingView && loadingView->superview() && loadingView->active();
}

// --- Changing user and Reset.

void F2LoginViewController::checkForChangingUser() {
    // The typed name is upper-cased before the comparison, but the remembered one is taken as it
    // stands, so it has to be stored upper-cased: a stored "ann" would not match a typed "ANN" and
    // would bring up the log-off question. With no remembered name there is nothing to compare.
    std::string typed = upper(usernameTextField->text());
    if (typed != usernameTextField->text()) usernameTextField->setText(typed);
    if (m_username && typed != *m_username) logoutAndWipe();
}

// Reached from the Reset button and from a changed name. Nothing is wiped until the user confirms.
// The name is copied because the confirm step clears m_username and still needs it afterwards.
void F2LoginViewController::logoutAndWipe() {
    std::string remembered = m_username.value_or("");
    auto alert = F2AlertView::alertViewWithTitle("Log Off",
                                                 "This will log off " + remembered + " and delete their data. Do you want to log off?");
    std::weak_ptr<F2LoginViewController> weakSelf = sharedAs<F2LoginViewController>();
    alert->addButtonWithTitle("Cancel", [weakSelf] {
        auto self = weakSelf.lock();
        // Cancelling after typing another name puts the remembered one back, so field and stored
        // user agree again.
        if (self && self->m_username) self->usernameTextField->setText(*self->m_username);
    });
    alert->addButtonWithTitle("Log Off", [weakSelf, remembered] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (auto delegate = self->m_delegate.lock()) delegate->logoffAndWipeData();
        // The shared secret goes with the user, so the next login needs a token. The token field
        // is unhidden right at the start of the animation and therefore already counts in the
        // login button update below.
        self->setVfobIsRequired(true, true);
        self->m_username.reset();
        self->m_hasSharedSecret = false;
        // The field tells how the user got here. If it still holds the remembered name, Reset was
        // pressed and both entries are cleared. If "ANN" was remembered and the field holds "BOB",
        // the new name stays and the focus moves to the password.
        if (self->usernameTextField->text() == remembered) {
            self->usernameTextField->setText({});
            self->passwordTextField->setText({});
            self->usernameTextField->becomeFirstResponder();
        } else {
            self->passwordTextField->becomeFirstResponder();
        }
        self->updateLoginButtonEnabledState();
    });
    alert->show();
}

// --- Secondary buttons and the V-Fob help.

namespace {

// Shared by all login screens and constructed on first use, so it can be filled before any of them
// exists.
F2LoginViewController::AssistancePusher& assistancePusher() {
    static F2LoginViewController::AssistancePusher pusher;
    return pusher;
}

}  // namespace

void F2LoginViewController::setAssistancePusher(AssistancePusher pusher) { assistancePusher() = std::move(pusher); }

void F2LoginViewController::assistanceButtonPressed() {
    // Until a pusher has been set, the button does nothing.
    if (assistancePusher()) assistancePusher()(*this);
}

void F2LoginViewController::moreAppsButtonPressed() {
    // The address comes from the deployment settings; if it doesn't parse, nothing is opened.
    if (auto url = platform::Url::parse(deploymentString(kMoreAppsURLKey))) KestrolanUIApplication::sharedApplication().openURL(*url);
}

void F2LoginViewController::vfobHelpPressed() {
    auto help = F2LoginVFobHelpViewController::create();
    // This controller is the help's delegate, so a tap on the diagnostics row there ends in
    // vfobHelpSendDiagnosticsSelected.
    help->setDelegate(std::static_pointer_cast<F2LoginVFobHelpViewControllerDelegate>(sharedAs<F2LoginViewController>()));
    help->setTitle("V-Fob Help");
    auto navigation = ui::NavigationController::create(help);
    m_vfobHelpNavigation = navigation;
    if (isPad()) {
        // The popover is anchored to the text link, since the image button has been taken off the
        // pad's screen. It gets no Done button, unlike the phone's full-screen help below.
        F2PopoverController::presentViewController(navigation, vfobHelpLabel, 8, true);
        return;
    }
    help->navigationItem()->setRightBarButtonItem(
        ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Done, [close = action(&F2LoginViewController::closeVFobHelp)](ui::BarButtonItem&) { close(); }));
    presentViewController(navigation, true);
}

void F2LoginViewController::closeVFobHelp() {
    closeVFobHelpWithCompletion({});
}

void F2LoginViewController::closeVFobHelpWithCompletion(std::function<void()> completion) {
    // Both kinds of presentation end here. On the pad the completion runs straight after the
    // dismissal is started, even if no popover was visible; on the phone it is handed to the
    // dismissal.
    m_vfobHelpNavigation.reset();
    if (isPad()) {
        if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        if (completion) completion();
        return;
    }
    dismissViewController(true, std::move(completion));
}

void F2LoginViewController::vfobHelpSendDiagnosticsSelected() {
    std::weak_ptr<F2LoginViewController> weakSelf = sharedAs<F2LoginViewController>();
    // Sending is put in the completion so that the help is closed first and whatever the delegate
    // presents doesn't compete with it.
    closeVFobHelpWithCompletion([weakSelf] {
        if (auto self = weakSelf.lock()) self->sendDiagnosticsLogAction();
    });
}

// Shared by the diagnostics link on this screen and the row in the help.
void F2LoginViewController::sendDiagnosticsLogAction() {
    if (auto delegate = m_delegate.lock()) delegate->sendDiagnosticsLog();
}

void F2LoginViewController::mailComposeControllerDidFinish(ui::MailComposeViewController&, ui::MailComposeResult,
                                                           const std::optional<std::string>&) {
    // The mail screen closes in the same way whatever the outcome; result and error text are
    // ignored.
    dismissViewController(true);
}
