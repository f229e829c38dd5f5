/*
 * Turns edits of a hidden text input into key items for a terminal session, and places the key
 * bars, the input's bar and the scroll inset around an on-screen or hardware keyboard. An edit
 * goes through shouldChangeText, which answers some keys itself and stores the range and
 * replacement of the others, then through didChange, which sends the difference from the previous
 * text. Caret moves go through didChangeSelection, and resetText restores the guard text around
 * which all three work. Bars are placed from m_keyboardHeight and m_deviceBounds, so both must be
 * current before a bar is shown.
 */
#include "src/terminal/ui/Session/SessionKeyboardManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstdio>
#include <map>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Layer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/text/Utf16.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Channel/KXAVirtualChannel.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/Keys/KXAMacKeyCodes.h"
#include "src/terminal/Keys/KXATerminalKeys.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "src/terminal/ui/Help/HelpViewController.h"
#include "src/terminal/ui/Session/KXAVirtualTextView.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "src/terminal/ui/Settings/KXASettingsViewController.h"
#include "src/terminal/ui/Toolbars/KXALandscapeNavbarViewController.h"
#include "src/terminal/ui/Toolbars/KXALandscapeToolbarViewController.h"
#include "src/terminal/ui/Toolbars/KXAPortraitToolbarViewController.h"

namespace ui = platform::ui;

namespace {

bool landscape(ui::InterfaceOrientation orientation) { return ui::isLandscape(orientation); }

void trace(const char* method, const std::string& text) { KXLOG_DEBUG(KXConsoleCategory::CITRIX, "%s %s", method, text); }

// The key behind an action's name: the terminal's keys, the function keys plain and shifted, and
// the clipboard keys.
std::optional<KXAKeyItem> keyForAction(const std::string& action) {
    // Names must match exactly, case included. Each value is the tag handed to
    // KXATerminalKeys::toolbarKey, so "keyboardHomeAction" asks for tag 7. The table is static and
    // built once, on the first call.
    static const std::map<std::string, int> kToolbarTags = {
        {"keyboardTabAction", 1},           {"keyboardESCAction", 2},          {"keyboardPageUpAction", 4},
        {"keyboardPageDownAction", 5},      {"keyboardEndAction", 6},          {"keyboardHomeAction", 7},
        {"keyboardDeleteAction", 8},        {"kxaKeyboardGoAction", 9},        {"kxaKeyboardMessageAction", 12},
        {"kxaKeyboardNewsAction", 13},      {"kxaKeyboardBackspaceAction", 14}, {"kxaKeyboardEndAction", 15},
        {"kxaKeyboardCodeAction", 16}};
    if (const auto tag = kToolbarTags.find(action); tag != kToolbarTags.end()) return KXATerminalKeys::toolbarKey(tag->second);
    static const std::map<std::string, int> kClipboard = {{"keyboardControlXAction", 1}, {"keyboardControlCAction", 2},
                                                          {"keyboardControlVAction", 3}, {"keyboardControlZAction", 4}};
    if (const auto button = kClipboard.find(action); button != kClipboard.end()) return KXATerminalKeys::clipboardKey(button->second);
    int number = 0;
    char tail = 0;
    // sscanf does not report a mismatch in literal text after its last conversion, so the final
    // letter is read as %c to prove that "Actio" matched too. "kxaKeyboardShiftF5Action" gives 5
    // and 'n'. The name is then rebuilt from the number and compared, which rejects what %d and %c
    // let through, such as "F05" or extra letters after "Action".
    if (std::sscanf(action.c_str(), "kxaKeyboardShiftF%dActio%c", &number, &tail) == 2 && tail == 'n' &&
        action == "kxaKeyboardShiftF" + std::to_string(number) + "Action")
        return KXATerminalKeys::functionKey(number, true);
    if (std::sscanf(action.c_str(), "keyboardF%dActio%c", &number, &tail) == 2 && tail == 'n' &&
        action == "keyboardF" + std::to_string(number) + "Action")
        return KXATerminalKeys::functionKey(number, false);
    return std::nullopt;
}

}  // namespace

// Builds the manager and then registers its observers. This cannot be done in the constructor,
// because a weak pointer to the object exists only once a shared_ptr owns it.
std::shared_ptr<SessionKeyboardManager> SessionKeyboardManager::create(const std::shared_ptr<SessionViewController>& session) {
    auto manager = std::make_shared<SessionKeyboardManager>(session);
    std::weak_ptr<SessionKeyboardManager> weak = manager;
    auto& center = platform::NotificationCenter::defaultCenter();
    using Handler = void (SessionKeyboardManager::*)(const platform::Notification&);
    const auto observe = [&](const char* name, Handler handler) {
        // The handler holds the manager weakly: a strong pointer here would keep the manager alive
        // for as long as the center keeps the handler. A notification that arrives after the
        // manager is gone does nothing.
        return center.addObserver(name, [weak, handler](const platform::Notification& notification) {
            if (auto self = weak.lock()) ((*self).*handler)(notification);
        });
    };
    manager->m_willShowObserver = observe(ui::Keyboard::kWillShowNotification, &SessionKeyboardManager::keyboardWillShow);
    manager->m_didShowObserver = observe(ui::Keyboard::kDidShowNotification, &SessionKeyboardManager::keyboardDidShow);
    manager->m_willHideObserver = observe(ui::Keyboard::kWillHideNotification, &SessionKeyboardManager::keyboardWillHide);
    manager->m_didHideObserver = observe(ui::Keyboard::kDidHideNotification, &SessionKeyboardManager::keyboardDidHide);
    // A keyboard docked or taken away while the session shows: test again.
    manager->m_hardwareObserver = center.addObserver(ui::Keyboard::kHardwareKeyboardDidChangeNotification, [weak](const platform::Notification&) {
        // The test moves the focus and raises keyboard notifications of its own, so it is queued
        // for a later turn of the main queue and does not run inside the delivery of this one.
        platform::dispatch::Queue::main()->async([weak] {
            if (auto self = weak.lock()) self->handleBluetoothKeyboardPresent();
        });
    });
    // Back in front with the session on top: the keyboard may have changed meanwhile.
    manager->m_activeObserver = center.addObserver(platform::Application::kDidBecomeActiveNotification, [weak](const platform::Notification&) {
        auto self = weak.lock();
        auto view = self ? self->sessionView() : nullptr;
        // Without a window the session's view is not on screen, and taking the focus for the test
        // would make no sense.
        if (view && view->window()) self->handleBluetoothKeyboardPresent();
    });
    return manager;
}

