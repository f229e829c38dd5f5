/*
 * Collects buttons and shows them either in a window of their own or in a popover, depending on
 * the device idiom. Each present call ends in presentAnimated, which clears away whatever is
 * shown, records this sheet in a single static slot and branches to the phone or pad path. A tap,
 * a popover that closed by itself and a failed presentation all meet in dismissAnimated, where
 * m_shown lets the teardown and the `dismissed` callback run once per presentation. Buttons have
 * to be added before presenting, because the list is copied at that moment.
 */
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/theme/F2ActionSheet/F2ActionSheetPopoverPresenter.h"
#include "src/theme/F2ActionSheet/F2ActionSheetViewController.h"
#include "src/theme/F2ActionSheet/F2ActionSheetViewPhone.h"

namespace {

// Returned by reference so that callers can assign or reset the slot itself. The owning pointer in
// it lets a caller present a sheet and drop its own pointer.
std::shared_ptr<F2ActionSheet>& currentActionSheet() {
    static std::shared_ptr<F2ActionSheet> current;
    return current;
}

bool sheetIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

constexpr double kSheetAnimationDuration = 0.25;

}  // namespace

std::shared_ptr<F2ActionSheet> F2ActionSheet::create(std::string title) {
    // The constructor is private, which rules out std::make_shared. Going through a shared_ptr
    // here also gives self() the owner that shared_from_this() needs.
    std::shared_ptr<F2ActionSheet> sheet(new F2ActionSheet());
    sheet->m_title = std::move(title);
    return sheet;
}

F2ActionSheet::~F2ActionSheet() = default;

std::shared_ptr<F2ActionSheet> F2ActionSheet::self() { return std::static_pointer_cast<F2ActionSheet>(shared_from_this()); }

void F2ActionSheet::addButtonWithTitle(const std::string& title, std::function<void()> block) {
    m_buttons.push_back(F2ActionSheetButton::create(F2ActionSheetButtonTypeNormal, title, std::move(block), self()));
}

void F2ActionSheet::addDisabledButtonWithTitle(const std::string& title) {
    // The callback stays empty, which tapOnlyNonCancelButtonNow() tolerates because it tests the
    // block before calling it.
    auto button = F2ActionSheetButton::create(F2ActionSheetButtonTypeNormal, title, {}, self());
    button->button()->setEnabled(false);
    m_buttons.push_back(std::move(button));
}

void F2ActionSheet::addDestructiveButtonWithTitle(const std::string& title, bool preserveOrder, std::function<void()> block) {
    auto button = F2ActionSheetButton::create(F2ActionSheetButtonTypeDestructive, title, std::move(block), self());
    if (preserveOrder) {
        // A button kept in order counts in itemCount() and buttons(); the one in the separate slot
        // below does not, and a second call replaces it.
        m_buttons.push_back(std::move(button));
    } else {
        m_destructiveButton = std::move(button);
    }
}

void F2ActionSheet::addCancelButtonWithTitle(const std::string& title, std::function<void()> block) {
    m_cancelButton = F2ActionSheetButton::create(F2ActionSheetButtonTypeCancel, title, std::move(block), self());
}

// With destructive D, plain A and B, and cancel C, the phone gets D, A, B, C and the pad gets D,
// A, B. On the pad, closing the popover therefore runs `dismissed` but not the cancel button's
// callback.
std::vector<std::shared_ptr<F2ActionSheetButton>> F2ActionSheet::displayButtons(bool pad) const {
    std::vector<std::shared_ptr<F2ActionSheetButton>> shown;
    if (m_destructiveButton) shown.push_back(m_destructiveButton);
    shown.insert(shown.end(), m_buttons.begin(), m_buttons.end());
    if (m_cancelButton && !pad) shown.push_back(m_cancelButton);
    return shown;
}

