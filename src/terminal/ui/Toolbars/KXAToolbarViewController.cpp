/*
 * Turns presses on a key bar's buttons into calls on the session's delegate, which is held weakly
 * and looked up anew for each press. Loading comes first: the layout supplies the views, then
 * viewDidLoad finds the outlets, wires the buttons and subscribes to the heartbeat's notification.
 * The clipboard and options popovers and the home question report back to the bar, which passes
 * the choice on to the same delegate. Stored callbacks capture the bar weakly, so a late press or
 * reading does nothing once the bar is gone.
 */
#include "src/terminal/ui/Toolbars/KXAToolbarViewController.h"

#include <stdexcept>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "src/terminal/ui/Heartbeat/KXANetworkIndicator.h"
#include "src/terminal/ui/Toolbars/KXAToolbarDelegate.h"

namespace ui = platform::ui;
namespace rd = platform::remotedesktop;

namespace {

void registerToolbarClasses() {
    // The function-local static runs the registration once, however many bars load.
    static const bool registered = [] {
        ui::LayoutFile::registerViewClass("KXANetworkIndicator", [](const ui::Rect& frame) -> std::shared_ptr<ui::View> {
            return KXANetworkIndicator::create(frame);
        });
        return true;
    }();
    (void)registered;
}

// The buttons directly inside a view.
std::vector<std::shared_ptr<ui::Button>> buttonsOf(const std::shared_ptr<ui::View>& view) {
    std::vector<std::shared_ptr<ui::Button>> buttons;
    // A null view counts as one without buttons, so callers can pass an outlet straight in.
    if (!view) return buttons;
    // Only direct children are looked at; other kinds of view fail the cast and are skipped.
    for (const auto& sub : view->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(sub)) buttons.push_back(button);
    return buttons;
}

}  // namespace

KXAToolbarViewController::KXAToolbarViewController(std::string layoutName) : m_layoutName(std::move(layoutName)) {}

KXAToolbarViewController::~KXAToolbarViewController() {
    // Both pointers stay null until their popover is first asked for.
    if (m_clipboardPopover) m_clipboardPopover->dismiss(true);
    if (m_optionsPopover) m_optionsPopover->dismiss(true);
}

// Tag 11 has no entry, so it gives an empty string and keyPress ignores it. Tag 3 is listed here,
// but keyPress handles it before it gets to this table.
std::string KXAToolbarViewController::selectorForTag(long tag) {
    static const std::map<long, std::string> kSelectors = {
        {1, "keyboardTabAction"},           {2, "keyboardESCAction"},           {3, "keyboardF1Action"},
        {4, "keyboardPageUpAction"},        {5, "keyboardPageDownAction"},      {6, "keyboardEndAction"},
        {7, "keyboardHomeAction"},          {8, "keyboardDeleteAction"},        {9, "kxaKeyboardGoAction"},
        {10, "kxaKeyboardPanelForwardAction"}, {12, "kxaKeyboardMessageAction"}, {13, "kxaKeyboardNewsAction"},
        {14, "kxaKeyboardBackspaceAction"}, {15, "kxaKeyboardEndAction"},       {16, "kxaKeyboardCodeAction"},
    };
    const auto found = kSelectors.find(tag);
    return found == kSelectors.end() ? std::string() : found->second;
}

void KXAToolbarViewController::loadView() {
    // The class has to be registered before the layout is read, so that a layout naming it can be
    // built.
    registerToolbarClasses();
    auto bundle = platform::Bundle::main().bundleNamed("F2CitrixApp.bundle");
    if (!bundle) throw std::runtime_error("KXAToolbarViewController: no F2CitrixApp.bundle");
    loadFromLayout(m_layoutName, *bundle);
}

void KXAToolbarViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    m_networkIndicator = outletAs<KXANetworkIndicator>("networkIndicator");
    m_networkStatus = outletAs<ui::ImageView>("networkStatus");
    if (m_networkStatus) m_originalNetworkStatusFrame = m_networkStatus->frame();
    wireButtons();
    // The heartbeat posts on the thread that measured; the indicator changes on the main thread.
    std::weak_ptr<KXAToolbarViewController> weakSelf = sharedAs<KXAToolbarViewController>();
    // The token is kept in a member so that the subscription belongs to this bar.
    m_networkObserver = platform::NotificationCenter::defaultCenter().addObserver(
        KXAHeartbeat::kNetworkStatusNotification, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock()) self->networkStatusChanged(notification);
        });
}

