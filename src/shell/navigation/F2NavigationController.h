#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"
#include "src/shell/navigation/F2NavigationBarDelegate.h"
#include "src/shell/navigation/F2NavigationStackItem.h"
#include "src/shell/navigation/F2NavigationTransitionCallBack.h"

namespace platform::ui {
class GestureRecognizer;
class NavigationItem;
}  // namespace platform::ui

class F2ActionBar;
class F2NavigationBar;
class F2NavigationControllerDelegate;
class F2NavigationControllerLayout;
class F2NavigationSwipeGestureRecognizer;
class F2NavigationTransition;
class F2NavigationTransitionView;

// Depth of the content layer; an incoming screen is drawn one above it, an uncovered one below.
inline constexpr double kF2NavigationContentLevel = 0.0;

// The shell's navigation controller: a stack of screens shown under a navigation bar and an
// action bar, with its own slide transitions, a back swipe from the left edge and a forward swipe
// from the right edge through the screens popped earlier (nearest first; any push empties that
// list). The stack item of the screen shown decides which bars show.
//
// Stack changes take effect on the arrays at once; the screen on show catches up through an
// animated transition or through the visible update, which runs on the next turn of the main run
// loop (several requests make one update). While a transition runs, further transitions are
// dropped; when it ends, a visible update is asked for so that a push made meanwhile comes on
// screen. A swipe whose recogniser fails (a second finger) ends like a lifted finger, so a
// transition never outlives its gesture. Main thread only.
class F2NavigationController : public platform::ui::ViewController,
                               public F2NavigationBarDelegate,
                               public F2NavigationStackItemObserver,
                               public F2NavigationTransitionCallBack {
public:
    using ViewControllers = std::vector<std::shared_ptr<platform::ui::ViewController>>;

    // Layer depths of the bar containers.
    static constexpr double kNavigationBarLevel = 20;
    static constexpr double kActionBarLevel = 10;
    // The platform's bar show-and-hide duration.
    static constexpr double kHideShowBarDuration = 0.2;
    static constexpr double kFadeDuration = 0.3;

    static std::shared_ptr<F2NavigationController> create();
    static std::shared_ptr<F2NavigationController> create(std::shared_ptr<platform::ui::ViewController> rootViewController);
    F2NavigationController();
    ~F2NavigationController() override;

    // --- The stack.
    virtual void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    // The screens popped, top first; empty when nothing was popped.
    virtual ViewControllers popToViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    virtual std::shared_ptr<platform::ui::ViewController> popViewControllerAnimated(bool animated);
    virtual ViewControllers popToRootViewControllerAnimated(bool animated);
    virtual void setViewControllers(ViewControllers controllers, bool animated);
    void setViewControllers(ViewControllers controllers) { setViewControllers(std::move(controllers), false); }

    const ViewControllers& viewControllers() const { return viewControllers_; }
    const ViewControllers& forwardViewControllers() const { return forwardViewControllers_; }
    std::shared_ptr<platform::ui::ViewController> topViewController() const;
    // The screen of the content container (can differ from the top until the next visible update).
    std::shared_ptr<platform::ui::ViewController> visibleViewController() const;
    // The navigation item of each screen, bottom first.
    std::vector<std::shared_ptr<platform::ui::NavigationItem>> items() const;
    // 1 while a push transition runs, 2 while a pop transition runs, 0 otherwise.
    int currentAnimation() const;

    // --- Bars, stack item, swipe and delegate.
    const std::shared_ptr<F2NavigationBar>& navigationBar() const { return navigationBar_; }
    const std::shared_ptr<F2ActionBar>& actionBar() const { return actionBar_; }
    const std::shared_ptr<F2NavigationStackItem>& currentStackItem() const { return currentStackItem_; }
    void setCurrentStackItem(const std::shared_ptr<F2NavigationStackItem>& item);
    double navigationBarHeight() const { return navigationBarHeight_; }
    void setNavigationBarHeight(double height);
    const std::shared_ptr<F2NavigationSwipeGestureRecognizer>& interactivePushPopGestureRecognizer() const {
        return swipeRecognizer_;
    }
    std::shared_ptr<F2NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Layers; the setters only store (the transitions swap layers through them).
    const std::shared_ptr<F2NavigationControllerLayout>& currentLayout() const { return currentLayout_; }
    void setCurrentLayout(std::shared_ptr<F2NavigationControllerLayout> layout) { currentLayout_ = std::move(layout); }
    const std::shared_ptr<F2NavigationTransitionView>& navigationBarContainer() const { return navigationBarContainer_; }
    void setNavigationBarContainer(std::shared_ptr<F2NavigationTransitionView> v) { navigationBarContainer_ = std::move(v); }
    const std::shared_ptr<F2NavigationTransitionView>& actionBarContainer() const { return actionBarContainer_; }
    void setActionBarContainer(std::shared_ptr<F2NavigationTransitionView> v) { actionBarContainer_ = std::move(v); }
    const std::shared_ptr<F2NavigationTransitionView>& contentContainer() const { return contentContainer_; }
    void setContentContainer(std::shared_ptr<F2NavigationTransitionView> v) { contentContainer_ = std::move(v); }
    const std::shared_ptr<F2NavigationTransitionView>& contentPeekContainer() const { return contentPeekContainer_; }
    void setContentPeekContainer(std::shared_ptr<F2NavigationTransitionView> v) { contentPeekContainer_ = std::move(v); }

    // --- Layout and the visible update.
    void setLayout(const std::shared_ptr<F2NavigationControllerLayout>& layout, bool animated);
    // The layout for a screen's stack item in the present orientation and width.
    std::shared_ptr<F2NavigationControllerLayout> layoutForStackItem(const F2NavigationStackItem* item) const;
    void updateVisibleIfNeeded();
    void setVisibleNeedsUpdate();

    // --- Transitions.
    const std::shared_ptr<F2NavigationTransition>& currentTransition() const { return currentTransition_; }
    void performTransition(const std::shared_ptr<F2NavigationTransition>& transition, bool animated);
    void navigationTransitionDidFinish(F2NavigationTransition& transition) override;
    // The edge swipe's action.
    void didSwipe(platform::ui::GestureRecognizer& recognizer);

    void notifyWillShowViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    void notifyDidShowViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);

    // --- Delegate roles.
    void navigationBarDidTapBack(F2NavigationBar& bar) override;
    void stackItemDidUpdate(const std::shared_ptr<F2NavigationStackItem>& item) override;

    // --- View controller.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
    bool shouldAutorotate() const override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;

