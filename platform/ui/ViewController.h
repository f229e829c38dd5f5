#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"

namespace platform {
class Bundle;
}

namespace platform::ui {

class BarButtonItem;
class ModalPresentation;
class NavigationController;
class NavigationItem;
class View;
class Window;

// How a presented controller covers its presenter. On a phone the sheet and popover styles
// cover the whole screen, as the platform adapts them.
enum class ModalPresentationStyle { FullScreen, PageSheet, FormSheet, CurrentContext, OverFullScreen, Popover };
// How a presented controller comes on screen.
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };
// Where a controller is in its appearance cycle.
enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };
const char* appearStateName(AppearState state);

// A screen's controller: owns its view (made on first use), hears the view's appearance, holds
// child controllers and presents others modally, and answers rotation questions.
//
// View: `view()` loads it on first use: `loadView` (the layout named at creation, through
// `loadFromLayout`, else a plain view of the screen's size that follows its superview's size),
// then `viewDidLoad`. The controller is its view's next responder.
//
// Appearance: a controller appears while its view is in a window. The four callbacks come as
// will…, then did… for each change. Who calls them:
//  - the window: when a controller's view enters or leaves a window, the controller appears or
//    disappears (animated = false), unless its parent forwards appearance by hand or is itself
//    off screen (its own forwarding then covers the child);
//  - forwarding: a controller whose `shouldAutomaticallyForwardAppearanceMethods` is true passes
//    each of its own begin and end steps on to its children whose views are inside its view,
//    right after its own callback (parent first, then children in order);
//  - by hand: `beginAppearanceTransition` / `endAppearanceTransition` (containers that forward
//    by hand, the navigation controller, modal presentation). A begin in the opposite direction
//    during a transition reverses it (an interactive pop that is cancelled).
// A begin that does not change anything (appearing while appearing or appeared) is ignored, as
// is an end with no transition under way.
//
// Containment: `addChildViewController` tells the child willMoveToParentViewController(this);
// `removeFromParentViewController` tells it didMoveToParentViewController(null). The other two
// calls are the container's to make, as on the platform.
//
// Modal presentation: see presentViewController. The presentation is made by the outermost
// ancestor (or, for CurrentContext, the nearest one that defines a presentation context); it
// shows the presented view over the window, and for covering styles removes the presenter's view
// from the window once the presented one is in place (so the presenter disappears).
//
// Main thread only.
class ViewController : public Responder, public platform::KeyValueObserving {
public:
    // A plain controller; with a layout name, its view comes from "<name>.layout.json".
    static std::shared_ptr<ViewController> create(std::string layoutName = {});
    explicit ViewController(std::string layoutName = {});
    ~ViewController() override;

    // --- The view.
    // Loads the view when needed and returns it.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    // Makes `view` this controller's view (the controller becomes its next responder and follows
    // its moves between windows). Null unloads the view.
    virtual void setView(std::shared_ptr<View> view);
    // Makes the view; the default loads the layout named at creation, else a plain view.
    virtual void loadView();
    virtual void viewDidLoad() {}
    // Never called: the platform stopped unloading views of controllers under memory pressure.
    virtual void viewDidUnload() {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    const std::string& layoutName() const { return layoutName_; }

    // Loads "<name>.layout.json" from the bundle (main bundle by default) and makes its root
    // view this controller's view; the views named as outlets are then found with `outlet`.
    // Throws LayoutError when the file is missing or malformed (docs/ui-layouts.md).
    void loadFromLayout(std::string_view name);
    void loadFromLayout(std::string_view name, const Bundle& bundle);
    // The view bound to an outlet of the loaded layout; null when there is none.
    std::shared_ptr<View> outlet(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> outletAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(outlet(name));
    }
    const std::map<std::string, std::shared_ptr<View>>& outlets() const { return outlets_; }

    // --- Appearance.
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    AppearState appearState() const { return appearState_; }
    // Set while the controller appears after being added to a parent, disappears after being
    // told it leaves its parent, appears being presented, disappears being dismissed.
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isMovingFromParentViewController() const { return movingFromParent_; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // --- Containment.
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    // Adds `child` (taking it from a former parent first) and tells it willMoveToParentViewController.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    // Leaves the parent and tells this controller didMoveToParentViewController(null).
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>& parent);
    virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>& parent);
    // The nearest ancestor that is a navigation controller.
    std::shared_ptr<NavigationController> navigationController() const;

