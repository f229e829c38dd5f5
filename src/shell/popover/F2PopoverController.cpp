/*
 * Runs one popover at a time for the application: the platform's own on a tablet, a look-alike
 * elsewhere. The presentViewController calls set up a controller through create, then
 * presentAnimated closes the popover shown before and puts the new one in a single static slot.
 * Closing by code, by tap, by timer or for a missing source ends in dismissPopoverAnimated, which
 * empties the slot and tells an action sheet once. A rotation on a tablet closes the platform
 * popover but leaves the slot filled, so that the same controller can present again.
 */
#include "src/shell/popover/F2PopoverController.h"

#include <utility>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationStackItem.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"
#include "src/shell/popover/F2PopoverControllerPhone.h"

using platform::ui::Rect;

namespace {

// The slot holds a strong reference, so a popover stays alive while it shows even if the caller
// drops the pointer it was given.
std::shared_ptr<F2PopoverController>& visibleController() {
    static std::shared_ptr<F2PopoverController> visible;
    return visible;
}

F2PopoverController::AppStackLookup& appStackLookup() {
    static F2PopoverController::AppStackLookup lookup;
    return lookup;
}

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Content under a navigation bar gets the background with less room above it.
bool showsNavigationBar(const std::shared_ptr<platform::ui::ViewController>& content) {
    if (auto shell = std::dynamic_pointer_cast<F2NavigationController>(content)) {
        auto item = F2NavigationStackItem::of(shell->topViewController().get());
        // A top screen without a stack item counts as showing its bar.
        return !item || !item->hidesNavigationBar();
    }
    if (auto system = std::dynamic_pointer_cast<platform::ui::NavigationController>(content)) {
        return !system->isNavigationBarHidden();
    }
    return false;
}

}  // namespace

// --- Class operations.

std::shared_ptr<F2PopoverController> F2PopoverController::presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                               const std::shared_ptr<platform::ui::View>& view) {
    return presentViewController(std::move(content), view, kAnyDirection, true);
}

std::shared_ptr<F2PopoverController> F2PopoverController::presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                               const Rect& rect, const std::shared_ptr<platform::ui::View>& view) {
    return presentViewController(std::move(content), rect, view, kAnyDirection, true);
}

std::shared_ptr<F2PopoverController> F2PopoverController::presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                               const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    return presentViewController(std::move(content), item, kAnyDirection, true);
}

std::shared_ptr<F2PopoverController> F2PopoverController::presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                               const std::shared_ptr<platform::ui::View>& view,
                                                                               unsigned permittedArrowDirections, bool animated) {
    // The empty rect stands for the whole bounds of the view, which presentAnimated reads when it
    // shows the popover.
    return presentViewController(std::move(content), Rect{}, view, permittedArrowDirections, animated);
}

std::shared_ptr<F2PopoverController> F2PopoverController::presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                               const Rect& rect, const std::shared_ptr<platform::ui::View>& view,
                                                                               unsigned permittedArrowDirections, bool animated) {
    auto controller = create(std::move(content), view, nullptr, rect, permittedArrowDirections);
    controller->presentAnimated(animated);
    return controller;
}

std::shared_ptr<F2PopoverController> F2PopoverController::presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                               const std::shared_ptr<platform::ui::BarButtonItem>& item,
                                                                               unsigned permittedArrowDirections, bool animated) {
    auto controller = create(std::move(content), nullptr, item, Rect{}, permittedArrowDirections);
    controller->presentAnimated(animated);
    return controller;
}

std::shared_ptr<F2PopoverController> F2PopoverController::visiblePopover() { return visibleController(); }

std::shared_ptr<platform::ui::View> F2PopoverController::viewFromBarButtonItem(const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    return item ? item->view() : nullptr;
}

void F2PopoverController::setAppStackLookup(AppStackLookup lookup) { appStackLookup() = std::move(lookup); }

