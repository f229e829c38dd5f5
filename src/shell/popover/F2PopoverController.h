#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"
#include "src/shell/popover/F2PopoverControllerPhoneDelegate.h"

namespace platform {
class ObserverToken;
struct Notification;
}  // namespace platform

namespace platform::ui {
class BarButtonItem;
class PopoverController;
class View;
class ViewController;
}  // namespace platform::ui

class F2AppStackController;
class F2PopoverControllerDelegate;
class F2PopoverControllerPhone;

// Shows a small floating screen pointing at a view, a rectangle of a view or a bar button item:
// the platform popover with the shell's background on the tablet, the shell's own look-alike on
// the phone. At most one popover is visible in the application: presenting one dismisses the
// visible one without animation. Main thread only.
class F2PopoverController : public platform::Object,
                            public platform::ui::PopoverControllerDelegate,
                            public F2PopoverControllerPhoneDelegate {
public:
    static constexpr unsigned kAnyDirection = 15;
    // Time after the status bar's rotation before the tablet popover shows again.
    static constexpr double kRepresentDelay = 0.1;

    // Each makes a controller, presents it and returns it (any direction, animated, unless given).
    static std::shared_ptr<F2PopoverController> presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                      const std::shared_ptr<platform::ui::View>& view);
    static std::shared_ptr<F2PopoverController> presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                      const platform::ui::Rect& rect,
                                                                      const std::shared_ptr<platform::ui::View>& view);
    static std::shared_ptr<F2PopoverController> presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                      const std::shared_ptr<platform::ui::BarButtonItem>& item);
    static std::shared_ptr<F2PopoverController> presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                      const std::shared_ptr<platform::ui::View>& view,
                                                                      unsigned permittedArrowDirections, bool animated);
    static std::shared_ptr<F2PopoverController> presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                      const platform::ui::Rect& rect,
                                                                      const std::shared_ptr<platform::ui::View>& view,
                                                                      unsigned permittedArrowDirections, bool animated);
    static std::shared_ptr<F2PopoverController> presentViewController(std::shared_ptr<platform::ui::ViewController> content,
                                                                      const std::shared_ptr<platform::ui::BarButtonItem>& item,
                                                                      unsigned permittedArrowDirections, bool animated);

    static std::shared_ptr<F2PopoverController> visiblePopover();
    static std::shared_ptr<platform::ui::View> viewFromBarButtonItem(const std::shared_ptr<platform::ui::BarButtonItem>& item);

    // The app stack of a view, installed by the app-stack layer (none until then).
    using AppStackLookup = std::function<std::shared_ptr<F2AppStackController>(platform::ui::View&)>;
    static void setAppStackLookup(AppStackLookup lookup);

    static std::shared_ptr<F2PopoverController> create(std::shared_ptr<platform::ui::ViewController> content,
                                                       std::shared_ptr<platform::ui::View> view,
                                                       std::shared_ptr<platform::ui::BarButtonItem> item, const platform::ui::Rect& rect,
                                                       unsigned permittedArrowDirections);
    F2PopoverController();
    ~F2PopoverController() override;

    void presentAnimated(bool animated);
    void presentPopoverFromRect(const platform::ui::Rect& rect, const std::shared_ptr<platform::ui::View>& view,
                                unsigned permittedArrowDirections, bool animated);
    void presentPopoverFromBarButtonItem(const std::shared_ptr<platform::ui::BarButtonItem>& item, unsigned permittedArrowDirections,
                                         bool animated);
    void dismissPopoverAnimated(bool animated);
    void dismissPopoverAfterDelay(double seconds);
    void autoDismissPopover();
    // On the tablet: the size of the content in the popover. Set before presenting (or while a
    // rotation has the popover down) it is kept for the popover that shows. On the phone nothing
    // happens and the size reads as zero: the look-alike takes the content view's size.
    void setPopoverContentSize(platform::ui::Size size, bool animated);
    platform::ui::Size popoverContentSize() const;
    std::shared_ptr<F2AppStackController> appStack() const;
    void willChangeStatusBarOrientation(const platform::Notification& notification);

    const std::shared_ptr<platform::ui::ViewController>& contentViewController() const { return contentViewController_; }
    std::shared_ptr<F2PopoverControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2PopoverControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    bool useDefaultArrowDirectionsForPhone() const { return useDefaultArrowDirectionsForPhone_; }
    void setUseDefaultArrowDirectionsForPhone(bool use) { useDefaultArrowDirectionsForPhone_ = use; }
    // Set by the action sheet shown in this popover: runs once when the popover is dismissed,
    // whoever dismisses it (its caller, the person, a delay, another popover, a vanished source),
    // so that the sheet never stays "visible" behind a closed popover. The rotation, which takes
    // the tablet popover down only to show it again, does not run it.
    void setActionSheetDismissal(std::function<void()> dismissal) { actionSheetDismissal_ = std::move(dismissal); }
    bool hasActionSheet() const { return static_cast<bool>(actionSheetDismissal_); }
    F2PopoverBackgroundView::Kind popoverBackgroundViewClass() const { return backgroundKind_; }
    const std::shared_ptr<F2PopoverControllerPhone>& phonePopover() const { return popoverControllerPhone_; }
    const std::shared_ptr<platform::ui::PopoverController>& padPopover() const { return popoverControllerPad_; }

    // Platform popover (tablet).
    bool popoverControllerShouldDismissPopover(platform::ui::PopoverController& popover) override;
    void popoverControllerDidDismissPopover(platform::ui::PopoverController& popover) override;
    void popoverControllerWillRepositionPopover(platform::ui::PopoverController& popover, platform::ui::Rect& rect,
                                                std::shared_ptr<platform::ui::View>& view) override;
    // Phone look-alike.
    void popoverControllerDidDismiss(F2PopoverControllerPhone& popover) override;

private:
    std::shared_ptr<F2PopoverController> self();
    void makePadPopover();
    // Points the tablet background's arrow where the platform placed the popover (after every
    // placement: presenting, a new content size, the content's new preferred size).
    void fitPadBackground(platform::ui::PopoverController& pad);
    // Drops the tablet popover, keeping the content size it had for the next one.
    std::shared_ptr<platform::ui::PopoverController> takePadPopover();

    std::shared_ptr<platform::ui::PopoverController> popoverControllerPad_;
    std::shared_ptr<F2PopoverControllerPhone> popoverControllerPhone_;
    F2PopoverBackgroundView::Kind backgroundKind_ = F2PopoverBackgroundView::Kind::Plain;
    std::shared_ptr<platform::ui::View> presentedFromView_;
    std::shared_ptr<platform::ui::BarButtonItem> presentedFromButtonItem_;
    platform::ui::Rect presentedFromRect_;
    unsigned arrowDirections_ = kAnyDirection;
    bool useDefaultArrowDirectionsForPhone_ = true;
    std::weak_ptr<F2PopoverControllerDelegate> delegate_;
    std::shared_ptr<platform::ui::ViewController> contentViewController_;
    std::unique_ptr<platform::ObserverToken> rotationObservation_;
    std::weak_ptr<F2PopoverBackgroundView> padBackground_;
    platform::ui::Size padContentSize_;
    std::function<void()> actionSheetDismissal_;
};

// The visible popover when `controller` or one of its ancestors is its content; null otherwise.
std::shared_ptr<F2PopoverController> f2PopoverController(const platform::ui::ViewController& controller);