void KXAToolbarViewController::wireButtons() {
    std::weak_ptr<KXAToolbarViewController> weakSelf = sharedAs<KXAToolbarViewController>();
    using Press = void (KXAToolbarViewController::*)(long);
    // Each group of buttons shares one handler, which tells its buttons apart by tag.
    const std::pair<const char*, Press> groups[] = {{"keysView", &KXAToolbarViewController::keyPress},
                                                    {"yellowKeysView", &KXAToolbarViewController::yellowKeyPress},
                                                    {"numbersView", &KXAToolbarViewController::numberKeyPress}};
    for (const auto& [group, press] : groups) {
        for (const auto& button : buttonsOf(outlet(group))) {
            // The tag is read at the press, not at wiring, so a tag changed later takes effect.
            // The handler is captured as press = press because C++17 lambdas cannot capture a
            // structured binding directly.
            button->addAction(ui::ControlEvents::TouchUpInside, [weakSelf, press = press](ui::Control& control, const ui::Event*) {
                if (auto self = weakSelf.lock()) ((*self).*press)(control.tag());
            });
        }
    }
    using Action = void (KXAToolbarViewController::*)();
    // keyboardPress is virtual, and a call through a member pointer still dispatches virtually, so
    // a subclass's override is the one that runs.
    const std::pair<const char*, Action> own[] = {{"homeButton", &KXAToolbarViewController::goHome},
                                                  {"clipboardButton", &KXAToolbarViewController::showClipboard},
                                                  {"optionsButton", &KXAToolbarViewController::showOptions},
                                                  {"networkStatsButton", &KXAToolbarViewController::showNetworkStats},
                                                  {"keyboardButton", &KXAToolbarViewController::keyboardPress}};
    for (const auto& [name, action] : own) {
        // A layout may leave out any of these buttons; a null outlet is passed over.
        if (auto button = outletAs<ui::Button>(name)) {
            button->addAction(ui::ControlEvents::TouchUpInside, [weakSelf, action = action](ui::Control&, const ui::Event*) {
                if (auto self = weakSelf.lock()) ((*self).*action)();
            });
        }
    }
}

// If two buttons in the group share the tag, the first in subview order wins; null means none
// matched.
std::shared_ptr<ui::Button> KXAToolbarViewController::buttonIn(const std::string& group, long tag) const {
    for (const auto& button : buttonsOf(outlet(group)))
        if (button->tag() == tag) return button;
    return nullptr;
}

void KXAToolbarViewController::keyPress(long tag) {
    auto target = delegate();
    if (!target) return;
    // F1 goes the way of the function keys, Shift included.
    if (tag == 3) {
        target->toolbarYellowKeyPress(*this, 1);
        return;
    }
    // A tag without an action is dropped here and never reaches the delegate as an empty name.
    const auto selector = selectorForTag(tag);
    if (!selector.empty()) target->toolbarWithSelector(*this, selector);
}

void KXAToolbarViewController::yellowKeyPress(long tag) {
    if (auto target = delegate()) target->toolbarYellowKeyPress(*this, static_cast<int>(tag));
}

void KXAToolbarViewController::numberKeyPress(long tag) {
    // 48 is the character code of '0', so tag 7 sends 55, which is '7'. This relies on the digit
    // buttons having tags 0 to 9.
    if (auto target = delegate()) target->toolbarWithKey(*this, static_cast<std::uint16_t>(48 + tag), 0);
}

void KXAToolbarViewController::goHome() {
    if (!m_warnBeforeDismissingToHome) {
        if (auto target = delegate()) target->toolbarGoHome(*this);
        return;
    }
    // The sheet is kept in a member so that didDismissWithButtonIndex can recognise it; the
    // delegate hears nothing until the answer arrives there.
    m_homeSheet = ui::ActionSheet::create(kGoHomeQuestion, std::static_pointer_cast<ui::ActionSheetDelegate>(sharedAs<KXAToolbarViewController>()),
                                          "", kGoHomeYes);
    m_homeSheet->setActionSheetStyle(ui::ActionSheetStyle::BlackOpaque);
    m_homeSheet->showInView(view());
}

void KXAToolbarViewController::didDismissWithButtonIndex(ui::ActionSheet& sheet, long buttonIndex) {
    if (&sheet != m_homeSheet.get()) return;
    // The answer is read before the reset, since dropping m_homeSheet may destroy the object that
    // sheet refers to.
    const bool yes = buttonIndex == sheet.destructiveButtonIndex();
    m_homeSheet.reset();
    if (!yes) return;
    if (auto target = delegate()) target->toolbarGoHome(*this);
}

// Gives an empty rectangle, a point, in the coordinates of the bar's superview, which is why
// presentPopover presents in that view. With the bar's top at 700 and the status bar showing, y is
// 720. viewIfLoaded keeps the question from loading the view.
ui::Rect KXAToolbarViewController::popoverAnchor(double x) const {
    const auto bar = viewIfLoaded();
    const auto frame = bar ? bar->frame() : ui::Rect();
    const double statusBar = ui::Screen::main().isStatusBarHidden() ? 0 : 20;
    return ui::Rect(x, frame.minY() + statusBar, 0, 0);
}