// --- Life.

std::shared_ptr<F2PopoverController> F2PopoverController::create(std::shared_ptr<platform::ui::ViewController> content,
                                                                 std::shared_ptr<platform::ui::View> view,
                                                                 std::shared_ptr<platform::ui::BarButtonItem> item, const Rect& rect,
                                                                 unsigned permittedArrowDirections) {
    auto controller = std::make_shared<F2PopoverController>();
    controller->presentedFromView_ = std::move(view);
    controller->presentedFromButtonItem_ = std::move(item);
    controller->presentedFromRect_ = rect;
    controller->arrowDirections_ = permittedArrowDirections;
    // Has to come before the move below, after which `content` would be null and the background
    // would come out plain.
    if (F2DeviceSystemMajorVersion() >= 7 && showsNavigationBar(content)) {
        controller->backgroundKind_ = F2PopoverBackgroundView::Kind::Navigation;
    }
    controller->contentViewController_ = std::move(content);
    // The controller owns the observation, so a strong pointer in its handler would keep the
    // controller alive for good.
    std::weak_ptr<F2PopoverController> weak = controller;
    controller->rotationObservation_ = std::make_unique<platform::ObserverToken>(platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::ApplicationWindows::kWillChangeStatusBarOrientationNotification, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) {
                self->willChangeStatusBarOrientation(notification);
            }
        }));
    return controller;
}

F2PopoverController::F2PopoverController() = default;

F2PopoverController::~F2PopoverController() {
    // The timed closing is filed under this address, so it is cancelled before the object goes.
    // The delegates are cleared because something else may still hold the popovers.
    platform::RunLoop::main().cancelPerforms(this);
    rotationObservation_.reset();
    if (popoverControllerPad_) {
        popoverControllerPad_->setDelegate({});
    }
    if (popoverControllerPhone_) {
        popoverControllerPhone_->setDelegate({});
    }
}

// Needs an object already owned by a shared_ptr, so it cannot be used in the constructor or
// destructor. That is why create does the setting up.
std::shared_ptr<F2PopoverController> F2PopoverController::self() {
    return std::static_pointer_cast<F2PopoverController>(shared_from_this());
}

// --- Presenting.

void F2PopoverController::presentAnimated(bool animated) {
    auto keep = self();
    auto& visible = visibleController();
    if (visible && visible != keep) {
        // The dismissal resets the very slot that `visible` refers to, so this copy keeps the
        // former controller alive until its dismissal has returned.
        auto previous = visible;
        previous->dismissPopoverAnimated(false);
    }
    // The slot is taken before the source is checked, so a missing source goes through the usual
    // closing, which empties the slot again and tells the sheet.
    visible = keep;
    if (presentedFromView_) {
        // A button of 44 by 44 without a rect is pointed at as 0, 0, 44, 44. The bounds are read
        // at each showing, so the one after a rotation uses the new size.
        const Rect rect = presentedFromRect_ == Rect{} ? presentedFromView_->bounds() : presentedFromRect_;
        if (!presentedFromView_->superview() || !F2Utils::isViewOnScreenAndNotHidden(presentedFromView_.get())) {
            // The source is gone: close instead of pointing at nothing.
            dismissPopoverAnimated(true);
            return;
        }
        presentPopoverFromRect(rect, presentedFromView_, arrowDirections_, animated);
    } else {
        presentPopoverFromBarButtonItem(presentedFromButtonItem_, arrowDirections_, animated);
    }
}