// The bounds start from the current orientation; willRotate and didRotate replace them afterwards.
// The session is locked at each use, and methods that find it gone skip what they would have done
// with it.
SessionKeyboardManager::SessionKeyboardManager(const std::shared_ptr<SessionViewController>& session)
    : m_session(session), m_deviceBounds(boundsFor(orientation())) {}

// The heartbeat is stopped explicitly, not just released. The input may still be held by its bar
// or the session's view, so its delegate is cleared to keep it from calling a manager that is
// being destroyed.
SessionKeyboardManager::~SessionKeyboardManager() {
    if (m_heartbeat) m_heartbeat->cleanup();
    if (m_virtualTextView) m_virtualTextView->setDelegate({});
}

ui::InterfaceOrientation SessionKeyboardManager::orientation() { return ui::Screen::main().statusBarOrientation(); }

// The native size is taken as that of the upright screen, so landscape swaps the sides: 768 by
// 1024 stays as it is in portrait and becomes 1024 wide and 768 high in landscape.
ui::Rect SessionKeyboardManager::boundsFor(ui::InterfaceOrientation orientation) {
    const auto native = ui::Screen::main().nativeBounds().size;
    if (landscape(orientation)) return ui::Rect(0, 0, native.height, native.width);
    return ui::Rect(0, 0, native.width, native.height);
}

// Asks for the view without causing it to load. The result is null when the session is gone or its
// view has not been loaded yet, and callers must check for both.
std::shared_ptr<ui::View> SessionKeyboardManager::sessionView() const {
    auto session = m_session.lock();
    return session ? session->viewIfLoaded() : nullptr;
}

// Makes the input, its bar and the three key bars, and puts them in the session's view if that is
// loaded. The manager must already be owned by a shared_ptr, since it passes itself on as
// delegate. The input is created before the key bars, so code that has found a key bar may use the
// input without another check.
std::shared_ptr<ui::TextView> SessionKeyboardManager::createTextView() {
    auto view = sessionView();
    const auto width = view ? view->bounds().width() : m_deviceBounds.width();
    const auto height = view ? view->bounds().height() : m_deviceBounds.height();
    // The bar that carries the input sits at the bottom, out of sight: it only takes keystrokes.
    m_imeToolbar = ui::View::create({0, height - kIMEToolbarHeight, width, kIMEToolbarHeight});
    m_imeToolbar->setAlpha(0);
    m_imeToolbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_imeToolbar->setAccessibilityIdentifier("terminal.imeToolbar");
    auto input = KXAVirtualTextView::create({0, 0, kTextViewWidth, kTextViewHeight});
    input->layer()->setCornerRadius(4);
    input->layer()->setMasksToBounds(true);
    input->setTextContainerInset({2, 0, 2, 0});
    input->setKeyboardType(ui::KeyboardType::Default);
    input->setKeyboardAppearance(ui::KeyboardAppearance::Dark);
    input->setBackgroundColor(ui::Color(0.62, 0.71, 0.65, 0.8));
    input->setFont(ui::Font::systemFont(16));
    input->setShowsHorizontalScrollIndicator(false);
    input->setShowsVerticalScrollIndicator(false);
    // Passing text only: the delegate is not set yet, so nothing is sent for it, and resetText
    // writes the real guard text at the end of this method.
    input->setText(" ");
    input->setScrollEnabled(false);
    input->setReturnKeyType(ui::ReturnKeyType::Go);
    m_virtualTextView = input;
    m_virtualTextView->setAutocorrectionType(ui::TextAutocorrectionType::No);
    m_virtualTextView->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    m_virtualTextView->setAccessibilityIdentifier("terminal.input");
    m_virtualTextView->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(shared_from_this()));
    m_imeToolbar->addSubview(m_virtualTextView);

    // The terminal bars, made once and kept in the session view, hidden until wanted.
    auto session = m_session.lock();
    const bool warn = session && session->warnBeforeDismissingToHome();
    auto delegate = std::static_pointer_cast<KXAToolbarDelegate>(shared_from_this());
    m_portraitToolbar = KXAPortraitToolbarViewController::create();
    m_landscapeToolbar = KXALandscapeToolbarViewController::create();
    m_landscapeNavbar = KXALandscapeNavbarViewController::create();
    std::weak_ptr<SessionKeyboardManager> weak = weak_from_this();
    // Weak again, because the manager owns this bar: a strong pointer in the bar's callback would
    // form a cycle and neither would be released.
    m_landscapeToolbar->setHideKeyboard([weak] {
        if (auto self = weak.lock()) self->hideKeyboard();
    });
    for (const std::shared_ptr<KXAToolbarViewController>& bar : {std::static_pointer_cast<KXAToolbarViewController>(m_portraitToolbar),
                                                                 std::static_pointer_cast<KXAToolbarViewController>(m_landscapeToolbar),
                                                                 std::static_pointer_cast<KXAToolbarViewController>(m_landscapeNavbar)}) {
        bar->setDelegate(delegate);
        bar->view()->setHidden(true);
        if (view) view->addSubview(bar->view());
    }
    m_portraitToolbar->setWarnBeforeDismissingToHome(warn);
    m_landscapeToolbar->setWarnBeforeDismissingToHome(warn);
    if (view) view->addSubview(m_imeToolbar);
    // The flag must be down before resetText is called, which returns at once while it is set and
    // would leave the input without its guard text.
    m_resettingText = false;
    m_lastKeyStrokeTime = 0;
    resetText();
    return m_virtualTextView;
}

// The bars.

void SessionKeyboardManager::showNavToolbar() {
    // A visible bar is left where it is, even if the device bounds have changed since. To place it
    // anew, hide it first.
    if (m_isNavbarVisible || !m_landscapeNavbar) return;
    auto bar = m_landscapeNavbar->view();
    bar->setHidden(true);
    bar->setFrame({0, m_deviceBounds.height() - kNavbarHeight, m_deviceBounds.width(), kNavbarHeight});
    bar->setHidden(false);
    m_isNavbarVisible = true;
}

void SessionKeyboardManager::hideNavToolbar() {
    // m_isNavbarVisible is set only after showNavToolbar has found the bar, so past this line the
    // bar needs no null check.
    if (!m_isNavbarVisible) return;
    m_landscapeNavbar->view()->setHidden(true);
    m_isNavbarVisible = false;
}

ui::Rect SessionKeyboardManager::showPortraitToolbar() {
    if (!m_portraitToolbar) return {};
    m_virtualTextView->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    m_virtualTextView->setAutocorrectionType(ui::TextAutocorrectionType::No);
    // The bar rests on the keyboard's top edge. With bounds 1024 high and a keyboard of 264, its
    // lower edge is at 760; with a height of 0 it sits at the bottom of the screen, which is how
    // it is placed for a hardware keyboard.
    const ui::Rect frame(0, m_deviceBounds.height() - m_keyboardHeight - kToolbarHeight, m_deviceBounds.width(), kToolbarHeight);
    auto bar = m_portraitToolbar->view();
    bar->setHidden(true);
    bar->setFrame(frame);
    bar->setHidden(false);
    return frame;
}