void KXAToolbarViewController::presentPopover(const std::shared_ptr<ui::PopoverController>& popover, double x) {
    // A bar that is not in a view hierarchy has no host, and then nothing is presented.
    auto host = view()->superview();
    const auto anchor = popoverAnchor(x);
    if (host) popover->presentFromRect(anchor, host->sharedAs<ui::View>(), ui::PopoverArrowDirection::Down, true);
}

void KXAToolbarViewController::showClipboard() {
    auto cutCopy = rd::CutCopyViewController::create();
    cutCopy->setDelegate(std::static_pointer_cast<rd::CutCopyViewControllerDelegate>(sharedAs<KXAToolbarViewController>()));
    // An earlier popover goes without animation, before its pointer is replaced, so two are not
    // left on screen.
    if (m_clipboardPopover) m_clipboardPopover->dismiss(false);
    m_clipboardPopover = ui::PopoverController::create(cutCopy);
    // Asking for the content's view loads it, which gives the bounds that size the popover.
    m_clipboardPopover->setPopoverContentSize(cutCopy->view()->bounds().size);
    presentPopover(m_clipboardPopover, view()->frame().width());
}

void KXAToolbarViewController::cutCopyAction(rd::CutCopyViewController&, const std::string& action) {
    // The action goes out first; the popover closes afterwards, even if the delegate is gone.
    if (auto target = delegate()) target->toolbarWithSelector(*this, action);
    if (m_clipboardPopover) m_clipboardPopover->dismiss(true);
}

void KXAToolbarViewController::showOptions() {
    auto options = KXAOptionsToolbarViewController::create(std::static_pointer_cast<KXAOptionsToolbarDelegate>(sharedAs<KXAToolbarViewController>()));
    if (m_optionsPopover) m_optionsPopover->dismiss(false);
    m_optionsPopover = ui::PopoverController::create(options);
    m_optionsPopover->setPopoverContentSize(options->view()->bounds().size);
    // Points kOptionsOffset left of the bar's right edge: a bar 1024 wide gives x = 936.
    presentPopover(m_optionsPopover, view()->frame().width() - kOptionsOffset);
}

void KXAToolbarViewController::dismissOptionsIfVisible() {
    if (m_optionsPopover && m_optionsPopover->isPopoverVisible()) m_optionsPopover->dismiss(true);
}

void KXAToolbarViewController::optionsGoHome(KXAOptionsToolbarViewController&) {
    // The options' Home does not ask, and the popover stays until the session goes.
    if (auto target = delegate()) target->toolbarGoHome(*this);
}

// Leaves the options popover up, unlike the statistics and settings choices.
void KXAToolbarViewController::optionsShowHelp(KXAOptionsToolbarViewController&) {
    if (auto target = delegate()) target->toolbarShowHelp(*this);
}

void KXAToolbarViewController::optionsShowNetworkStats(KXAOptionsToolbarViewController&) {
    if (auto target = delegate()) target->toolbarShowNetworkStats(*this);
    dismissOptionsIfVisible();
}

void KXAToolbarViewController::optionsShowSettings(KXAOptionsToolbarViewController&) {
    if (auto target = delegate()) target->toolbarShowSettings(*this);
    dismissOptionsIfVisible();
}

void KXAToolbarViewController::showNetworkStats() {
    if (auto target = delegate()) target->toolbarShowNetworkStats(*this);
    // The bar's own statistics button may be pressed while the options are open, so they are
    // closed here too.
    dismissOptionsIfVisible();
}

// Closes popovers only; an open home question stays.
void KXAToolbarViewController::hideAllPopovers() {
    if (m_clipboardPopover && m_clipboardPopover->isPopoverVisible()) m_clipboardPopover->dismiss(true);
    dismissOptionsIfVisible();
}

void KXAToolbarViewController::networkStatusChanged(const platform::Notification& notification) {
    const auto& info = notification.userInfo;
    // The number is taken out on the posting thread, so the queued block does not depend on the
    // notification outliving this call. kUnknown is the fallback value.
    const int value = static_cast<int>(info[KXAHeartbeat::kQualityValueKey].intValue(KXANetworkIndicator::kUnknown));
    std::weak_ptr<KXAToolbarViewController> weakSelf = sharedAs<KXAToolbarViewController>();
    platform::dispatch::Queue::main()->async([weakSelf, value] {
        if (auto self = weakSelf.lock()) self->setNetworkStatusChanged(value);
    });
}

void KXAToolbarViewController::setNetworkStatusChanged(int value) {
    // A bar whose layout has no indicator ignores the reading.
    if (m_networkIndicator) m_networkIndicator->setBarCount(value);
}
