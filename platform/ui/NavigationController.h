#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class NavigationBar;
class NavigationControllerDelegate;
class ScreenEdgePanGestureRecognizer;
class Toolbar;

// The platform's navigation controller: a stack of screens (its children), the top one shown
// under a navigation bar (whose items follow the stack: each screen's navigation item) and above
// an optional toolbar (showing the top screen's toolbar items).
//
// Stack changes take effect at once (the stack, the children, the bar's items); the screen
// follows: when the navigation controller is on screen, a push or pop is a transition from the
// screen shown to the new top: the delegate's willShow, the old screen's begin(disappearing), the
// new one's begin(appearing), a slide (push: in from the right; pop: out to the right) of
// kTransitionDuration through View::animate (so both animation modes apply) or nothing when not
// animated, then the old screen's end, the new one's end, the containment calls
// (didMoveToParentViewController for pushed screens, removeFromParentViewController for popped
// ones) and the delegate's didShow. While a transition runs, further changes only change the
// stack; the screen catches up without animation when the transition ends. Off screen, the top
// screen is put in place when the navigation controller next appears (with willShow / didShow
// around its appearance) and containment calls are made at once.
//
// Appearance is forwarded by hand: the navigation controller's own appearance goes to the screen
// shown. The back button pops (animated). The interactive pop: a drag from the left edge of the
// navigation controller's view (`interactivePopGestureRecognizer`) moves the top screen with the
// finger; lifting the finger past half the width (or flicking right) completes the pop, otherwise
// it is cancelled: the appearance transitions are reversed, the screen stays on the stack and the
// delegate hears no didShow.
//
// Layout: the navigation bar (44 points; 32 on a phone in landscape; 30 more with a prompt) at
// the top, 20 points down when the view starts at the top of a window and the status bar shows;
// the toolbar (44 points) at the bottom; the screen's view fills what is between. Hidden bars
// slide off (kHideShowBarDuration when animated). Main thread only.
class NavigationController : public ViewController {
public:
    static constexpr double kTransitionDuration = 0.35;
    static constexpr double kHideShowBarDuration = 0.2;
    static constexpr double kStatusBarInset = 20;
    static constexpr double kToolbarHeight = 44;
    // How far (a share of the width) an interactive pop must have gone to complete, and the
    // rightward speed (points per second) that completes it anyway.
    static constexpr double kInteractiveCompletionProgress = 0.5;
    static constexpr double kInteractiveCompletionVelocity = 500;

    static std::shared_ptr<NavigationController> create();
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> rootViewController);
    NavigationController();
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    virtual void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    // Throws std::invalid_argument for a controller already in the stack.
    virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // The popped screen; null when the stack has fewer than two.
    virtual std::shared_ptr<ViewController> popViewController(bool animated);
    // The popped screens, bottom first; empty when `controller` is not in the stack or is the top.
    virtual std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                             bool animated);
    virtual std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::shared_ptr<ViewController> topViewController() const;
    // What is on screen: a controller presented over the navigation controller, else the top.
    std::shared_ptr<ViewController> visibleViewController() const;

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<NavigationBar>& navigationBar() const { return navigationBar_; }
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    const std::shared_ptr<Toolbar>& toolbar() const { return toolbar_; }
    // Hidden unless shown.
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false);

    const std::shared_ptr<ScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer() const { return popGesture_; }
    // Whether a push or pop is being shown now (animated, or following a finger).
    bool isTransitionInProgress() const;
    bool isInteractiveTransition() const;
    // How far the interactive pop has gone (0...1); 0 when none runs.
    double interactiveProgress() const;

    // The part of the view the top screen's view fills.
    Rect contentFrame() const;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
    InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    void preferredContentSizeDidChangeForChildContentContainer(ViewController& child) override;

private:
    friend class ViewController;
    struct Transition;
    class BarDelegate;

    enum class TransitionKind { Push, Pop };

    void topToolbarItemsChanged(bool animated);
    void syncBar(bool animated);
    void ensureBarDelegate();
    void showTop(bool animated, TransitionKind kind);
    void startTransition(TransitionKind kind, const std::shared_ptr<ViewController>& from,
                         const std::shared_ptr<ViewController>& to, bool animated, bool interactive);
    void finishTransition();
    void cancelInteractivePop();
    void positionTransitionViews(double progress);
    void flushContainment();
    void installVisible(const std::shared_ptr<ViewController>& controller);
    void layoutNavigationViews();
    // Shows or hides the bar whose flag it is; on screen and animated, the content moves with it.
    void setBarHidden(bool NavigationController::*hiddenFlag, bool hidden, bool animated);
    double statusBarInset() const;
    double navigationBarHeight() const;
    void handlePopGesture();
    void notifyWillShow(ViewController& controller, bool animated);
    void notifyDidShow(ViewController& controller, bool animated);

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<ViewController> visible_;
    std::weak_ptr<ViewController> lastShown_;
    std::vector<std::shared_ptr<ViewController>> pendingDidMove_;
    std::vector<std::shared_ptr<ViewController>> pendingRemoval_;
    std::unique_ptr<Transition> transition_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::shared_ptr<NavigationBar> navigationBar_;
    std::shared_ptr<Toolbar> toolbar_;
    std::shared_ptr<View> contentContainer_;
    std::shared_ptr<ScreenEdgePanGestureRecognizer> popGesture_;
    std::shared_ptr<BarDelegate> barDelegate_;
    bool navigationBarHidden_ = false;
    bool toolbarHidden_ = true;
};

}  // namespace platform::ui