void SessionKeyboardManager::hidePortraitToolbar() {
    if (m_portraitToolbar) m_portraitToolbar->view()->setHidden(true);
}

ui::Rect SessionKeyboardManager::showLandscapeToolbar() {
    if (!m_landscapeToolbar) return {};
    // Both settings are repeated whenever a key bar is shown. Correction or capitals supplied by
    // the keyboard would alter what the person typed before it reached the host.
    m_virtualTextView->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
    m_virtualTextView->setAutocorrectionType(ui::TextAutocorrectionType::No);
    const ui::Rect frame(0, m_deviceBounds.height() - m_keyboardHeight - kToolbarHeight, m_deviceBounds.width(), kToolbarHeight);
    auto bar = m_landscapeToolbar->view();
    bar->setHidden(true);
    bar->setFrame(frame);
    bar->setHidden(false);
    return frame;
}

void SessionKeyboardManager::hideLandscapeToolbar() {
    if (m_landscapeToolbar) m_landscapeToolbar->view()->setHidden(true);
}

// Geometry.

void SessionKeyboardManager::calculateKeyboardHeight(const platform::Notification& notification) {
    // The session view fills the screen: the keyboard's frame in screen points is its own.
    const auto end = ui::Keyboard::rectFromValue(notification.userInfo[ui::Keyboard::kFrameEndUserInfoKey]);
    // The screen's height is its short side in landscape. A keyboard whose final frame starts
    // exactly at that height lies just below the screen and counts as 0: on a screen 1024 high, a
    // top edge at 1024 gives 0, while a top edge at 760 with a height of 264 gives 264.
    const bool isLandscape = landscape(orientation());
    const auto native = ui::Screen::main().nativeBounds().size;
    const double screenHeight = isLandscape ? native.width : native.height;
    m_keyboardHeight = end.minY() == screenHeight ? 0 : end.height();
    // Remembers the last real portrait height. Hiding the keyboard or turning to landscape leaves
    // it alone, so longSide can reckon with the portrait keyboard while none is showing.
    if (!isLandscape && m_keyboardHeight > 0 && m_keyboardHeight != screenHeight) m_portraitKeyboardHeight = m_keyboardHeight;
}

// The length left for the session along the screen's long side. Landscape has all of it, as the
// keyboard lies across the short side; portrait loses the remembered keyboard height and the key
// bar.
double SessionKeyboardManager::longSide(ui::InterfaceOrientation orientation) const {
    const auto native = ui::Screen::main().nativeBounds().size;
    if (landscape(orientation)) return native.height;
    return native.height - m_portraitKeyboardHeight - kToolbarHeight;
}

// The length left along the short side. Portrait has all of it; landscape gives up the height of
// one bar, the key bar with a hardware keyboard or the navigation bar without one. The on-screen
// keyboard is not subtracted here.
double SessionKeyboardManager::shortSide(ui::InterfaceOrientation orientation) const {
    const auto native = ui::Screen::main().nativeBounds().size;
    if (!landscape(orientation)) return native.width;
    return native.width - (m_bluetoothKeyboardPresent ? kToolbarHeight : kNavbarHeight);
}

void SessionKeyboardManager::placeIMEToolbarAtBottom() {
    auto view = sessionView();
    if (!view || !m_imeToolbar) return;
    const auto size = view->bounds().size;
    m_imeToolbar->setFrame({0, size.height - kIMEToolbarHeight, size.width, kIMEToolbarHeight});
    // The bar's width may have changed with its frame, so the input is fitted again after it.
    fitTextViewToBar();
}

double SessionKeyboardManager::textViewMargin() {
    const auto text = KXCustomLocalizedStringWithTable(kTextViewMarginKey);
    // The margin is a number kept as localised text. strtol reads its leading whole number: "12.5"
    // gives 12, text that does not start with a number gives 0, and a negative value is raised to
    // 0.
    return static_cast<double>(std::max(0L, std::strtol(text.c_str(), nullptr, 10)));
}

// The bar lays the input out as its item: the bar's width less the margin, centred, its own height.
void SessionKeyboardManager::fitTextViewToBar() {
    if (!m_imeToolbar || !m_virtualTextView) return;
    const auto margin = textViewMargin();
    const auto bar = m_imeToolbar->bounds().size;
    const auto height = m_virtualTextView->frame().size.height;
    // With a bar 768 wide and a margin of 20, the input starts at 10 and is 748 wide. A margin
    // wider than the bar gives a width of 0, not a negative one.
    m_virtualTextView->setFrame({margin / 2, (bar.height - height) / 2, std::max(0.0, bar.width - margin), height});
}

// The keyboard's notifications.

void SessionKeyboardManager::keyboardWillShow(const platform::Notification& notification) {
    // During the hardware test the announcement is itself the answer: it is noted for
    // checkBluetoothState, and nothing on screen is moved for a keyboard about to be sent away
    // again.
    if (m_isBluetoothTest) {
        m_keyboardWillShowPosted = true;
        return;
    }
    cancelKeyboardCheck();
    // The height comes first, because the key bar, the input's bar and the scroll inset below are
    // all computed from it.
    calculateKeyboardHeight(notification);
    hideNavToolbar();
    if (landscape(orientation())) showLandscapeToolbar();
    else showPortraitToolbar();
    if (m_imeToolbar) {
        m_imeToolbar->setFrame({0, m_deviceBounds.height() - m_keyboardHeight - kIMEToolbarHeight - kToolbarHeight, m_deviceBounds.width(),
                                kIMEToolbarHeight});
        fitTextViewToBar();
    }
    // A bottom inset other than 0 also serves as the sign that an on-screen keyboard is up. The
    // methods that move the input's bar with the host's caret, send it home or place it after
    // rotation read it and then leave the bar alone.
    if (auto session = m_session.lock(); session && session->sessionScrollView())
        session->sessionScrollView()->setContentInset({0, 0, m_keyboardHeight + kToolbarHeight, 0});
    if (m_heartbeat) m_heartbeat->keyboardWillChange();
    // The check runs later and looks at m_keyboardVisible, which keyboardDidShow sets when the
    // keyboard has really arrived.
    scheduleKeyboardCheck();
}

