/*
 * Implements a controller that loads its view on demand, tracks whether that view is on screen and
 * links to parent, child and presented controllers. setView() installs weak hooks on the view, and
 * its moves between windows come back through them to drive the appearance state. Each appearance
 * change is a begin step and an end step, and the driver stored at the begin decides who may end
 * it. Parents forward both steps to their children, while parent links stay weak so that ownership
 * runs downwards only. Presentation itself is handed to ModalPresentation, and title and content
 * size changes are announced to observers.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/ModalPresentation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

const char* appearStateName(AppearState state) {
    switch (state) {
        case AppearState::Disappeared: return "Disappeared";
        case AppearState::Appearing: return "Appearing";
        case AppearState::Appeared: return "Appeared";
        case AppearState::Disappearing: return "Disappearing";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

std::shared_ptr<ViewController> ViewController::create(std::string layoutName) {
    return std::make_shared<ViewController>(std::move(layoutName));
}

ViewController::ViewController(std::string layoutName) : layoutName_(std::move(layoutName)) {
    // The window's root slot, memory warnings and rotation reach controllers through this glue.
    ApplicationWindows::install();
}

ViewController::~ViewController() = default;

// The view.

std::shared_ptr<View> ViewController::view() {
    platform::assertMainThread("ViewController::view");
    loadViewIfNeeded();
    return view_;
}

// The local shared pointer keeps the controller alive through the overridable calls. `view_` is
// set before viewDidLoad, so calling view() there returns at once. A loadView override must set
// the view before asking for view(), which would otherwise enter loadView again.
void ViewController::loadViewIfNeeded() {
    if (view_) return;
    auto keep = sharedAs<ViewController>();
    loadView();
    // An override of loadView may set nothing, so a plain view of the screen's size fills in and
    // viewDidLoad can count on a view.
    if (!view_) {
        auto view = View::create(Screen::main().bounds());
        view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        setView(view);
    }
    viewDidLoad();
}

void ViewController::loadView() {
    if (!layoutName_.empty()) {
        loadFromLayout(layoutName_);
        return;
    }
    auto view = View::create(Screen::main().bounds());
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    setView(view);
}

void ViewController::setView(std::shared_ptr<View> view) {
    if (view == view_) return;
    // The old view is released only if this controller is still its delegate, since another
    // controller may have taken it over meanwhile.
    if (view_ && view_->viewDelegate().get() == this) view_->setViewDelegate({}, {});
    view_ = std::move(view);
    installViewHooks();
}

void ViewController::installViewHooks() {
    if (!view_) return;
    // The controller owns the view and the view holds these hooks, so a strong capture would form
    // a cycle and neither would be freed.
    std::weak_ptr<ViewController> weakSelf = sharedAs<ViewController>();
    ViewDelegateHooks hooks;
    hooks.willLayoutSubviews = [weakSelf](View&) {
        if (auto self = weakSelf.lock()) self->viewWillLayoutSubviews();
    };
    hooks.didLayoutSubviews = [weakSelf](View&) {
        if (auto self = weakSelf.lock()) self->viewDidLayoutSubviews();
    };
    hooks.willMoveToWindow = [weakSelf](View&, Window* newWindow) {
        if (auto self = weakSelf.lock()) self->viewWillMoveToWindow(newWindow);
    };
    hooks.didMoveToWindow = [weakSelf](View&) {
        if (auto self = weakSelf.lock()) self->viewDidMoveToWindow();
    };
    view_->setViewDelegate(weakSelf, std::move(hooks));
}

void ViewController::loadFromLayout(std::string_view name) { loadFromLayout(name, Bundle::main()); }

void ViewController::loadFromLayout(std::string_view name, const Bundle& bundle) {
    // Loading comes first, so if it throws, the previous outlets and view stay as they were.
    // Outlets are stored before setView, which lets an override of it look them up.
    LayoutFile layout = LayoutFile::load(name, bundle);
    outlets_ = layout.outlets();
    // Holding the top-level views keeps those outside the root view's tree alive with the
    // controller.
    layoutObjects_ = layout.topLevelViews();
    setView(layout.rootView());
}

std::shared_ptr<View> ViewController::outlet(const std::string& name) const {
    auto it = outlets_.find(name);
    return it == outlets_.end() ? nullptr : it->second;
}

// Appearance.

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    // The Explicit driver means the view's arrival in a window does not end this transition; it
    // waits for endAppearanceTransition().
    beginAppearance(isAppearing, animated, AppearanceDriver::Explicit);
}

void ViewController::endAppearanceTransition() { endAppearance(); }

// Starts a transition, or reverses one under way. From Appeared, begin(false) then begin(true)
// goes through Disappearing to Appearing, and the end step then calls viewDidAppear;
// viewDidDisappear never comes for the abandoned half.
void ViewController::beginAppearance(bool appearing, bool animated, AppearanceDriver driver) {
    platform::assertMainThread("ViewController::beginAppearance");
    auto keep = sharedAs<ViewController>();
    if (appearing) {
        if (appearState_ == AppearState::Appearing || appearState_ == AppearState::Appeared) return;
        appearState_ = AppearState::Appearing;
    } else {
        if (appearState_ == AppearState::Disappearing || appearState_ == AppearState::Disappeared) return;
        appearState_ = AppearState::Disappearing;
    }
    // Set only after the early returns above, so a redundant begin cannot take over a transition
    // from whoever started it. State and driver are both in place before the callback, which may
    // call back into this controller.
    appearanceDriver_ = driver;
    appearanceAnimated_ = animated;
    if (appearing) viewWillAppear(animated);
    else viewWillDisappear(animated);
    if (!shouldAutomaticallyForwardAppearanceMethods() || !view_) return;
    // Iterates over a copy because callbacks may add or remove children.
    auto children = children_;
    for (const auto& child : children) {
        // viewIfLoaded() avoids loading a child's view merely to find that it is not shown.
        auto childView = child->viewIfLoaded();
        if (!childView || !childView->isDescendantOf(view_.get())) continue;
        // A child already going that way (its view just entered the window) stays as it is.
        child->beginAppearance(appearing, animated, AppearanceDriver::Parent);
    }
}

void ViewController::endAppearance() {
    auto keep = sharedAs<ViewController>();
    // Read before the callback, which may begin another transition and overwrite the field.
    bool animated = appearanceAnimated_;
    if (appearState_ == AppearState::Appearing) {
        appearState_ = AppearState::Appeared;
        appearanceDriver_ = AppearanceDriver::None;
        viewDidAppear(animated);
        // Cleared after viewDidAppear so that the callback can still ask whether the controller is
        // moving to a parent. The disappearing branch treats its flag the same way.
        movingToParent_ = false;
    } else if (appearState_ == AppearState::Disappearing) {
        appearState_ = AppearState::Disappeared;
        appearanceDriver_ = AppearanceDriver::None;
        viewDidDisappear(animated);
        movingFromParent_ = false;
    } else {
        return;
    }
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    auto children = children_;
    for (const auto& child : children) {
        // Ends only what this parent began. A child driven by its own window move or by explicit
        // calls is ended by that driver.
        if (child->appearanceDriver_ == AppearanceDriver::Parent) child->endAppearance();
    }
}

// Decides whether a window move of the view starts a transition here or is left to the parent.
// Without a parent the window decides; under a parent that forwards by hand, it never does.
bool ViewController::windowDrivesAppearance() const {
    auto parent = parent_.lock();
    if (!parent) return true;
    if (!parent->shouldAutomaticallyForwardAppearanceMethods()) return false;
    // A parent off the screen (or on its way off) covers its children with its own forwarding;
    // a child whose view comes or goes under a parent on screen follows its view.
    auto state = parent->appearState();
    return state == AppearState::Appeared || state == AppearState::Appearing;
}

void ViewController::viewWillMoveToWindow(Window* newWindow) {
    // The hook runs before the move, so window() still gives the old window. Going straight from
    // one window to another matches neither branch and causes no appearance change.
    bool inWindow = view_ && view_->window() != nullptr;
    if (newWindow && !inWindow) {
        if (windowDrivesAppearance()) beginAppearance(true, false, AppearanceDriver::Window);
    } else if (!newWindow && inWindow) {
        if (windowDrivesAppearance()) beginAppearance(false, false, AppearanceDriver::Window);
    }
}

void ViewController::viewDidMoveToWindow() {
    // Completes only a transition the window started; one begun by a parent or by hand stays open
    // until its own end call.
    if (appearanceDriver_ == AppearanceDriver::Window) endAppearance();
}

// Containment.

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    platform::assertMainThread("ViewController::addChildViewController");
    if (!child || child.get() == this) return;
    auto self = sharedAs<ViewController>();
    // Adding a child again to its current parent does nothing, which keeps it from being listed
    // twice.
    if (child->parent_.lock() == self) return;
    if (child->parent_.lock()) child->removeFromParentViewController();
    // Called before the link is made, so during this callback the child's parentViewController()
    // is still null.
    child->willMoveToParentViewController(self);
    children_.push_back(child);
    child->parent_ = self;
    // Stays set until the child's viewDidAppear has run or the child is removed.
    child->movingToParent_ = true;
    child->movingFromParent_ = false;
}

void ViewController::removeFromParentViewController() {
    platform::assertMainThread("ViewController::removeFromParentViewController");
    auto parent = parent_.lock();
    if (!parent) return;
    // The parent's list may hold the last reference, and without this one the erase below could
    // destroy the controller in the middle of the method.
    auto keep = sharedAs<ViewController>();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    movingToParent_ = false;
    // Comes after both sides of the link are cleared, so the callback sees no parent. The view is
    // not touched here; taking it out of its superview is left to the container.
    didMoveToParentViewController(nullptr);
}

void ViewController::willMoveToParentViewController(const std::shared_ptr<ViewController>& parent) {
    // Null announces a departure, and the flag then lasts through viewDidDisappear. An override
    // that does not call this version leaves the flag unset.
    if (!parent && parent_.lock()) movingFromParent_ = true;
}

void ViewController::didMoveToParentViewController(const std::shared_ptr<ViewController>&) {}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself.
    for (auto c = parent_.lock(); c; c = c->parent_.lock()) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(c)) return navigation;
    }
    return nullptr;
}

// Modal presentation.

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    ModalPresentation::present(*this, std::move(controller), animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    platform::assertMainThread("ViewController::dismissViewController");
    ModalPresentation::dismiss(*this, animated, std::move(completion));
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    // A controller's own presentation wins over an ancestor's; without one the question climbs the
    // parent chain and ends in null at the top.
    if (presentation_) return presentation_->presented();
    auto parent = parent_.lock();
    return parent ? parent->presentedViewController() : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    if (auto presenter = presenting_.lock()) return presenter;
    auto parent = parent_.lock();
    return parent ? parent->presentingViewController() : nullptr;
}

bool ViewController::disablesAutomaticKeyboardDismissal() const {
    // Tests the effective style, not the one set, because a form sheet may be adapted to another
    // style on the device.
    return ModalPresentation::effectiveStyle(modalPresentationStyle_) == ModalPresentationStyle::FormSheet;
}

// Title and items.

void ViewController::setTitle(std::string title) {
    std::string old = std::exchange(title_, std::move(title));
    // The item is updated before observers are told, so they find both titles in agreement. If the
    // item does not exist yet, navigationItem() creates it with the current title.
    if (navigationItem_) navigationItem_->setTitle(title_);
    keyValueObservable_.didChangeValueForKey("title", old, title_);
}

platform::Value ViewController::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "title") return title_;
    const std::string prefix = "navigationItem.";
    if (keyPath.starts_with(prefix)) {
        // Strips the prefix and asks the item: "navigationItem.rightBarButtonItems" becomes
        // "rightBarButtonItems". Keys not handled here give an empty value.
        if (auto item = observableChildForKey("navigationItem")) return item->valueForKeyPath(keyPath.substr(prefix.size()));
    }
    return {};
}

std::shared_ptr<platform::KeyValueObserving> ViewController::observableChildForKey(const std::string& key) const {
    // The navigation item is made on first use and never replaced.
    if (key == "navigationItem") return const_cast<ViewController*>(this)->navigationItem();
    return nullptr;
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = NavigationItem::create(title_);
    return navigationItem_;
}

void ViewController::setToolbarItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated) {
    toolbarItems_ = std::move(items);
    // The items are stored in any case, but the navigation controller is told only when this
    // controller is on top.
    if (auto navigation = navigationController(); navigation && navigation->topViewController().get() == this) {
        navigation->topToolbarItemsChanged(animated);
    }
}

void ViewController::setEditing(bool editing, bool) {
    editing_ = editing;
    // The button is updated only if it has been made; otherwise editButtonItem() picks its title
    // and style from `editing_` later.
    if (editButtonItem_) {
        editButtonItem_->setTitle(editing ? "Done" : "Edit");
        editButtonItem_->setStyle(editing ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered);
    }
}

std::shared_ptr<BarButtonItem> ViewController::editButtonItem() {
    if (!editButtonItem_) {
        // The controller owns the item, so its action holds the controller weakly to avoid a
        // cycle. It goes through the virtual setEditing, so overrides hear the tap too.
        std::weak_ptr<ViewController> weakSelf = sharedAs<ViewController>();
        editButtonItem_ = BarButtonItem::create(editing_ ? "Done" : "Edit",
                                                editing_ ? BarButtonItemStyle::Done : BarButtonItemStyle::Bordered,
                                                [weakSelf](BarButtonItem&) {
                                                    if (auto self = weakSelf.lock()) self->setEditing(!self->isEditing(), true);
                                                });
    }
    return editButtonItem_;
}

// Rotation.

InterfaceOrientationMask ViewController::supportedInterfaceOrientations() const {
    return Device::current().idiom() == Device::Idiom::Pad ? InterfaceOrientationMask::All
                                                           : InterfaceOrientationMask::AllButUpsideDown;
}

InterfaceOrientation ViewController::preferredInterfaceOrientationForPresentation() const {
    return Screen::main().interfaceOrientation();
}

InterfaceOrientation ViewController::interfaceOrientation() const { return Screen::main().interfaceOrientation(); }

void ViewController::attemptRotationToDeviceOrientation() { ApplicationWindows::rotateToDeviceOrientation(); }

// Sizes.

void ViewController::setPreferredContentSize(Size size) {
    // An unchanged size tells nobody, which also stops a parent or observer that sets the same
    // size back from looping.
    if (size == preferredContentSize_) return;
    Size old = preferredContentSize_;
    preferredContentSize_ = size;
    if (auto parent = parent_.lock()) parent->preferredContentSizeDidChangeForChildContentContainer(*this);
    // A presentation sized from this controller (a popover, a form sheet) observes the key and follows.
    keyValueObservable_.didChangeValueForKey("preferredContentSize", Value::array({old.width, old.height}),
                                             Value::array({size.width, size.height}));
}

// Responder.

std::shared_ptr<Responder> ViewController::nextResponder() const {
    // Events leave the controller through its view's superview, so a child's event climbs the
    // surrounding views before reaching the parent controller. The parent and then the presenter
    // serve only when there is no superview.
    if (view_) {
        if (auto super = view_->superview()) return super;
    }
    if (auto parent = parent_.lock()) return parent;
    return presenting_.lock();
}

std::shared_ptr<Window> ViewController::firstResponderWindow() const { return view_ ? view_->window() : nullptr; }

std::string ViewController::description() const {
    std::string text = "<" + className();
    std::vector<std::string> items;
    if (!title_.empty()) items.push_back("title = \"" + title_ + "\"");
    // This item is added unconditionally, so the colon is always written. A title of "Inbox" and
    // two children give `: title = "Inbox"; appear = Appeared; children = 2` after the class name.
    items.push_back(std::string("appear = ") + appearStateName(appearState_));
    if (!children_.empty()) items.push_back("children = " + std::to_string(children_.size()));
    for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? ": " : "; ") + items[i];
    return text + ">";
}

}  // namespace platform::ui