void F2PopoverController::presentPopoverFromRect(const Rect& rect, const std::shared_ptr<platform::ui::View>& view,
                                                 unsigned permittedArrowDirections, bool animated) {
    if (isPad()) {
        makePadPopover();
        popoverControllerPad_->presentFromRect(rect, view, static_cast<platform::ui::PopoverArrowDirection>(permittedArrowDirections), animated);
        return;
    }
    // Each showing off the tablet makes a new look-alike. The former one loses its delegate first,
    // so it can no longer report its closing here.
    if (popoverControllerPhone_) {
        popoverControllerPhone_->setDelegate({});
    }
    popoverControllerPhone_ = F2PopoverControllerPhone::controllerWithContentViewController(contentViewController_);
    popoverControllerPhone_->setDelegate(std::static_pointer_cast<F2PopoverControllerPhoneDelegate>(self()));
    // With the flag off, the look-alike may point in any direction, whatever the caller permitted.
    popoverControllerPhone_->presentPopoverFromRect(rect, view, useDefaultArrowDirectionsForPhone_ ? permittedArrowDirections : kAnyDirection,
                                                    animated);
}

void F2PopoverController::presentPopoverFromBarButtonItem(const std::shared_ptr<platform::ui::BarButtonItem>& item,
                                                          unsigned permittedArrowDirections, bool animated) {
    if (isPad()) {
        makePadPopover();
        popoverControllerPad_->presentFromBarButtonItem(item, static_cast<platform::ui::PopoverArrowDirection>(permittedArrowDirections),
                                                        animated);
        // Set after presenting so that it has the last word: no view outside the popover receives
        // touches while it shows.
        popoverControllerPad_->setPassthroughViews({});
        return;
    }
    // Without a view the look-alike points at the window's zero rectangle.
    auto view = viewFromBarButtonItem(item);
    presentPopoverFromRect(view ? view->bounds() : Rect{}, view, permittedArrowDirections, animated);
}

// Keeps using the same platform popover until takePadPopover has emptied the pointer, and then
// builds a new one from the stored content, background kind and size.
void F2PopoverController::makePadPopover() {
    if (popoverControllerPad_) {
        return;
    }
    popoverControllerPad_ = platform::ui::PopoverController::create(contentViewController_);
    popoverControllerPad_->setDelegate(std::static_pointer_cast<platform::ui::PopoverControllerDelegate>(self()));
    const auto kind = backgroundKind_;
    // The platform popover belongs to this controller and keeps the handlers below, so a strong
    // pointer in them would form a cycle.
    std::weak_ptr<F2PopoverController> weak = self();
    popoverControllerPad_->setBackgroundViewFactory([kind, weak]() -> std::shared_ptr<platform::ui::View> {
        auto background = F2PopoverBackgroundView::create(kind, Rect{});
        if (auto me = weak.lock()) {
            // Remembered weakly for fitPadBackground. The returned pointer is what keeps the
            // background alive.
            me->padBackground_ = background;
        }
        return background;
    }, F2PopoverBackgroundView::contentViewInsets(kind), F2PopoverBackgroundView::arrowHeight());
    popoverControllerPad_->setPlacementHandler([weak](platform::ui::PopoverController& pad) {
        if (auto me = weak.lock()) {
            me->fitPadBackground(pad);
        }
    });
    // Applies a size set earlier or carried over from the former platform popover. A zero width or
    // height means that none was given, and the platform's own sizing stands.
    if (padContentSize_.width > 0 && padContentSize_.height > 0) {
        popoverControllerPad_->setPopoverContentSize(padContentSize_, false);
    }
}

// Detaches the platform popover and hands it to the caller, or null if there is none. From then on
// popoverControllerDidDismissPopover no longer treats it as the current one. The saved size lets
// the next popover open as large as this one.
std::shared_ptr<platform::ui::PopoverController> F2PopoverController::takePadPopover() {
    auto pad = std::move(popoverControllerPad_);
    popoverControllerPad_.reset();
    if (pad) {
        // What the platform holds now: a size the content preferred since replaced the one set.
        padContentSize_ = pad->popoverContentSize();
        pad->setPlacementHandler({});
    }
    return pad;
}