void SessionKeyboardManager::keyboardDidShow(const platform::Notification& notification) {
    // The host is not told of a keyboard that comes up merely for the test, and m_keyboardVisible
    // stays as it was.
    if (m_isBluetoothTest) return;
    calculateKeyboardHeight(notification);
    auto session = m_session.lock();
    if (session && session->sessionScrollView() && !ui::isPortrait(orientation())) session->sessionScrollView()->setScrollEnabled(true);
    if (session && session->channel()) session->channel()->sendKeyboardUp();
    if (m_heartbeat) m_heartbeat->keyboardDidChange(m_keyboardHeight);
    m_keyboardVisible = true;
}

// Clears the space the keyboard took. With a hardware keyboard the key bar for the orientation
// remains, placed by the new height; without one, landscape gets the navigation bar and portrait
// no bar at all.
void SessionKeyboardManager::keyboardWillHide(const platform::Notification& notification) {
    calculateKeyboardHeight(notification);
    hidePortraitToolbar();
    hideLandscapeToolbar();
    const bool isLandscape = landscape(orientation());
    if (m_bluetoothKeyboardPresent) {
        if (isLandscape) {
            hidePortraitToolbar();
            showLandscapeToolbar();
        } else {
            hideLandscapeToolbar();
            showPortraitToolbar();
        }
    } else if (isLandscape) {
        showNavToolbar();
    }
    for (const std::shared_ptr<KXAToolbarViewController>& bar : {std::static_pointer_cast<KXAToolbarViewController>(m_portraitToolbar),
                                                                 std::static_pointer_cast<KXAToolbarViewController>(m_landscapeToolbar),
                                                                 std::static_pointer_cast<KXAToolbarViewController>(m_landscapeNavbar)})
        if (bar) bar->hideAllPopovers();
    placeIMEToolbarAtBottom();
    if (auto session = m_session.lock(); session && session->sessionScrollView()) {
        auto scroll = session->sessionScrollView();
        ui::View::animate(0.3, [scroll] {
            // The inset is read when the animation block runs and just its bottom is changed, so
            // the other three sides keep their values.
            auto inset = scroll->contentInset();
            inset.bottom = 0;
            scroll->setContentInset(inset);
        });
    }
    if (m_heartbeat) m_heartbeat->keyboardWillChange();
}

void SessionKeyboardManager::keyboardDidHide(const platform::Notification& notification) {
    // The text is dropped only if the input has really lost the focus. While it still has it, as
    // with a hardware keyboard, a word being typed must survive.
    if (m_virtualTextView && !m_virtualTextView->isFirstResponder()) resetText();
    auto session = m_session.lock();
    if (session && session->sessionScrollView()) {
        auto scroll = session->sessionScrollView();
        // At a zoom of 1 scrolling is switched off again; any other scale keeps it on so that the
        // hidden parts can be reached.
        scroll->setScrollEnabled(scroll->zoomScale() != 1);
    }
    calculateKeyboardHeight(notification);
    if (session && session->channel()) session->channel()->sendKeyboardDown();
    if (m_heartbeat) m_heartbeat->keyboardDidChange(m_keyboardHeight);
    m_keyboardVisible = false;
}

// Keyboard commands.

void SessionKeyboardManager::showKeyboard() {
    if (m_virtualTextView) m_virtualTextView->becomeFirstResponder();
}

void SessionKeyboardManager::hideKeyboard() {
    if (m_virtualTextView) m_virtualTextView->resignFirstResponder();
}

void SessionKeyboardManager::toggleKeyboard() {
    // The flag is turned over at once, and the did-show and did-hide notifications set it again
    // when they arrive. The choice below goes by the focus, not by this flag.
    m_keyboardVisible = !m_keyboardVisible;
    if (!m_virtualTextView) return;
    if (m_virtualTextView->isFirstResponder()) m_virtualTextView->resignFirstResponder();
    else m_virtualTextView->becomeFirstResponder();
}

void SessionKeyboardManager::toolbarKeyboardUpPress(KXAToolbarViewController&) {
    // An input can hold the focus with no keyboard on screen. It has to give the focus up first,
    // since taking a focus it already has would not bring the keyboard up.
    if (m_virtualTextView && m_virtualTextView->isFirstResponder() && !m_keyboardVisible) hideKeyboard();
    showKeyboard();
}

bool SessionKeyboardManager::shouldEndEditing(ui::TextView&) {
    // In portrait the keyboard is meant to stay, so giving up the focus is refused unless the
    // session is ending, help is open or a caller forces it. A method that must hide it in
    // portrait sets m_allowForcedKeyboardHide around hideKeyboard; landscape needs no such
    // permission.
    return !ui::isPortrait(orientation()) || m_sessionIsEnding || m_helpIsDisplayed || m_allowForcedKeyboardHide;
}

void SessionKeyboardManager::scheduleKeyboardCheck() {
    // Each call takes a new number, and a waiting check acts only if its own is still the current
    // one. After calls that took 4 and 5, the first callback finds 5 where it expects 4 and does
    // nothing, so repeated calls end in one check.
    const auto generation = ++m_keyboardCheckGeneration;
    std::weak_ptr<SessionKeyboardManager> weak = weak_from_this();
    platform::dispatch::Queue::main()->after(kKeyboardCheckDelay, [weak, generation] {
        auto self = weak.lock();
        if (self && self->m_keyboardCheckGeneration == generation) self->checkKeyboardState();
    });
}

// Repairs a state in which the keyboard should be up but never came. Portrait takes the focus away
// and gives it back to raise the keyboard; if the input has no focus after that, the key bars are
// removed and landscape falls back to the navigation bar. With a hardware keyboard there is
// nothing to repair.
void SessionKeyboardManager::checkKeyboardState() {
    trace("checkKeyboardState", "checkKeyboardState");
    if (m_bluetoothKeyboardPresent) return;
    if (ui::isPortrait(orientation()) && !m_keyboardVisible) {
        trace("checkKeyboardState", "Force up!");
        m_allowForcedKeyboardHide = true;
        hideKeyboard();
        // The permission covers the one call that gives up the focus. Left set, it would let the
        // keyboard be dismissed in portrait from then on.
        m_allowForcedKeyboardHide = false;
        showKeyboard();
    }
    if (m_virtualTextView && !m_virtualTextView->isFirstResponder()) {
        hidePortraitToolbar();
        hideLandscapeToolbar();
        if (landscape(orientation()) && !m_isNavbarVisible) showNavToolbar();
    }
}

// The hardware keyboard.

void SessionKeyboardManager::checkForPhysicalKeyboard(const std::vector<Accessory>& connected) {
    for (const auto& accessory : connected) gotKeyboard(accessory);
}

void SessionKeyboardManager::gotKeyboard(const Accessory& accessory) {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "checkForPhysicalKeyboard accessory %s by %s", accessory.name, accessory.manufacturer);
    // The name must equal the dock's exactly; any other accessory is logged and otherwise ignored.
    if (accessory.name != kKeyboardDockName) return;
    trace("checkForPhysicalKeyboard", "Activating Apple Keyboard Dock!");
    toggleKeyboard();
}

