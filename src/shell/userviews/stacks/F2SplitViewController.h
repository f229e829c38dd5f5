#pragma once

#include <memory>

#include "platform/ui/ViewController.h"
#include "src/shell/userviews/toolbars/F2ToolbarSplitView.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizerHost.h"

namespace platform::ui {
class GestureRecognizer;
class ImageView;
class SwipeGestureRecognizer;
class TapGestureRecognizer;
class View;
}  // namespace platform::ui

class F2NavigationController;
class F2SplitViewControllerDelegate;
class F2SwipeGestureRecognizer;

// Layouts of the split view, chosen per orientation (F2SplitViewLayout): reveal, where the detail
// fills the view and the master comes in over it, and pinned, master and detail side by side.

// The pad's split view: a master of a fixed width on the left and a detail filling the rest. In
// the reveal layout the master lies off-screen until it is revealed over the detail (its right
// edge at the reveal offset); in the pinned layout the two stand side by side with a one-pixel
// divider, and an interactive pop can slide the master partly away (the pinned detail offset).
// The master can be hidden altogether. The controller animates nothing itself: callers wrap
// positioning in view animations; the delegate hears of every positioning. Main thread only.
class F2SplitViewController : public platform::ui::ViewController,
                              public F2SwipeGestureRecognizerHost,
                              public F2ToolbarSplitView {
public:
    static constexpr double kDefaultMasterWidth = 320;
    static constexpr double kRevealDuration = 0.25;
    // Concealing from no further in than this is not announced as animated.
    static constexpr double kConcealAnimationThreshold = 5;
    static constexpr const char* kShadowImageName = "shadow_left_right.png";

    static std::shared_ptr<F2SplitViewController> create();
    F2SplitViewController();
    ~F2SplitViewController() override;

    // The nearest parent controller that is a split view; null when there is none.
    static std::shared_ptr<F2SplitViewController> f2SplitViewController(
        const std::shared_ptr<platform::ui::ViewController>& controller);
    // The split view whose loaded view is this view or one of its superviews.
    static std::shared_ptr<F2SplitViewController> f2SplitViewController(const std::shared_ptr<platform::ui::View>& view);

    // --- Children.
    const std::shared_ptr<platform::ui::ViewController>& masterViewController() const { return m_masterViewController; }
    void setMasterViewController(const std::shared_ptr<platform::ui::ViewController>& controller);
    const std::shared_ptr<platform::ui::ViewController>& detailViewController() const { return m_detailViewController; }
    void setDetailViewController(const std::shared_ptr<platform::ui::ViewController>& controller);
    // The detail when it is the shell's navigation controller.
    std::shared_ptr<F2NavigationController> detailNavigationController() const;

    std::shared_ptr<F2SplitViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2SplitViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // --- Layouts.
    int portraitLayout() const { return m_portraitLayout; }
    void setPortraitLayout(int layout) { m_portraitLayout = layout; }
    int landscapeLayout() const { return m_landscapeLayout; }
    void setLandscapeLayout(int layout) { m_landscapeLayout = layout; }
    bool userAdjustsPortraitLayout() const { return m_userAdjustsPortraitLayout; }
    void setUserAdjustsPortraitLayout(bool v) { m_userAdjustsPortraitLayout = v; }
    bool userAdjustsLandscapeLayout() const { return m_userAdjustsLandscapeLayout; }
    void setUserAdjustsLandscapeLayout(bool v) { m_userAdjustsLandscapeLayout = v; }
    int layoutForOrientation(platform::ui::InterfaceOrientation orientation) const;
    int currentLayout() const override;
    bool userAdjustsCurrentLayout() const override;
    // Stores the layout for the present orientation and positions for it.
    void setCurrentLayout(int layout, bool animated);
    void setCurrentLayout(int layout) { setCurrentLayout(layout, true); }
    void positionForLayout(int layout, bool animated);

    // --- The master.
    double masterWidth() const override { return m_masterWidth; }
    void setMasterWidth(double width);
    double revealOffset() const override { return m_revealOffset; }
    // Reveal layout with the master shown only; at most the master's width; positions at once.
    void setRevealOffset(double offset);
    bool masterHidden() const override { return m_masterHidden; }
    // Hiding also conceals; no positioning.
    void setMasterHidden(bool hidden);
    bool masterViewControllerIsVisible() const;
    void revealMasterAnimated(bool animated);
    void concealMasterAnimated(bool animated);
    // Between the two layouts (into reveal concealed), animated whatever the flag says.
    void togglePinnedLayoutAnimated(bool animated) override;
    // Whether the detail item of the split app stack holding this split view is a modal screen's.
    bool detailStackItemIsModal() const override;
    // The detail's left edge; set only in the pinned layout, snapped to device pixels and kept
    // between 0 and the master width (the master slides with it).
    double pinnedDetailOffset() const;
    void setPinnedDetailOffset(double offset);

    // --- Views (loaded with the view).
    const std::shared_ptr<platform::ui::View>& masterContainer() const { return m_masterContainer; }
    const std::shared_ptr<platform::ui::View>& detailContainer() const { return m_detailContainer; }
    const std::shared_ptr<platform::ui::ImageView>& masterShadow() const { return m_masterShadow; }
    const std::shared_ptr<platform::ui::View>& dividerView() const { return m_dividerView; }
    const std::shared_ptr<platform::ui::SwipeGestureRecognizer>& leftGesture() const { return m_leftGesture; }
    const std::shared_ptr<F2SwipeGestureRecognizer>& rightGesture() const { return m_rightGesture; }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& tapGesture() const { return m_tapGesture; }

    // --- Gestures' actions.
    void didTap();
    void didSwipe(platform::ui::GestureRecognizer& recognizer);

    // --- The platform's.
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                   double duration) override;

private:
    std::shared_ptr<F2SplitViewController> self();
    void placeChildView(const std::shared_ptr<platform::ui::ViewController>& child,
                        const std::shared_ptr<platform::ui::View>& container, double top);
    static double dividerWidth();

    std::shared_ptr<platform::ui::View> m_masterContainer;
    std::shared_ptr<platform::ui::View> m_detailContainer;
    std::shared_ptr<platform::ui::ImageView> m_masterShadow;
    std::shared_ptr<platform::ui::View> m_dividerView;
    std::shared_ptr<platform::ui::SwipeGestureRecognizer> m_leftGesture;
    std::shared_ptr<F2SwipeGestureRecognizer> m_rightGesture;
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_tapGesture;
    bool m_userAdjustsPortraitLayout = true;
    bool m_userAdjustsLandscapeLayout = false;
    bool m_masterHidden = false;
    std::shared_ptr<platform::ui::ViewController> m_masterViewController;
    std::shared_ptr<platform::ui::ViewController> m_detailViewController;
    int m_portraitLayout = F2SplitViewLayoutReveal;
    int m_landscapeLayout = F2SplitViewLayoutPinned;
    double m_masterWidth = kDefaultMasterWidth;
    double m_revealOffset = 0;
    std::weak_ptr<F2SplitViewControllerDelegate> m_delegate;
};