void F2PopoverController::fitPadBackground(platform::ui::PopoverController& pad) {
    auto background = padBackground_.lock();
    auto panel = pad.panelView();
    auto source = pad.sourceView();
    // Placement can be reported for a popover already replaced, or before the background, panel or
    // source exists. Nothing is moved then.
    if (&pad != popoverControllerPad_.get() || !background || !panel || !source) {
        return;
    }
    const unsigned direction = static_cast<unsigned>(pad.popoverArrowDirection());
    // Converted to the panel's coordinates so that the two centres can be compared. With a panel
    // 320 wide and a source centred at x = 250, an up or down arrow gets the offset 250 - 160 =
    // 90.
    const Rect r = source->convertRect(pad.sourceRect(), panel.get());
    const auto b = panel->bounds();
    // The direction comes first, because setArrowOffset reads it to choose the side.
    background->setArrowDirection(direction);
    const bool vertical = direction == F2PopoverBackgroundView::Up || direction == F2PopoverBackgroundView::Down;
    background->setArrowOffset(vertical ? r.midX() - b.midX() : r.midY() - b.midY());
}

// --- Dismissing.

void F2PopoverController::dismissPopoverAnimated(bool animated) {
    // Emptying the slot may drop the last other reference, and members are still used after that.
    auto keep = self();
    // A timed closing still waiting must not close a later showing of this controller.
    platform::RunLoop::main().cancelPerforms(this);
    if (popoverControllerPad_) {
        popoverControllerPad_->dismiss(animated);
    }
    if (popoverControllerPhone_) {
        popoverControllerPhone_->dismissPopoverAnimated(animated);
    }
    // Another popover may hold the slot by now, and closing this one must not push it out.
    if (visibleController() == keep) {
        visibleController().reset();
    }
    // Last, as the sheet's own dismissal may start new work.
    if (auto sheet = std::exchange(actionSheetDismissal_, nullptr)) {
        sheet();
    }
}

void F2PopoverController::dismissPopoverAfterDelay(double seconds) {
    auto& loop = platform::RunLoop::main();
    // A new delay replaces the one still waiting. Asking for 5 seconds and, one second later, for
    // 2 closes the popover 3 seconds after the first call.
    loop.cancelPerforms(this);
    std::weak_ptr<F2PopoverController> weak = self();
    loop.performAfter(
        seconds,
        [weak] {
            if (auto me = weak.lock()) {
                me->autoDismissPopover();
            }
        },
        this);
}

void F2PopoverController::autoDismissPopover() { dismissPopoverAnimated(true); }

void F2PopoverController::setPopoverContentSize(platform::ui::Size size, bool animated) {
    if (!isPad()) {
        return;
    }
    // Kept even when no platform popover exists yet, so that makePadPopover can apply it. Off the
    // tablet the size is ignored.
    padContentSize_ = size;
    if (popoverControllerPad_) {
        popoverControllerPad_->setPopoverContentSize(size, animated);
    }
}

platform::ui::Size F2PopoverController::popoverContentSize() const {
    // The live popover is asked first, as its size may differ from the stored one. Off the tablet
    // the result is zero.
    if (popoverControllerPad_) {
        return popoverControllerPad_->popoverContentSize();
    }
    return isPad() ? padContentSize_ : platform::ui::Size{};
}

// Starts from the source view, or from the bar button's view if there is none. A lookup given to
// setAppStackLookup goes before the search in F2ViewControllerAppStack.
std::shared_ptr<F2AppStackController> F2PopoverController::appStack() const {
    auto view = presentedFromView_ ? presentedFromView_ : viewFromBarButtonItem(presentedFromButtonItem_);
    if (!view) return nullptr;
    if (appStackLookup()) return appStackLookup()(*view);
    return F2ViewControllerAppStack::appStackOfView(view);
}