// Finds out whether a hardware keyboard is attached by taking the focus and watching for the
// on-screen keyboard's announcement. keyboardWillShow notes it only while m_isBluetoothTest is
// set, that is, during this call. checkBluetoothState reads the result after a delay.
void SessionKeyboardManager::handleBluetoothKeyboardPresent() {
    if (!m_virtualTextView) return;
    // Each test starts afresh: an on-screen keyboard seen by an earlier one says nothing of now.
    m_keyboardWillShowPosted = false;
    m_isBluetoothTest = true;
    m_allowForcedKeyboardHide = true;
    // The input must take the focus anew for the keyboard to announce itself.
    if (m_virtualTextView->isFirstResponder()) hideKeyboard();
    // Take the focus, then give it up: the first step provokes the announcement, the second keeps
    // the keyboard from staying. Both flags must still be set here, one to catch the announcement
    // and one to let the focus go in portrait.
    showKeyboard();
    hideKeyboard();
    m_isBluetoothTest = false;
    m_allowForcedKeyboardHide = false;
    std::weak_ptr<SessionKeyboardManager> weak = weak_from_this();
    platform::dispatch::Queue::main()->after(kBluetoothCheckDelay, [weak] {
        if (auto self = weak.lock()) self->checkBluetoothState();
    });
}

void SessionKeyboardManager::checkBluetoothState() {
    // No announcement means that keystrokes come from hardware. The input then takes the focus
    // back, as it has to be first responder to receive them, and the bars are chosen after the new
    // state is stored.
    m_bluetoothKeyboardPresent = !m_keyboardWillShowPosted;
    if (m_bluetoothKeyboardPresent && m_virtualTextView) m_virtualTextView->becomeFirstResponder();
    handleInitialToolbarState();
}

void SessionKeyboardManager::handleInitialToolbarState() {
    if (ui::isPortrait(orientation())) {
        if (m_bluetoothKeyboardPresent) {
            // No on-screen keyboard takes up room, so a height left from an earlier one is cleared
            // before the bar is placed; otherwise the bar would float above an empty space.
            m_keyboardHeight = 0;
            hideNavToolbar();
            hideLandscapeToolbar();
            showPortraitToolbar();
        } else {
            // The portrait bar is not shown here: the keyboard's own will-show notification places
            // it, once its height is known.
            showKeyboard();
        }
    } else if (m_bluetoothKeyboardPresent) {
        m_keyboardHeight = 0;
        hideNavToolbar();
        hidePortraitToolbar();
        showLandscapeToolbar();
    } else {
        showNavToolbar();
    }
}

// Rotation.

void SessionKeyboardManager::willRotate(ui::InterfaceOrientation target) { m_deviceBounds = boundsFor(target); }

void SessionKeyboardManager::resizeIMEToolbarPostRotation() {
    auto session = m_session.lock();
    // An inset of 0 means no on-screen keyboard, so the input's bar belongs at the new bottom.
    // With a keyboard up, keyboardWillShow has placed the bar above it and it must stay there.
    if (session && session->sessionScrollView() && session->sessionScrollView()->contentInset().bottom == 0) placeIMEToolbarAtBottom();
}

void SessionKeyboardManager::didRotate(ui::InterfaceOrientation orientation) {
    // A check still waiting was meant for the old orientation and could raise the keyboard or
    // change bars in the middle of this one's work.
    cancelKeyboardCheck();
    m_deviceBounds = boundsFor(orientation);
    if (m_bluetoothKeyboardPresent) {
        hideNavToolbar();
        if (landscape(orientation)) {
            hidePortraitToolbar();
            showLandscapeToolbar();
        } else {
            hideLandscapeToolbar();
            showPortraitToolbar();
        }
    } else if (ui::isPortrait(orientation)) {
        hideNavToolbar();
        // A keyboard that stayed up through the turn says nothing of its new frame: it is brought
        // up anew, so that the portrait bar takes the landscape bar's place above it.
        if (m_virtualTextView && m_virtualTextView->isFirstResponder()) {
            m_allowForcedKeyboardHide = true;
            hideKeyboard();
            m_allowForcedKeyboardHide = false;
        }
        showKeyboard();
        scheduleKeyboardCheck();
    } else {
        // Landscape starts without an on-screen keyboard: the navigation bar is shown and the
        // focus given up, which landscape always permits.
        showNavToolbar();
        hideKeyboard();
        // The keyboard may already be away: the landscape key bar goes with the rotation.
        if (!m_virtualTextView || !m_virtualTextView->isFirstResponder()) {
            hidePortraitToolbar();
            hideLandscapeToolbar();
        }
    }
    if (m_heartbeat) m_heartbeat->didRotate();
}

void SessionKeyboardManager::scrollToVisible(const ui::Rect& rect) {
    if (!landscape(orientation())) return;
    auto target = rect;
    // The key bar covers a strip above the keyboard, so the rectangle is made taller by that strip
    // and what was asked for ends up clear of it.
    if (m_virtualTextView && m_virtualTextView->isFirstResponder()) target.size.height += kToolbarHeight;
    if (auto session = m_session.lock(); session && session->sessionScrollView()) session->sessionScrollView()->scrollRectToVisible(target, true);
}

// The heartbeat.

void SessionKeyboardManager::createHeartbeatWithInfo(const KXAHeartbeatInfo& info) {
    // The previous heartbeat is cleaned up before anything else, so two never run for one manager.
    // If the session is gone, none is left running.
    cleanupHeartbeat();
    auto session = m_session.lock();
    if (!session) return;
    m_heartbeat = KXAHeartbeat::create(info, session, session->channel(), &SessionViewController::mediaTime);
}

void SessionKeyboardManager::cleanupHeartbeat() {
    if (m_heartbeat) m_heartbeat->cleanup();
    m_heartbeat.reset();
}

// The terminal's keys.

void SessionKeyboardManager::sendKey(const KXAKeyItem& item, const std::string& method) {
    if (!item.trace.empty()) trace(method.c_str(), item.trace);
    if (auto session = m_session.lock()) session->sendKeyItem(item);
    // Reset comes after sending. It starts a new unconfirmed text, so that later edits do not take
    // back characters sent before this key.
    if (item.resetsText) resetText();
}

// A caret key of the host: the arrow's virtual key, Shift as its flag and the special key 5.
void SessionKeyboardManager::sendArrow(std::int32_t virtualKey, bool shift) {
    KXAKeyItem item;
    item.virtualKey = virtualKey;
    if (shift) {
        item.modifiers = KXAMacKeyCodes::kShift;
        item.modifierChar = kShiftSpecialKey;
    }
    if (auto session = m_session.lock()) session->sendKeyItem(item);
}