    // --- Modal presentation.
    // Presents `controller` over this one (see the class comment for who presents). Animated:
    // through View::animate (the animation modes apply), the completion runs when it ends;
    // otherwise everything is done before the call returns. Ignored (no completion), as on the
    // platform, when the presenter's view is in no window, already presents a controller, or is
    // in the middle of a presentation or dismissal. Throws std::invalid_argument for a controller
    // that is already presented, is a child, or is this one.
    virtual void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                       std::function<void()> completion = {});
    // Dismisses what this controller (or its presenting ancestor) presents, including everything
    // presented on top of that; called on a presented controller (or a descendant of one), dismisses
    // that one. With nothing to dismiss, the completion runs at once.
    virtual void dismissViewController(bool animated, std::function<void()> completion = {});
    // The controller presented by this one or an ancestor; the controller that presented this one
    // (or its presented ancestor).
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalPresentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { modalTransitionStyle_ = style; }
    bool definesPresentationContext() const { return definesPresentationContext_; }
    void setDefinesPresentationContext(bool defines) { definesPresentationContext_ = defines; }
    // Whether the keyboard may stay up when a text field resigns inside a form sheet.
    virtual bool disablesAutomaticKeyboardDismissal() const;

    // --- Title and bar items.
    const std::string& title() const { return title_; }
    // Also the navigation item's title.
    virtual void setTitle(std::string title);
    std::shared_ptr<NavigationItem> navigationItem();
    // Key-value observing of "title", and through "navigationItem" of the navigation item's keys
    // ("navigationItem.rightBarButtonItems").
    platform::KeyValueObservable& keyValueObservable() override { return keyValueObservable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;
    std::shared_ptr<platform::KeyValueObserving> observableChildForKey(const std::string& key) const override;
    const std::vector<std::shared_ptr<BarButtonItem>>& toolbarItems() const { return toolbarItems_; }
    void setToolbarItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    // An "Edit" / "Done" item that toggles editing.
    std::shared_ptr<BarButtonItem> editButtonItem();

    // --- Rotation.
    // All orientations on a pad, all but upside down on a phone.
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const;
    virtual bool shouldAutorotate() const { return true; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const;
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
        (void)orientation;
        (void)duration;
    }
    // Inside the rotation's animation block.
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
        (void)orientation;
        (void)duration;
    }
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation) { (void)fromOrientation; }
    // The size the view will have once the rotation is done.
    virtual void viewWillTransitionToSize(Size size, double duration) {
        (void)size;
        (void)duration;
    }
    InterfaceOrientation interfaceOrientation() const;
    // Turns the interface to the device's orientation when the controllers now allow it.
    static void attemptRotationToDeviceOrientation();

    // --- Sizes, status bar, memory.
    Size preferredContentSize() const { return preferredContentSize_; }
    // Tells the parent (preferredContentSizeDidChangeForChildContentContainer).
    virtual void setPreferredContentSize(Size size);
    virtual void preferredContentSizeDidChangeForChildContentContainer(ViewController& child) { (void)child; }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // Nothing to redraw on a headless screen; kept so that callers need no condition.
    void setNeedsStatusBarAppearanceUpdate() {}
    virtual void didReceiveMemoryWarning() {}

    // --- Responder.
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> firstResponderWindow() const override;
    std::string description() const override;

private:
    friend class ModalPresentation;
    friend class NavigationController;
    friend class ApplicationWindows;

    // Who started the appearance transition under way.
    enum class AppearanceDriver { None, Window, Parent, Explicit };

    void beginAppearance(bool appearing, bool animated, AppearanceDriver driver);
    void endAppearance();
    void viewWillMoveToWindow(Window* newWindow);
    void viewDidMoveToWindow();
    bool windowDrivesAppearance() const;
    void installViewHooks();

    std::string layoutName_;
    std::shared_ptr<View> view_;
    std::map<std::string, std::shared_ptr<View>> outlets_;
    std::vector<std::shared_ptr<View>> layoutObjects_;

    AppearState appearState_ = AppearState::Disappeared;
    AppearanceDriver appearanceDriver_ = AppearanceDriver::None;
    bool appearanceAnimated_ = false;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;

    std::vector<std::shared_ptr<ViewController>> children_;
    std::weak_ptr<ViewController> parent_;

    std::shared_ptr<ModalPresentation> presentation_;  // what this controller presents
    std::weak_ptr<ViewController> presenting_;         // who presented this controller
    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle_ = ModalTransitionStyle::CoverVertical;
    bool definesPresentationContext_ = false;

    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    platform::KeyValueObservable keyValueObservable_;
    std::vector<std::shared_ptr<BarButtonItem>> toolbarItems_;
    bool editing_ = false;
    std::shared_ptr<BarButtonItem> editButtonItem_;
    Size preferredContentSize_;
};

}  // namespace platform::ui