void F2PopoverController::willChangeStatusBarOrientation(const platform::Notification& notification) {
    // Only the controller in the slot reacts, and only while its platform popover is showing, so
    // the look-alike is left alone.
    if (visibleController().get() != this || !popoverControllerPad_ || !popoverControllerPad_->isPopoverVisible()) {
        return;
    }
    // Taken out and stripped of its delegate, the old popover closes without reaching
    // popoverControllerDidDismissPopover, which would empty the slot and tell the action sheet
    // that it was closed.
    auto pad = takePadPopover();
    pad->setDelegate({});
    pad->dismiss(false);
    // The platform's constant serves when the notification carries no duration.
    double duration = platform::ui::ApplicationWindows::kRotationDuration;
    if (const auto* value = notification.userInfo.find(platform::ui::ApplicationWindows::kAnimationDurationUserInfoKey)) {
        duration = value->doubleValue(duration);
    }
    std::weak_ptr<F2PopoverController> weak = self();
    // Waits for the rotation and a little longer, so that the source is measured in its new place.
    platform::dispatch::Queue::main()->after(duration + kRepresentDelay, [weak] {
        auto me = weak.lock();
        // During the wait the popover may have been closed or replaced. The slot then no longer
        // holds this controller, and nothing is shown.
        if (!me || visibleController() != me) {
            return;
        }
        // It may also have been presented again in the meantime, and then it is left as it is.
        if (!me->popoverControllerPad_ || !me->popoverControllerPad_->isPopoverVisible()) {
            me->presentAnimated(true);
        }
    });
}

// --- Delegate roles.

bool F2PopoverController::popoverControllerShouldDismissPopover(platform::ui::PopoverController& popover) {
    (void)popover;
    auto delegate = this->delegate();
    // Without a delegate the popover may close.
    return delegate ? delegate->popoverControllerShouldDismissPopover(*this) : true;
}

void F2PopoverController::popoverControllerDidDismissPopover(platform::ui::PopoverController& popover) {
    // A popover already taken away or replaced must not close the current one.
    if (&popover != popoverControllerPad_.get()) {
        return;
    }
    auto keep = self();
    // The delegate is told while this controller is still in the slot, so visiblePopover still
    // returns it during the call unless the delegate changes that.
    if (auto delegate = this->delegate()) {
        delegate->popoverControllerDidDismissPopover(*this);
    }
    // The platform has already closed this popover. Taking it out first keeps
    // dismissPopoverAnimated from closing it again and leaves only the timer, the slot and the
    // sheet to deal with.
    takePadPopover();
    dismissPopoverAnimated(true);
}

void F2PopoverController::popoverControllerWillRepositionPopover(platform::ui::PopoverController& popover, Rect& rect,
                                                                 std::shared_ptr<platform::ui::View>& view) {
    (void)popover;
    if (auto delegate = this->delegate()) {
        // Rect and view are passed by reference, so the delegate can point the popover at another
        // place.
        delegate->popoverControllerWillRepositionPopover(*this, rect, view);
    }
}

void F2PopoverController::popoverControllerDidDismiss(F2PopoverControllerPhone& popover) {
    if (&popover != popoverControllerPhone_.get()) {
        return;
    }
    auto keep = self();
    if (auto delegate = this->delegate()) {
        delegate->popoverControllerDidDismissPopover(*this);
    }
    // Dropped first for the same reason as on the tablet: the shared closing below would dismiss
    // it a second time.
    popoverControllerPhone_.reset();
    dismissPopoverAnimated(true);
}

// Climbs from the given controller through its parents until one is the content of the visible
// popover. A screen inside a navigation controller thus finds the popover around it, and the
// result is null when the top is reached without a match.
std::shared_ptr<F2PopoverController> f2PopoverController(const platform::ui::ViewController& controller) {
    auto visible = F2PopoverController::visiblePopover();
    if (!visible) {
        return nullptr;
    }
    if (visible->contentViewController().get() == &controller) {
        return visible;
    }
    auto parent = controller.parentViewController();
    return parent ? f2PopoverController(*parent) : nullptr;
}