// Each UTF-16 unit is one key item of its own (a backspace is the character 8). The items of a
// change are spaced by `pause`, which lets the kit's input thread take each before the next.
void SessionKeyboardManager::sendCharacters(std::u16string_view characters, double pause) {
    auto session = m_session.lock();
    if (!session) return;
    for (const char16_t unit : characters) {
        KXAKeyItem item;
        item.character = unit;
        session->sendKeyItem(item);
        // The pause blocks the calling thread and also follows the last unit, so a second call
        // straight after this one is spaced as well. Taking back 2 characters and sending 3 costs
        // five pauses. A character outside the basic plane is two units and goes out as two items.
        if (pause > 0) std::this_thread::sleep_for(std::chrono::duration<double>(pause));
    }
}

// Puts the guard text back with the caret after its second unit, and forgets the previous text,
// the confirmed count and any stored change together. These values describe one text and must not
// be changed singly. The units in front give a backspace something to delete, and those on both
// sides give the caret somewhere to move.
void SessionKeyboardManager::resetText() {
    if (!m_virtualTextView || m_resettingText) return;
    // Callbacks that setText or setSelectedRange may cause see this flag and return, so the reset
    // is not mistaken for typing or a caret key. It also stops a reset from starting inside
    // another.
    m_resettingText = true;
    m_virtualTextView->setText(kGuardText);
    m_virtualTextViewPrev = kGuardText;
    m_iConfirmedChars = 2;
    m_virtualTextView->setSelectedRange({2, 0});
    m_iCursorPosition = 2;
    m_shouldChangeTextRange.reset();
    m_shouldChangeTextString.clear();
    m_resettingText = false;
}

// While no on-screen keyboard is up the input's bar follows the host's caret, so that what an
// input method shows beside it stands next to the text being typed.
void SessionKeyboardManager::adjustHiddenTextViewPositionWithCaret(const ui::Rect& caret) {
    auto session = m_session.lock();
    auto view = sessionView();
    auto scroll = session ? session->sessionScrollView() : nullptr;
    if (!view || !scroll || !m_imeToolbar || !m_virtualTextView) return;
    // With an on-screen keyboard the input's bar belongs above the key bar, where keyboardWillShow
    // put it.
    if (scroll->contentInset().bottom != 0) return;
    const double z = scroll->zoomScale();
    const auto offset = scroll->contentOffset();
    // The width of the text's last line when wrapped to the input's width.
    const auto& font = m_virtualTextView->font();
    double w1 = ui::measureText(m_virtualTextView->text(), font).width;
    const double w2 = ui::measureText(m_virtualTextView->text(), font, m_virtualTextView->frame().width()).width;
    if (w2 < w1 && w2 - 24 > 0) {
        // Each wrapped line is taken as w2 - 24 wide and subtracted until one line remains. With
        // w1 = 500 and w2 = 200 the step is 176: 500, 324, 148, then less 8 gives 140. The test
        // that w2 - 24 is above 0 is what makes the loop end.
        do w1 -= w2 - 24;
        while (w1 > w2);
        w1 -= 8;
    }
    // From the host's content to the view: scale by the zoom, then take off the scroll offset. A
    // caret at x 100 with zoom 1.5 and offset 30 lies at 120.
    const double px = caret.x() * z - offset.x;
    const double top = caret.y() * z - offset.y;
    const double bottom = (caret.y() + caret.height()) * z - offset.y;
    const auto v = view->frame();
    auto bar = m_imeToolbar->frame();
    ui::Point origin{-78, v.height() - bar.height()};
    if (px >= 0 && px < v.width() && top >= 0 && bottom < v.height()) {
        // The bar is moved so that the point w1 + 78 from its left edge falls on the caret: at px
        // 300 with w1 = 40 it starts at 182. Low on the screen the bar's lower edge goes 16 above
        // the caret's top; elsewhere it goes 12 below the caret's bottom. A caret outside the view
        // leaves the bar at the bottom.
        origin.x = px - (w1 + 78);
        origin.y = bottom <= v.height() - bar.height() ? bottom - bar.height() + 12 : top - bar.height() - 16;
        // The input otherwise has scrolling off; it is switched on just long enough to bring the
        // caret's part of the text into sight.
        m_virtualTextView->setScrollEnabled(true);
        m_virtualTextView->scrollRangeToVisible(m_virtualTextView->selectedRange());
        m_virtualTextView->setScrollEnabled(false);
    }
    if (bar.origin != origin) {
        bar.origin = origin;
        m_imeToolbar->setFrame(bar);
    }
    // Noted even if the bar did not move. resetHiddenTextViewPositionIfRequired wants a keystroke
    // later than this time before it moves the bar.
    m_lastTextViewAdjustmentTime = platform::Clock::now().sinceReferenceDate();
}

// After a pause in typing the input's bar goes back to the bottom of the session.
void SessionKeyboardManager::resetHiddenTextViewPositionIfRequired() {
    auto session = m_session.lock();
    auto view = sessionView();
    auto scroll = session ? session->sessionScrollView() : nullptr;
    if (!view || !m_imeToolbar || (scroll && scroll->contentInset().bottom != 0)) return;
    const double now = platform::Clock::now().sinceReferenceDate();
    // Callers must run this before they store the new keystroke's time, since it measures the
    // pause before that key. Adjusted at 10.0, last key at 10.2, now 11.5: the pause is 1.3
    // seconds and the bar goes home. With now at 11.0 it stays.
    if (!(m_lastKeyStrokeTime > m_lastTextViewAdjustmentTime && now - m_lastKeyStrokeTime > 1.0)) return;
    auto bar = m_imeToolbar->frame();
    const ui::Point home{0, view->frame().height() - bar.height()};
    if (bar.origin == home) return;
    bar.origin = home;
    m_imeToolbar->setFrame(bar);
}

std::string SessionKeyboardManager::copyTextFromVirtualTextView() const { return m_virtualTextView ? m_virtualTextView->text() : std::string(); }

bool SessionKeyboardManager::isShiftKeyPressed() const {
    trace("isShiftKeyPressed", "isShiftKeyPressed?");
    const bool shift = ui::Keyboard::isShiftEngaged();
    trace("isShiftKeyPressed", "Found shift state: " + std::to_string(shift ? 1 : 0));
    return shift;
}