void F2ActionSheet::presentAnimated(bool animated) {
    // Dismissing below can empty the static slot, which may hold the last owner of this sheet.
    auto keep = self();
    if (auto visible = currentActionSheet(); visible && visible != keep) visible->dismissAnimated(true);
    // Presenting a sheet that is already up takes it down first, so its `dismissed` callback runs
    // before it reappears. This has to precede m_shown = true, or the sheet would dismiss the
    // presentation it is just starting.
    if (m_shown) dismissAnimated(false);
    currentActionSheet() = keep;
    m_shown = true;
    if (sheetIsPad()) {
        presentPadAnimated(animated);
    } else {
        presentPhoneAnimated(animated);
    }
}

void F2ActionSheet::presentFromRect(const platform::ui::Rect& rect, const std::shared_ptr<platform::ui::View>& view,
                                    unsigned permittedArrowDirections, bool animated) {
    m_rect = rect;
    m_view = view;
    // Only one anchor may remain from call to call, so a bar item from an earlier presentation is
    // dropped. Calling presentAnimated() directly reuses the last anchor.
    m_item.reset();
    m_arrowDirections = permittedArrowDirections;
    presentAnimated(animated);
}

void F2ActionSheet::presentFromView(const std::shared_ptr<platform::ui::View>& view, unsigned permittedArrowDirections, bool animated) {
    presentFromRect({}, view, permittedArrowDirections, animated);
}

void F2ActionSheet::presentFromBarButtonItem(const std::shared_ptr<platform::ui::BarButtonItem>& item, unsigned permittedArrowDirections,
                                             bool animated) {
    m_view.reset();
    m_item = item;
    m_arrowDirections = permittedArrowDirections;
    presentAnimated(animated);
}

void F2ActionSheet::presentPhoneAnimated(bool animated) {
    // Read before makeKeyAndVisible() below; afterwards the key window would be the sheet's own
    // and there would be nothing to give the key status back to.
    m_previousKeyWindow = platform::ui::Window::keyWindow();
    platform::ui::Rect screen = platform::ui::Screen::main().bounds();
    m_window = platform::ui::Window::create(screen);
    m_window->setWindowLevel(platform::ui::Window::kLevelStatusBar);
    m_window->setBackgroundColor(platform::ui::Color::clear());
    m_window->makeKeyAndVisible();

    m_shadowView = platform::ui::View::create(m_window->bounds());
    m_shadowView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_shadowView->setBackgroundColor(platform::ui::Color::black());
    m_shadowView->setAlpha(0);
    m_window->addSubview(m_shadowView);

    // The platform turns windows with the interface, so the container simply fills the window.
    m_containerView = platform::ui::View::create(m_window->bounds());
    m_containerView->setBackgroundColor(platform::ui::Color::clear());
    double width = m_containerView->bounds().size.width;
    double height = m_containerView->bounds().size.height;
    m_actionSheetView = F2ActionSheetViewPhone::create(m_title, displayButtons(false), width);
    m_actionSheetView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                           platform::ui::AutoresizingMask::FlexibleHeight);
    m_actionSheetView->setBackgroundColor(platform::ui::Color::clear());
    m_containerView->addSubview(m_actionSheetView);
    m_window->addSubview(m_containerView);
    platform::ui::Rect sheet = m_actionSheetView->frame();
    // The sheet starts just below the visible area. In a window 480 high, a sheet 200 high starts
    // at y = 480 and the animation takes it to 480 - 200 = 280.
    m_actionSheetView->setFrame({0, height, width, sheet.height()});

    auto container = m_containerView;
    auto sheetView = m_actionSheetView;
    auto shadow = m_shadowView;
    // Taps are ignored while the sheet moves, so no button can be hit in mid-slide.
    container->setUserInteractionEnabled(false);
    platform::ui::View::animate(
        animated ? kSheetAnimationDuration : 0,
        [shadow, sheetView, width, height] {
            shadow->setAlpha(0.5);
            sheetView->setFrame({0, height - sheetView->frame().height(), width, sheetView->frame().height()});
        },
        [container](bool) { container->setUserInteractionEnabled(true); });
}