private:
    std::shared_ptr<F2NavigationController> self();
    void detachAll();
    std::shared_ptr<F2NavigationTransition> makeSwipeTransition(bool back);

    ViewControllers viewControllers_;
    ViewControllers forwardViewControllers_;
    std::shared_ptr<F2NavigationTransition> currentTransition_;
    // The slide the edge swipe in progress began, which alone follows the finger.
    std::weak_ptr<F2NavigationTransition> swipeTransition_;
    std::shared_ptr<F2NavigationBar> navigationBar_;
    std::shared_ptr<F2ActionBar> actionBar_;
    std::weak_ptr<F2NavigationControllerDelegate> delegate_;
    std::shared_ptr<F2NavigationControllerLayout> currentLayout_;
    std::shared_ptr<F2NavigationStackItem> currentStackItem_;
    std::shared_ptr<F2NavigationTransitionView> navigationBarContainer_;
    std::shared_ptr<F2NavigationTransitionView> actionBarContainer_;
    std::shared_ptr<F2NavigationTransitionView> contentContainer_;
    std::shared_ptr<F2NavigationTransitionView> contentPeekContainer_;
    double navigationBarHeight_ = 64;
    std::shared_ptr<F2NavigationSwipeGestureRecognizer> swipeRecognizer_;
    bool swipeTargetAdded_ = false;
};

// The navigation controller holding `controller`: its parent when that is one, else the parent's,
// up the chain of parents; null at the top.
std::shared_ptr<F2NavigationController> f2NavigationController(const platform::ui::ViewController& controller);