// Sends the key behind an action's name and tells whether the name was known. The panel action is
// no key: it goes to the channel as a swipe, and counts as handled even with no session to send it
// to. An unknown name sends nothing and returns false.
bool SessionKeyboardManager::performKeyAction(const std::string& action) {
    if (action == "kxaKeyboardPanelForwardAction") {
        trace("kxaKeyboardPanelForwardAction", "Sending Panel.");
        if (auto session = m_session.lock(); session && session->channel()) session->channel()->sendSwipeLeft();
        return true;
    }
    const auto item = keyForAction(action);
    if (!item) return false;
    sendKey(*item, action);
    return true;
}

// The key for the first of the application's preferred localisations.
void SessionKeyboardManager::keyboardIMEAction() { sendKey(KXATerminalKeys::inputLanguageKey()); }

void SessionKeyboardManager::toolbarWithSelector(KXAToolbarViewController&, const std::string& action) { performKeyAction(action); }

void SessionKeyboardManager::toolbarWithKey(KXAToolbarViewController&, std::uint16_t character, std::int32_t virtualKey) {
    KXAKeyItem item;
    item.character = character;
    item.virtualKey = virtualKey;
    sendKey(item);
}

void SessionKeyboardManager::toolbarYellowKeyPress(KXAToolbarViewController&, int number) {
    // Key 3 becomes "kxaKeyboardShiftF3Action" with Shift and "keyboardF3Action" without. Both
    // spellings must agree with keyForAction, which reads the number back out of the name.
    if (ui::Keyboard::isShiftEngaged()) {
        std::weak_ptr<SessionKeyboardManager> weak = weak_from_this();
        platform::dispatch::Queue::main()->after(kShiftResetDelay, [weak] {
            if (auto self = weak.lock()) self->resetText();
        });
        performKeyAction("kxaKeyboardShiftF" + std::to_string(number) + "Action");
        return;
    }
    performKeyAction("keyboardF" + std::to_string(number) + "Action");
}

void SessionKeyboardManager::toolbarGoHome(KXAToolbarViewController&) {
    std::weak_ptr<SessionViewController> weak = m_session;
    // Holds the session weakly and not the manager, so the way home does not depend on this
    // manager still being there after the delay.
    platform::dispatch::Queue::main()->after(kGoHomeDelay, [weak] {
        if (auto session = weak.lock()) session->transitionBackToPreviousView();
    });
}

void SessionKeyboardManager::toolbarShowHelp(KXAToolbarViewController&) { showHelp(); }

void SessionKeyboardManager::toolbarShowNetworkStats(KXAToolbarViewController&) {
    if (m_heartbeat) m_heartbeat->showNetworkStats();
}

void SessionKeyboardManager::toolbarShowSettings(KXAToolbarViewController&) { showSettings(); }

// Typing.

bool SessionKeyboardManager::shouldChangeText(ui::TextView&, platform::text::Range range, const std::string& replacement) {
    // Ranges count UTF-16 units, so the text is converted before it is looked at. An empty
    // replacement, which is a deletion, gives c = 0.
    const std::u16string units = platform::text::toUtf16(replacement);
    const char16_t c = units.empty() ? 0 : units.front();
    // Must come before the next line, which overwrites the time of the last keystroke that this
    // call compares with now.
    resetHiddenTextViewPositionIfRequired();
    m_lastKeyStrokeTime = platform::Clock::now().sinceReferenceDate();
    trace("shouldChangeTextInRange", "----UNICODE CHAR FOR KEY: " + std::to_string(static_cast<unsigned>(c)));
    if (range.length > 0) {
        // A backspace with nothing unconfirmed: the guard space in front would go.
        if (range.length == 1 && range.location + 1 == m_iConfirmedChars) {
            // After a reset the confirmed count is 2 and the caret at 2, so a backspace asks for
            // one unit at 1, and 1 + 1 equals 2. The host gets the backspace and the input's own
            // text is left unchanged, so the guard stays whole and the next backspace works the
            // same way.
            sendCharacters(u"\b");
            resetText();
            return false;
        }
    } else if (c == u'\n') {
        KXAKeyItem item;
        // Return goes out as a carriage return. It is refused to the input, which keeps its text
        // to one line, and the reset closes the word that was being typed.
        item.character = 13;
        if (isShiftKeyPressed()) item.modifiers = KXAMacKeyCodes::kShift;
        if (auto session = m_session.lock()) session->sendKeyItem(item);
        resetText();
        return false;
    } else if (c == 0xA0) {
        // A typed no-break space is the input-language key.
        keyboardIMEAction();
        return false;
    }
    // didChange needs both to tell a replaced word from typing at the end, so they are stored for
    // changes that are allowed through and cleared once it has read them.
    m_shouldChangeTextRange = range;
    m_shouldChangeTextString = replacement;
    return true;
}

// Works out what to send by comparing the previous text with the new one, then decides how much of
// the new text is final. Characters before m_iConfirmedChars are never taken back from the host.
void SessionKeyboardManager::didChange(ui::TextView& textView) {
    if (m_resettingText) return;
    const std::u16string t = platform::text::toUtf16(textView.text());
    const std::u16string p = platform::text::toUtf16(m_virtualTextViewPrev);
    const std::u16string s = platform::text::toUtf16(m_shouldChangeTextString);
    // A change that was not announced gets an empty range at 0. The cases below that need a
    // location above 1 then cannot match, but the difference is still sent.
    const platform::text::Range r = m_shouldChangeTextRange.value_or(platform::text::Range{0, 0});
    const auto finish = [&] {
        m_shouldChangeTextRange.reset();
        m_shouldChangeTextString.clear();
    };
    // A text that lost its guard spaces is not read: it starts afresh.
    if (t.size() <= 3 || t.compare(0, 2, u"  ") != 0 || t.compare(t.size() - 2, 2, u"  ") != 0 || p.size() < 4) {
        resetText();
        finish();
        return;
    }
    // What was sent from the first difference on is taken back, and the new text sent.
    std::size_t d = m_iConfirmedChars;
    while (d < p.size() - 2 && d < t.size() - 2 && p[d] == t[d]) ++d;
    // Guard spaces at the end are left out on both sides. If "ab" became "acd", each between two
    // pairs of spaces, d starts at 2 and stops at 3, where b meets c. One backspace goes out (6 -
    // 2 - 3), then the two units "cd" (7 - 2 - 3).
    if (d < p.size() - 2) sendCharacters(std::u16string(p.size() - 2 - d, u'\b'), kChangeKeyPause);
    if (d < t.size() - 2) sendCharacters(std::u16string_view(t).substr(d, t.size() - 2 - d), kChangeKeyPause);

    // m counts the units from the change's start to the closing guard spaces, and x is that
    // stretch. If x equals the replacement s, the change reaches the end of the typed text, with
    // nothing old after it.
    const std::size_t m = t.size() >= r.location + 2 ? t.size() - 2 - r.location : t.size() - r.location;
    const std::u16string x = r.location <= t.size() ? t.substr(r.location, m) : std::u16string();
    const std::size_t end = t.size() - 2;
    bool reset = false;
    // If "teh" at 2 is replaced by "the", d stops at 3, two backspaces and "he" are sent, and x is
    // "the", equal to s. The word is then final. A replacement of two units or more also resets
    // the input; a single unit keeps the text.
    if (r.location > 1 && r.length > 0 && r.location <= d && !s.empty() && s == x) {
        // The word being typed was replaced (a suggestion, a conversion).
        m_iConfirmedChars = end;
        reset = s.size() >= 2;
    } else if (r.location > 1 && r.location == p.size() - 2 && r.length == 0 && r.location + m == end && s.size() >= 2 && s == x) {
        // Several characters at the end (a paste).
        m_iConfirmedChars = end;
    } else if (r.location > 1 && r.location == p.size() - 2 && r.length == 0 && r.location + 1 == end && (s == u" " || s == u"\t") && s == x) {
        // A separator ends the word.
        m_iConfirmedChars = end;
        // The word is already with the host, separator included. Starting afresh keeps a later
        // suggestion from reaching back across it.
        reset = true;
    } else if (t.find(u'\n') != std::u16string::npos) {
        m_iConfirmedChars = end;
        reset = true;
    }
    if (reset) {
        resetText();
    } else {
        // A letter merely typed leaves m_iConfirmedChars as it was, so the word stays open and a
        // later replacement can still be compared with it and corrected at the host. A paste at
        // the end keeps the text too, but its characters count as confirmed.
        m_virtualTextViewPrev = textView.text();
        m_iCursorPosition = textView.selectedRange().location;
    }
    finish();
}