void F2ActionSheet::presentPadAnimated(bool animated) {
    if (!m_view && !m_item) {
        dismissAnimated(false);  // nowhere to show it: it would stay "visible" for ever
        return;
    }
    auto controller = F2ActionSheetViewController::controllerWithTitle(m_title, displayButtons(true));
    // The sheet owns the popover, so a callback with an owning pointer back to the sheet could
    // form a cycle that keeps both alive.
    std::weak_ptr<F2ActionSheet> weakSelf = self();
    m_popoverController = F2ActionSheetPopoverPresenter::installed()->present(
        controller, {m_rect, m_view, m_item}, m_arrowDirections, animated, [weakSelf] {
            if (auto sheet = weakSelf.lock()) sheet->popoverClosed();
        });
    // A presenter that returns nothing, or a popover that did not appear, counts as a dismissal.
    // `dismissed` then runs before the present call returns.
    if (!m_popoverController || !m_popoverController->isPopoverVisible()) dismissAnimated(false);
}

void F2ActionSheet::popoverClosed() {
    // With the pointer cleared, dismissPadAnimated() finds nothing and does not dismiss the
    // popover a second time. If the sheet itself began the dismissal, m_shown is already false and
    // the next call returns at once.
    m_popoverController.reset();  // already off the screen
    dismissAnimated(true);
}

void F2ActionSheet::dismissAnimated(bool animated) {
    if (!m_shown) return;
    // Cleared before anything else runs, so a nested call from the popover or from a callback
    // stops at the check above.
    m_shown = false;
    auto keep = self();
    if (currentActionSheet() == keep) currentActionSheet().reset();
    if (m_window) {
        dismissPhoneAnimated(animated);
    } else {
        dismissPadAnimated(animated);
    }
    // Called through a copy, so the callback may replace itself with setDismissed() while it runs.
    // It does not wait for the animation's completion handler.
    auto dismissed = m_dismissed;
    if (dismissed) dismissed();
}

void F2ActionSheet::dismissPadAnimated(bool animated) {
    auto popover = std::move(m_popoverController);
    if (popover) popover->dismiss(animated);
}

void F2ActionSheet::dismissPhoneAnimated(bool animated) {
    // Moving the window out makes m_window null at once, so the sheet can be presented again while
    // the old window slides away. The completion handler's copy keeps that window alive until it
    // is hidden.
    auto window = std::move(m_window);
    auto container = std::move(m_containerView);
    auto sheetView = m_actionSheetView;
    auto shadow = m_shadowView;
    auto previous = m_previousKeyWindow;
    container->setUserInteractionEnabled(false);
    double height = window->bounds().size.height;
    platform::ui::View::animate(
        animated ? kSheetAnimationDuration : 0,
        [shadow, sheetView, height] {
            shadow->setAlpha(0);
            platform::ui::Rect frame = sheetView->frame();
            sheetView->setFrame({frame.x(), height, frame.width(), frame.height()});
        },
        [window, container, previous](bool) {
            container->setUserInteractionEnabled(true);
            window->setHidden(true);
            // The earlier key window is held weakly; if it has gone in the meantime, nothing is
            // made key here.
            if (auto key = previous.lock()) key->makeKeyAndVisible();
        });
}

void F2ActionSheet::didTapButton(F2ActionSheetButton& button) {
    auto keep = self();
    // The callback runs after the dismissal so that it can present a sheet, even this same one. In
    // the reverse order, the dismissal would close what the callback had just shown.
    auto block = button.block();
    dismissAnimated(true);
    if (block) block();
}

bool F2ActionSheet::tapOnlyNonCancelButtonNow() {
    // With no button or with two or more it returns false and runs nothing, and the caller still
    // has to present the sheet. On success neither the shown state nor `dismissed` is touched.
    if (m_buttons.size() != 1) return false;
    auto block = m_buttons.front()->block();
    if (block) block();
    return true;
}

// Null when no sheet is up. A phone sheet that is still sliding out no longer counts, because the
// slot is emptied before the animation starts.
std::shared_ptr<F2ActionSheet> F2ActionSheet::visibleActionSheet() { return currentActionSheet(); }