void SessionKeyboardManager::didBeginEditing(ui::TextView&) { resetText(); }

// Turns a caret move into an arrow key by comparing the new selection with the stored position.
// Text that differs from m_virtualTextViewPrev means an edit in progress, not a move: the position
// is noted and didChange does the rest.
void SessionKeyboardManager::didChangeSelection(ui::TextView& textView) {
    const auto selection = textView.selectedRange();
    const std::size_t l = selection.location;
    const std::size_t n = selection.length;
    const std::size_t p = m_iCursorPosition;
    constexpr std::size_t notFound = platform::text::Range::notFound;
    if (l == notFound || textView.text() != m_virtualTextViewPrev || p == notFound || m_resettingText) {
        if (!m_resettingText) m_iCursorPosition = l;
        return;
    }
    // The person moved the caret or the selection: the host's caret moves the same way.
    std::optional<std::pair<std::int32_t, bool>> key;
    if (l == p) {
        // From position 2, a selection of one unit that still starts at 2 is Shift with right, and
        // a longer one is Shift with down, as down selects to the line's end.
        if (n == 1) key = {{kRightArrowKey, true}};
        else if (n >= 2) key = {{kDownArrowKey, true}};
    } else if (l + 1 == p) {
        // A step back from 2 to 1 is left. With Shift the unit between is selected, so n is 1 and
        // the flag is set.
        key = {{kLeftArrowKey, n > 0}};
    } else if (l == p + 1) {
        key = {{kRightArrowKey, false}};
    } else if (l + 1 < p) {
        // From 2 to 0 is up, which goes to the line's start. With Shift the selection must end at
        // the old position, here 0 + 2 = 2; any other selection sends no key.
        if (n == 0) key = {{kUpArrowKey, false}};
        else if (l + n == p) key = {{kUpArrowKey, true}};
    } else if (l > p + 1) {
        key = {{kDownArrowKey, false}};
    }
    if (key) {
        sendArrow(key->first, key->second);
        resetHiddenTextViewPositionIfRequired();
        m_lastKeyStrokeTime = platform::Clock::now().sinceReferenceDate();
    }
    // Resetting brings the caret back between the guard units, so the next arrow has room to move
    // in either direction. Without it, repeated left keys would stop at the line's start and send
    // nothing more.
    resetText();
    m_iCursorPosition = 2;
}

// The options' screens.

void SessionKeyboardManager::showHelp() {
    auto session = m_session.lock();
    if (!session || m_helpIsDisplayed) return;
    m_help = HelpViewController::create();
    const auto title = KXCustomLocalizedStringWithTable("SettingsHelpTitleKey", {}, "Help");
    // A lookup that returns the key itself counts as no translation, and the plain word is shown
    // in its place.
    m_help->setTitle(title == "SettingsHelpTitleKey" ? std::string("Help") : title);
    auto navigation = ui::NavigationController::create(m_help);
    std::weak_ptr<SessionKeyboardManager> weak = weak_from_this();
    // The manager owns the help controller, which holds this button, so a strong pointer in its
    // handler would close a cycle.
    auto done = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Done, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dismissHelp();
    });
    const auto doneTitle = KXCustomLocalizedStringWithTable("DismissHelpTitleKey", {}, "Done");
    if (doneTitle != "DismissHelpTitleKey") done->setTitle(doneTitle);
    m_help->navigationItem()->setRightBarButtonItem(done);
    // Set before hideKeyboard, because shouldEndEditing consults it and would refuse to let the
    // keyboard go in portrait.
    m_helpIsDisplayed = true;
    hideKeyboard();
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    navigation->setModalTransitionStyle(ui::ModalTransitionStyle::CrossDissolve);
    session->presentViewController(navigation, true);
}

void SessionKeyboardManager::dismissHelp() {
    KXLOG_DEBUG(KXConsoleCategory::CITRIX, "dismissHelp!");
    auto session = m_session.lock();
    if (!session) return;
    std::weak_ptr<SessionKeyboardManager> weak = weak_from_this();
    // Help counts as open until the dismissal has finished, so showHelp cannot present a second
    // one during the animation. The keyboard check follows once the flag is down, and in portrait
    // it brings back the keyboard that showHelp put away.
    session->dismissViewController(true, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->m_helpIsDisplayed = false;
        self->m_help.reset();
        self->scheduleKeyboardCheck();
    });
}

void SessionKeyboardManager::showSettings() {
    auto view = sessionView();
    if (!view) return;
    // A panel already open is brought forward, not replaced: a replaced one would stay on screen
    // with its controller gone, its Done and switch dead.
    if (m_settings && m_settings->isViewLoaded() && m_settings->view()->superview() == view) {
        view->bringSubviewToFront(m_settings->view().get());
        return;
    }
    // Reached when no panel exists or the last one is no longer in the session's view. The member
    // keeps the new controller alive while its view is on screen.
    m_settings = KXASettingsViewController::create();
    view->addSubview(m_settings->view());
}
