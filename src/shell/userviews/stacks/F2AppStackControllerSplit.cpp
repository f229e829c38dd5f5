/*
 * Runs an app's stack as two navigations, master and detail, inside a split view, with modal
 * screens in containers laid over both. Callers change screens through the push, set and pop
 * methods; the navigations report back through the delegate methods, which present the matching
 * stack items. Those items decide whether the master is hidden, what the toggle button is called
 * and how the toolbar is laid out. A modal container hangs on the stack item of the screen it
 * covers, so it can leave and return with that screen. Stacks have to be made through create,
 * which connects the delegates.
 */
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationSwipeGestureRecognizer.h"
#include "src/shell/navigation/F2NavigationTransition.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/userviews/stacks/F2AppStackModalContainer.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"

using platform::ui::AutoresizingMask;
using platform::ui::NavigationController;
using platform::ui::ViewController;

namespace {

// This and kSplitPopAnimation are compared with the detail navigation's currentAnimation() to pick
// the side a modal container slides from or to; with other values it does not slide.
constexpr int kSplitPushAnimation = 1;
// The platform's dark backdrop behind flipped content.
const platform::ui::Color kFlipsideBackgroundColor = platform::ui::Color::rgb(0.12, 0.13, 0.15);
constexpr int kSplitPopAnimation = 2;

// True just as an interactive swipe starts, when the user can still let go and stay on the old
// screen. A null recognizer counts as no swipe.
bool splitGestureBegan(const std::shared_ptr<platform::ui::GestureRecognizer>& recognizer) {
    return recognizer && recognizer->state() == platform::ui::GestureState::Began;
}

}  // namespace

// Does the wiring that the constructor cannot, because the delegates and the button's action need
// a shared pointer to the finished stack. The action holds the stack weakly, since the stack owns
// the button and a strong capture would keep both alive for good.
std::shared_ptr<F2AppStackControllerSplit> F2AppStackControllerSplit::create(const std::shared_ptr<F2App>& app,
                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    auto stack = std::make_shared<F2AppStackControllerSplit>(app, userContext);
    std::weak_ptr<F2AppStackControllerSplit> weak = stack;
    stack->m_masterDetailBarButton->setAction([weak](platform::ui::BarButtonItem& sender) {
        if (auto self = weak.lock()) self->toggleMasterView(sender.shared_from_this());
    });
    auto placeholder = std::make_shared<F2ViewController>(userContext);
    placeholder->setTitle(app ? app->userDescription() : std::string());
    placeholder->navigationItem()->setLeftBarButtonItem(stack->m_masterDetailBarButton);
    // The placeholder fills the detail side until a real screen arrives. pushViewController
    // replaces it instead of pushing over it, and viewControllersForContext reports it as no
    // screens.
    stack->m_rootDetailController = placeholder;
    stack->m_masterNavController->setDelegate(std::static_pointer_cast<platform::ui::NavigationControllerDelegate>(stack));
    stack->m_detailNavController->setDelegate(std::static_pointer_cast<F2NavigationControllerDelegate>(stack));
    stack->m_detailNavController->setViewControllers({placeholder});
    stack->m_splitViewController->setDelegate(std::static_pointer_cast<F2SplitViewControllerDelegate>(stack));
    stack->m_splitViewController->setMasterViewController(stack->m_masterNavController);
    stack->m_splitViewController->setDetailViewController(stack->m_detailNavController);
    stack->addChildViewController(stack->m_splitViewController);
    stack->m_splitViewController->didMoveToParentViewController(stack);
    return stack;
}

F2AppStackControllerSplit::F2AppStackControllerSplit(const std::shared_ptr<F2App>& app,
                                                     const std::shared_ptr<F2UserContext>& userContext)
    : F2AppStackController(app, userContext),
      m_splitViewController(F2SplitViewController::create()),
      m_masterNavController(NavigationController::create()),
      m_detailNavController(F2NavigationController::create()),
      m_masterDetailBarButton(platform::ui::BarButtonItem::create(kMasterButtonTitle)) {
    m_masterDetailBarButton->setWidth(kMasterButtonWidth);
}

F2AppStackControllerSplit::~F2AppStackControllerSplit() = default;

std::shared_ptr<F2AppStackControllerSplit> F2AppStackControllerSplit::self() {
    return std::static_pointer_cast<F2AppStackControllerSplit>(shared_from_this());
}

// --- Items.

std::shared_ptr<F2AppStackModalContainer> F2AppStackControllerSplit::modalContainerOf(
    const std::shared_ptr<F2AppStackItem>& item) {
    // A null item, an item without a container and a container of another type all give null.
    return item ? std::dynamic_pointer_cast<F2AppStackModalContainer>(item->modalContainer()) : nullptr;
}

// Resolves an item to the one the user is looking at: the modal screen's item when a container
// hangs on it, else the item itself. Null stays null.
std::shared_ptr<F2AppStackItem> F2AppStackControllerSplit::shownItem(const std::shared_ptr<F2AppStackItem>& item) {
    const auto container = modalContainerOf(item);
    return container ? F2ViewControllerAppStack::stackItem(container->viewController()) : item;
}

bool F2AppStackControllerSplit::isModalItem(const std::shared_ptr<F2AppStackItem>& item) { return item && item->isModal(); }

void F2AppStackControllerSplit::initializeAppStack() {
    F2AppStackController::initializeAppStack();
    retrieveLayoutForSplitView();
}

// Reports no master while the split view hides it. Code that needs the item even then, such as
// presentStackItems, stackItemDidUpdate and shouldAutorotate, calls the base class's method by
// name; dropping that qualifier would change what it sees.
std::shared_ptr<F2AppStackItem> F2AppStackControllerSplit::masterStackItem() const {
    if (m_splitViewController->masterHidden()) return nullptr;
    return F2AppStackController::masterStackItem();
}

void F2AppStackControllerSplit::presentStackItems() {
    presentMasterStackItem(F2AppStackController::masterStackItem(), false);
    presentDetailStackItem(detailStackItem(), false);
}

void F2AppStackControllerSplit::layoutToolbar(bool animated) {
    const auto detail = detailStackItem();
    auto toolbar = detail ? std::dynamic_pointer_cast<F2ToolbarPad>(detail->toolbar()) : nullptr;
    // Only the detail item's toolbar is laid out, and only when it is of the pad's kind.
    if (toolbar) toolbar->layoutForSplitView(m_splitViewController, animated);
}

void F2AppStackControllerSplit::presentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) {
    F2AppStackController::presentMasterStackItem(item, animated);
    // The navigation bar follows the master item's own flag; a null item leaves the bar as it was.
    if (item) m_masterNavController->setNavigationBarHidden(item->hidesNavigationBar(), animated);
    updateMasterDetailButton();
    layoutToolbar(animated);
}

// A modal item is judged by the item it covers. hidesMasterView decides at once;
// hidesMasterViewWhenNotRoot counts only while the screen is on the detail navigation above its
// root. With screens A and B stacked and that flag on both, B hides the master and A does not. A
// screen not on that navigation yet does not hide it through this flag.
bool F2AppStackControllerSplit::shouldHideMasterForStackItem(const std::shared_ptr<F2AppStackItem>& given) const {
    auto item = given;
    if (!item) return false;
    if (auto screen = item->viewController()) screen->view();  // flags set when the view loads count
    if (isModalItem(item)) item = item->parentStackItem();
    if (!item) return false;
    if (item->hidesMasterView()) return true;
    if (!item->hidesMasterViewWhenNotRoot()) return false;
    const auto screen = item->viewController();
    const auto& screens = m_detailNavController->viewControllers();
    const auto at = std::find(screens.begin(), screens.end(), screen);
    return screen && at != screens.end() && at != screens.begin();
}

// Presents the item and moves the split view only when the master's hidden state has changed. The
// old state has to be read first and the new one set before the base class runs, because
// masterStackItem() answers from it.
void F2AppStackControllerSplit::presentDetailStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) {
    const bool wasHidden = m_splitViewController->masterHidden();
    m_splitViewController->setMasterHidden(shouldHideMasterForStackItem(item));
    F2AppStackController::presentDetailStackItem(item, animated);
    if (wasHidden != m_splitViewController->masterHidden()) {
        std::weak_ptr<F2SplitViewController> split = m_splitViewController;
        // Without animation the duration is 0, so the same code places the views at once.
        platform::ui::View::animate(animated ? F2NavigationControllerPushPopDuration : 0, 0,
                                    platform::ui::ViewAnimationOptions::None, [split, animated] {
                                        if (auto s = split.lock()) s->positionForLayout(s->currentLayout(), animated);
                                    });
    }
    updateMasterDetailButton();
}

// Takes the first title that is set and not empty: the master item's masterViewTitle, the detail
// item's, the title of the master's screen, then the default. If the master's is an empty string
// and the detail's is "Lists", the button reads "Lists". A hidden master counts as none here, so
// the choice then starts at the detail item.
void F2AppStackControllerSplit::updateMasterDetailButton() {
    const auto master = masterStackItem();
    const auto detail = detailStackItem();
    auto pick = [](const std::optional<std::string>& title) { return title && !title->empty(); };
    std::string title;
    if (master && pick(master->masterViewTitle())) {
        title = *master->masterViewTitle();
    } else if (detail && pick(detail->masterViewTitle())) {
        title = *detail->masterViewTitle();
    } else if (const auto screen = master ? master->viewController() : nullptr; screen && !screen->title().empty()) {
        title = screen->title();
    } else {
        KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "%s", kMissingTitleLog);
        title = kDefaultMasterTitle;
    }
    m_masterDetailBarButton->setTitle(title);
}

// In the pinned layout the master has its own width beside the detail, so there is nothing to
// toggle; a hidden master cannot be revealed either.
bool F2AppStackControllerSplit::masterButtonShouldShow() const {
    return m_splitViewController->currentLayout() == F2SplitViewLayoutReveal && !m_splitViewController->masterHidden();
}

// One button serves all detail screens, and it goes into the navigation item of the detail item
// that is current at the time of the call. The navigation delegates therefore present the new item
// before calling this. The second flag is not used.
void F2AppStackControllerSplit::setMasterDetailButtonVisible(bool visible, bool) {
    const auto detail = detailStackItem();
    const auto screen = detail ? detail->viewController() : nullptr;
    if (!screen) return;
    auto& navigationItem = *screen->navigationItem();
    if (visible) {
        F2NavigationItemAdditions::f2AddLeftBarButtonItem(navigationItem, m_masterDetailBarButton);
    } else {
        F2NavigationItemAdditions::f2RemoveLeftBarButtonItem(navigationItem, m_masterDetailBarButton);
    }
}

void F2AppStackControllerSplit::toggleMasterView(const std::shared_ptr<platform::Object>& sender) {
    if (sender != m_masterDetailBarButton) return;
    // An open popover is dismissed before the views under it move.
    if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    // An offset other than 0 means the master is at least partly out, so the press puts it back.
    if (m_splitViewController->revealOffset() != 0) {
        m_splitViewController->concealMasterAnimated(true);
    } else {
        m_splitViewController->revealMasterAnimated(true);
    }
}

void F2AppStackControllerSplit::stackItemDidUpdate(F2AppStackItem& item) {
    F2AppStackController::stackItemDidUpdate(item);
    // The base class's method also finds a hidden master, so its updates are still presented.
    const auto master = F2AppStackController::masterStackItem();
    const auto detail = detailStackItem();
    if (master.get() == &item) presentMasterStackItem(master, true);
    // While a modal screen covers the detail, its item is the one to present, not the item
    // underneath.
    if (detail.get() == &item) presentDetailStackItem(shownItem(detail), true);
}

// Uses the overridden masterStackItem(), so the widgets of a hidden master do not bring up the
// button.
bool F2AppStackControllerSplit::shouldShowWidgetButton() const {
    const auto master = masterStackItem();
    const auto detail = detailStackItem();
    if (master && (master->widgetData() || master->bannerWidgetData())) return true;
    return detail && (detail->widgetData() || detail->bannerWidgetData());
}

// --- Screens.

std::shared_ptr<ViewController> F2AppStackControllerSplit::navigationControllerForContext(int context) const {
    // A context other than detail means the master; the push, set and pop methods follow the same
    // rule.
    if (context == F2AppStackContextDetail) return m_detailNavController;
    return m_masterNavController;
}

void F2AppStackControllerSplit::pushViewController(const std::shared_ptr<ViewController>& controller, int context,
                                                   bool animated) {
    if (!controller) return;
    if (context == F2AppStackContextDetail) {
        // The first screen replaces the placeholder, so the user cannot go back to an empty
        // screen.
        if (m_detailNavController->topViewController() == m_rootDetailController) {
            m_detailNavController->setViewControllers({controller}, animated);
        } else {
            m_detailNavController->pushViewController(controller, animated);
        }
        return;
    }
    if (m_masterNavController->topViewController() == m_rootDetailController) {
        m_masterNavController->setViewControllers({controller}, animated);
    } else {
        m_masterNavController->pushViewController(controller, animated);
    }
}

void F2AppStackControllerSplit::setViewControllers(const ViewControllers& controllers, int context, bool animated) {
    if (context == F2AppStackContextDetail) {
        m_detailNavController->setViewControllers(controllers, animated);
    } else {
        m_masterNavController->setViewControllers(controllers, animated);
    }
}

// Replaces all screens of one side with this one; a null controller leaves that side with none.
// The change itself is made without animation, and a fade on the navigation's layer then covers
// it.
void F2AppStackControllerSplit::setViewController(const std::shared_ptr<ViewController>& controller, int context,
                                                  bool animated) {
    ViewControllers screens;
    if (controller) screens.push_back(controller);
    const auto navigation = navigationControllerForContext(context);
    setViewControllers(screens, context, false);
    // Asking for view() would load it, so a navigation that has not been loaded gets no fade.
    if (animated && navigation->isViewLoaded()) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(kFadeDuration);
        navigation->view()->layer()->addAnimation(fade, "fade");
    }
}

void F2AppStackControllerSplit::setOrPushDetailViewController(const std::shared_ptr<ViewController>& controller,
                                                              bool animated) {
    setViewController(controller, F2AppStackContextDetail, animated);
    // Only a master in the reveal layout can lie over the detail, so in the other cases there is
    // nothing to put away.
    if (m_splitViewController->currentLayout() != F2SplitViewLayoutReveal || m_splitViewController->masterHidden()) return;
    const auto stack = self();  // held until the conceal runs
    // Even with a delay of 0 the conceal goes through the main queue, so it runs after the current
    // call has returned.
    platform::dispatch::Queue::main()->after(animated ? kConcealDelay : 0, [stack, animated] {
        stack->m_splitViewController->concealMasterAnimated(animated);
    });
}

F2AppStackController::ViewControllers F2AppStackControllerSplit::viewControllersForContext(int context) const {
    if (context == F2AppStackContextDetail) {
        // The placeholder is this class's own matter, so callers see an empty list until a real
        // screen is there.
        if (m_detailNavController->topViewController() == m_rootDetailController) return {};
        return m_detailNavController->viewControllers();
    }
    return m_masterNavController->viewControllers();
}

void F2AppStackControllerSplit::popToRootViewControllerAnimated(bool animated, int context) {
    // The dismissal has to come before the pop, because it finds the container through the detail
    // navigation's top screen. After the pop that would be the root, and the modal of the screen
    // that left would not be found. It happens for the master's context too.
    dismissModalViewControllerWithAnimation(animated ? F2AppStackModalAnimationTop : F2AppStackModalAnimationNone);
    if (context == F2AppStackContextDetail) {
        m_detailNavController->popToRootViewControllerAnimated(animated);
    } else {
        m_masterNavController->popToRootViewController(animated);
    }
}

void F2AppStackControllerSplit::popViewControllerAnimated(bool animated, int context) {
    if (context == F2AppStackContextDetail) {
        m_detailNavController->popViewControllerAnimated(animated);
    } else {
        m_masterNavController->popViewController(animated);
    }
}

void F2AppStackControllerSplit::popToViewController(const std::shared_ptr<ViewController>& controller, int context,
                                                    bool animated) {
    if (context == F2AppStackContextDetail) {
        m_detailNavController->popToViewController(controller, animated);
    } else {
        m_masterNavController->popToViewController(controller, animated);
    }
}

// Refreshes what can be seen: the detail's top screen, the master's top screen if the master is
// visible, and the modal screen over the detail. Screens that are not F2ViewControllers are passed
// over.
void F2AppStackControllerSplit::refreshVisibleViewControllers() {
    auto refresh = [](const std::shared_ptr<ViewController>& screen) {
        if (auto feature = std::dynamic_pointer_cast<F2ViewController>(screen)) feature->refresh(true);
    };
    const auto detailTop = m_detailNavController->topViewController();
    refresh(detailTop);
    if (m_splitViewController->masterViewControllerIsVisible()) refresh(m_masterNavController->topViewController());
    if (const auto container = modalContainerOf(F2ViewControllerAppStack::stackItem(detailTop)))
        refresh(container->viewController());
}

// --- Layouts.

void F2AppStackControllerSplit::saveSplitViewLayout() {
    const auto context = userContext();
    const auto& store = context ? context->keyValueStore() : nullptr;
    if (!store || !app()) return;
    platform::Value::Dictionary layouts;
    layouts[kLayoutPortraitKey] = platform::Value(static_cast<std::int64_t>(m_splitViewController->portraitLayout()));
    layouts[kLayoutLandscapeKey] = platform::Value(static_cast<std::int64_t>(m_splitViewController->landscapeLayout()));
    const platform::Value value(std::move(layouts));
    const auto storeContext = app()->keyValueStoreContext();
    // splitViewControllerWillLayout saves at each layout, so the store is written only when one of
    // the two layouts differs from what it holds.
    if (store->objectForKey(kLayoutKey, storeContext) == value) return;
    store->setObject(value, kLayoutKey, storeContext);
}

void F2AppStackControllerSplit::retrieveLayoutForSplitView() {
    const auto context = userContext();
    const auto& store = context ? context->keyValueStore() : nullptr;
    if (!store || !app()) return;
    const auto saved = store->objectForKey(kLayoutKey, app()->keyValueStoreContext());
    if (!saved.isDictionary()) return;
    // Stored values are checked before use: a missing key, a value that is not a number or a
    // layout other than reveal and pinned gives nullopt, and the split view keeps the layout it
    // has.
    auto read = [&saved](const char* key) -> std::optional<std::int64_t> {
        const auto* value = saved.find(key);
        if (!value || !value->isNumber()) return std::nullopt;
        const auto layout = value->intValue();
        if (layout != F2SplitViewLayoutReveal && layout != F2SplitViewLayoutPinned) return std::nullopt;
        return layout;
    };
    // A stored layout is applied only in an orientation where the user may change it; otherwise
    // the split view's own setting stands.
    if (m_splitViewController->userAdjustsPortraitLayout()) {
        if (auto layout = read(kLayoutPortraitKey)) m_splitViewController->setPortraitLayout(static_cast<int>(*layout));
    }
    if (m_splitViewController->userAdjustsLandscapeLayout()) {
        if (auto layout = read(kLayoutLandscapeKey)) m_splitViewController->setLandscapeLayout(static_cast<int>(*layout));
    }
}

// --- Segues.

void F2AppStackControllerSplit::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue) return;
    const auto stack = std::static_pointer_cast<F2AppStackController>(shared_from_this());
    // A segue that refuses this stack still runs here when its default app is the stack's app.
    // Otherwise it goes to the delegate, and without a delegate it is dropped.
    if (!segue->shouldPerformInAppStack(stack) && !(app() && app()->name() == segue->defaultApp())) {
        if (auto owner = delegate()) owner->appStackCannotPerformSegue(*this, segue, animated);
        return;
    }
    // The flag and the stack have to be set before doPerform, which works from the segue alone.
    segue->setAnimated(animated);
    segue->setAppStack(stack);
    // The detail navigation is the shell's own, not a platform navigation controller: a segue
    // without a navigation of this stack runs without one and places its screen through the stack.
    const auto& navigation = segue->navigationController();
    if (navigation && F2ViewControllerAppStack::appStack(navigation) != stack) segue->setNavigationController(nullptr);
    segue->doPerform();
    setHasInitialized(true);
}

// --- Modal screens.

void F2AppStackControllerSplit::presentModalViewController(const std::shared_ptr<ViewController>& controller, int style,
                                                           bool navigationController, int animation) {
    // The shorter forms all end in the one with two sizes: no size passes an empty one, and a
    // single size serves both orientations.
    presentModalViewController(controller, style, navigationController, animation, platform::ui::Size{});
}

void F2AppStackControllerSplit::presentModalViewController(const std::shared_ptr<ViewController>& controller, int style,
                                                           bool navigationController, int animation,
                                                           platform::ui::Size size) {
    presentModalViewController(controller, style, navigationController, animation, size, size);
}

// Makes the container a child that fills the stack's view and keeps its content hidden until a
// show animation or a swipe brings it in. The caller still has to send
// didMoveToParentViewController once the container is in place.
void F2AppStackControllerSplit::adoptContainer(const std::shared_ptr<F2AppStackModalContainer>& container) {
    addChildViewController(container);
    container->view()->setFrame(view()->bounds());
    container->view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // Hidden before its view is added, so the content does not flash up before the animation.
    container->hideViewControllerWithAnimation(F2AppStackModalAnimationNone);
    view()->addSubview(container->view());
}

// The second half of a removal: each caller sends willMoveToParentViewController(nullptr)
// beforehand. The item the container hangs on is not touched here. A view that was never loaded is
// not loaded just to be removed.
void F2AppStackControllerSplit::discardContainer(const std::shared_ptr<F2AppStackModalContainer>& container) {
    if (!container) return;
    if (container->isViewLoaded()) container->view()->removeFromSuperview();
    container->removeFromParentViewController();
}

// Covers the detail's top screen with a modal screen. If a modal is already there, the new
// container takes its place on the item at once, but the old one stays in view until the new one
// has finished showing, so the screen underneath does not appear in between.
void F2AppStackControllerSplit::presentModalViewController(const std::shared_ptr<ViewController>& controller, int style,
                                                           bool navigationController, int animation,
                                                           platform::ui::Size landscapeSize,
                                                           platform::ui::Size portraitSize) {
    if (!controller) return;
    const auto topItem = F2ViewControllerAppStack::stackItem(m_detailNavController->topViewController());
    const auto old = modalContainerOf(topItem);
    if (old) old->willMoveToParentViewController(nullptr);

    const auto container = F2AppStackModalContainer::containModalViewController(controller, style, navigationController);
    if (topItem) topItem->setModalContainer(container, controller);
    container->setCustomModalLandscapeSize(landscapeSize);
    container->setCustomModalPortraitSize(portraitSize);
    adoptContainer(container);

    const auto modalItem = F2ViewControllerAppStack::stackItem(controller);
    // The modal's item takes over the decision of the screen below it, so opening a modal does not
    // itself bring the master in or send it away.
    modalItem->setHidesMasterView(shouldHideMasterForStackItem(modalItem->parentStackItem()));
    presentDetailStackItem(modalItem, true);

    std::weak_ptr<F2AppStackControllerSplit> weak = self();
    std::weak_ptr<F2AppStackModalContainer> weakContainer = container;
    // The old container is captured strongly to keep it alive until the new one covers it; the
    // stack and the new container are held weakly, so the animation does not prolong their lives.
    container->showViewControllerWithAnimation(animation, [weak, weakContainer, old] {
        auto stack = weak.lock();
        if (!stack) return;
        if (auto shown = weakContainer.lock()) shown->didMoveToParentViewController(stack);
        // The comparison keeps a container that is being shown again from being discarded as its
        // own predecessor.
        if (old && old != weakContainer.lock()) stack->discardContainer(old);
    });
}

void F2AppStackControllerSplit::dismissModalViewControllerWithAnimation(int animation) {
    const auto topItem = F2ViewControllerAppStack::stackItem(m_detailNavController->topViewController());
    const auto container = modalContainerOf(topItem);
    // The item underneath is presented before the container slides away, so the master and its
    // button already suit the uncovered screen. This happens even when there is no modal to
    // dismiss.
    presentDetailStackItem(topItem, animation != F2AppStackModalAnimationNone);
    if (!container) return;
    container->willMoveToParentViewController(nullptr);
    std::weak_ptr<F2AppStackControllerSplit> weak = self();
    std::weak_ptr<F2AppStackModalContainer> weakContainer = container;
    container->hideViewControllerWithAnimation(animation, [weak, weakContainer] {
        auto stack = weak.lock();
        auto gone = weakContainer.lock();
        if (!stack || !gone) return;
        // The item it was presented over lets go of it.
        const auto screenItem = F2ViewControllerAppStack::stackItem(gone->viewController());
        if (const auto parent = screenItem ? screenItem->parentStackItem() : nullptr) {
            // Another modal may have been presented over the same screen during the animation; its
            // container must stay on the item, so only this container is cleared.
            if (parent->modalContainer() == gone) parent->setModalContainer(nullptr, nullptr);
        }
        stack->discardContainer(gone);
    });
}

// --- Navigation delegates.

void F2AppStackControllerSplit::willShowViewController(NavigationController& navigation, ViewController& controller,
                                                       bool animated) {
    if (&navigation != m_masterNavController.get()) return;
    // A swipe that has just begun may be abandoned, so the new item is not presented yet;
    // didShowViewController does it once the screen is really there.
    if (splitGestureBegan(m_masterNavController->interactivePopGestureRecognizer())) return;
    presentMasterStackItem(F2ViewControllerAppStack::stackItem(controller.sharedAs<ViewController>()), animated);
}

void F2AppStackControllerSplit::didShowViewController(NavigationController& navigation, ViewController& controller,
                                                      bool animated) {
    if (&navigation != m_masterNavController.get()) return;
    // After a plain push or pop the item was already presented in willShowViewController; after a
    // swipe this is the first time.
    presentMasterStackItem(F2ViewControllerAppStack::stackItem(controller.sharedAs<ViewController>()), animated);
}

void F2AppStackControllerSplit::navigationControllerWillShow(F2NavigationController& navigation,
                                                             const std::shared_ptr<ViewController>& controller,
                                                             bool animated) {
    if (&navigation != m_detailNavController.get()) return;
    // As on the master side, a swipe is left to later calls: navigationControllerShowing moves the
    // views and navigationControllerDidShow settles the result.
    if (splitGestureBegan(m_detailNavController->interactivePushPopGestureRecognizer())) return;
    const auto item = F2ViewControllerAppStack::stackItem(controller);
    const int current = m_detailNavController->currentAnimation();
    // Coming back to a screen with its modal screen: the container slides in again.
    if (const auto container = modalContainerOf(item); container && !container->parentViewController() && isViewLoaded()) {
        adoptContainer(container);
        // The container travels with its screen. A pop brings the earlier screen in from the left,
        // so its modal comes from the left too; a push brings both from the right.
        const int in = current == kSplitPopAnimation    ? F2AppStackModalAnimationLeft
                       : current == kSplitPushAnimation ? F2AppStackModalAnimationRight
                                                        : F2AppStackModalAnimationNone;
        std::weak_ptr<F2AppStackControllerSplit> weak = self();
        std::weak_ptr<F2AppStackModalContainer> weakContainer = container;
        container->showViewControllerWithAnimation(in, [weak, weakContainer] {
            auto stack = weak.lock();
            if (auto shown = weakContainer.lock(); stack && shown) shown->didMoveToParentViewController(stack);
        });
    }
    // Leaving a screen whose modal screen is shown: the container slides out.
    auto previous = detailStackItem();
    // With a modal open, the current detail item is the modal's own, while the container hangs on
    // the item below it, hence the step to the parent. All this has to happen before
    // presentDetailStackItem makes the new item current.
    if (isModalItem(previous)) previous = previous->parentStackItem();
    const auto leaving = modalContainerOf(previous);
    // A container that is not a child of this stack has already left, and one whose screen is the
    // one being shown must stay.
    if (leaving && leaving->parentViewController().get() == this && previous->viewController() != controller) {
        leaving->willMoveToParentViewController(nullptr);
        // The mirror of the way in: if A has a modal and B is pushed, the modal leaves to the
        // left, and popping B later brings it back from the left.
        const int out = current == kSplitPopAnimation    ? F2AppStackModalAnimationRight
                        : current == kSplitPushAnimation ? F2AppStackModalAnimationLeft
                                                         : F2AppStackModalAnimationNone;
        std::weak_ptr<F2AppStackControllerSplit> weak = self();
        std::weak_ptr<F2AppStackModalContainer> weakLeaving = leaving;
        leaving->hideViewControllerWithAnimation(out, [weak, weakLeaving] {
            auto stack = weak.lock();
            // Unlike a dismissal, this does not clear the container from its item, which is how
            // the modal is found again when the user comes back.
            if (auto gone = weakLeaving.lock(); stack && gone) stack->discardContainer(gone);
        });
    }
    presentDetailStackItem(item, animated);
    setMasterDetailButtonVisible(masterButtonShouldShow(), animated);
}

void F2AppStackControllerSplit::navigationControllerDidShow(F2NavigationController& navigation,
                                                            const std::shared_ptr<ViewController>& controller,
                                                            bool animated) {
    if (&navigation != m_detailNavController.get()) return;
    // If the screen came back with its modal, the modal's item is the one to present now, in place
    // of the screen's own item that navigationControllerWillShow presented.
    const auto item = shownItem(F2ViewControllerAppStack::stackItem(controller));
    m_splitViewController->setMasterHidden(shouldHideMasterForStackItem(item));
    // A swipe has moved the detail by hand through setPinnedDetailOffset, so the split view is put
    // at its proper layout here, without animation.
    m_splitViewController->positionForLayout(m_splitViewController->currentLayout(), false);
    presentDetailStackItem(item, animated);
    setMasterDetailButtonVisible(masterButtonShouldShow(), animated);
    // Containers whose screen is no longer the one shown are dropped.
    const auto children = childViewControllers();
    // The list is a copy, because discardContainer takes children away from the stack during the
    // loop.
    for (const auto& child : children) {
        const auto container = std::dynamic_pointer_cast<F2AppStackModalContainer>(child);
        // Children that are not modal containers, such as the split view itself, are left alone,
        // and so is the container of the item now shown.
        if (!container || F2ViewControllerAppStack::stackItem(container->viewController()) == item) continue;
        container->willMoveToParentViewController(nullptr);
        discardContainer(container);
    }
}

// Gives the width a screen will have once it is shown, which may differ from the present one. With
// a split view 1024 wide, a master of 320 and the pinned layout, a detail screen gets 704, or 1024
// if it hides the master. Before the split view is loaded there is no width to give.
std::optional<double> F2AppStackControllerSplit::navigationControllerWidth(F2NavigationController& navigation,
                                                                          const std::shared_ptr<ViewController>& controller) {
    if (!m_splitViewController->isViewLoaded()) return std::nullopt;
    const double full = m_splitViewController->view()->bounds().width();
    if (&navigation != m_detailNavController.get()) return full;
    const auto item = shownItem(F2ViewControllerAppStack::stackItem(controller));
    if (m_splitViewController->currentLayout() == F2SplitViewLayoutPinned && !shouldHideMasterForStackItem(item))
        return full - m_splitViewController->masterWidth();
    return full;
}

// Follows a pop on the detail side step by step, moving the uncovered screen's modal and the
// master's edge with the progress, which runs from 0 to 1.
void F2AppStackControllerSplit::navigationControllerShowing(F2NavigationController& navigation,
                                                            const std::shared_ptr<ViewController>& controller,
                                                            double progress) {
    if (&navigation != m_detailNavController.get() || m_detailNavController->currentAnimation() != kSplitPopAnimation)
        return;
    const auto screenItem = F2ViewControllerAppStack::stackItem(controller);
    if (const auto container = modalContainerOf(screenItem); container && isViewLoaded()) {
        // navigationControllerWillShow returned early for the swipe, so the container is put back
        // here at the first step; later steps find its parent set and only move it.
        if (!container->parentViewController()) {
            adoptContainer(container);
            container->didMoveToParentViewController(self());
        }
        container->layoutViewsForAnimation(F2AppStackModalAnimationLeft, progress);
    }
    const auto item = shownItem(screenItem);
    auto& split = *m_splitViewController;
    const double width = split.masterWidth();
    // The offset is the room the master has beside the detail. With a width of 320 and a progress
    // of 0.25, going back to a screen that hides the master gives 240, on the way to 0; going back
    // to one that shows it gives 80, on the way to 320. A master already in the wanted end state
    // is not moved.
    if (shouldHideMasterForStackItem(item)) {
        if (!split.masterHidden() || split.pinnedDetailOffset() > 0) split.setPinnedDetailOffset((1 - progress) * width);
    } else if (split.masterHidden() || split.pinnedDetailOffset() < width) {
        split.setPinnedDetailOffset(progress * width);
    }
}

void F2AppStackControllerSplit::splitViewControllerWillLayout(F2SplitViewController& controller, int, bool animated) {
    saveSplitViewLayout();
    setMasterDetailButtonVisible(masterButtonShouldShow(), animated);
    layoutToolbar(animated);
    const bool visible = controller.masterViewControllerIsVisible();
    // Layouts also happen without a change of visibility, so the screens are told only when it
    // differs from the last value kept in m_masterVisible.
    if (visible != m_masterVisible) {
        auto tell = [visible, animated](const std::shared_ptr<F2AppStackItem>& item) {
            auto screen = item ? std::dynamic_pointer_cast<F2ViewController>(item->viewController()) : nullptr;
            if (!screen) return;
            if (visible) {
                screen->masterViewWillAppear(animated);
            } else {
                screen->masterViewWillDisappear(animated);
            }
        };
        // When the master is hidden by its flag, masterStackItem() is null and only the detail's
        // screen is told.
        tell(masterStackItem());
        tell(detailStackItem());
        const auto context = userContext();
        if (const auto hints = context ? context->educationPopoverManager() : nullptr) hints->reEvaluateContext();
    }
    m_masterVisible = visible;
}

// --- The platform's.

void F2AppStackControllerSplit::viewDidLoad() {
    F2AppStackController::viewDidLoad();
    const auto stackView = view();
    stackView->setBackgroundColor(kFlipsideBackgroundColor);
    const auto splitView = m_splitViewController->view();
    splitView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    splitView->setFrame(stackView->bounds());
    splitView->setBackgroundColor(platform::ui::Color::black());
    stackView->addSubview(splitView);
    m_rootDetailController->view()->setBackgroundColor(platform::ui::Color::black());
    // The bar's state is flipped and flipped back without animation, so it ends as it began, but
    // both calls are real changes, which setting the present value once would not be.
    const bool hidden = m_masterNavController->isNavigationBarHidden();
    m_masterNavController->setNavigationBarHidden(!hidden, false);
    m_masterNavController->setNavigationBarHidden(hidden, false);
}

void F2AppStackControllerSplit::viewWillAppear(bool animated) {
    F2AppStackController::viewWillAppear(animated);
    setMasterDetailButtonVisible(masterButtonShouldShow(), false);
}

// A lock on either side is enough to stop rotation, and a hidden master's lock counts too, since
// the base class's item is asked. Without a lock the detail side decides, and rotation is allowed
// when it names no screen to ask.
bool F2AppStackControllerSplit::shouldAutorotate() const {
    const auto master = F2AppStackController::masterStackItem();
    const auto detail = detailStackItem();
    if ((master && master->locksOrientation()) || (detail && detail->locksOrientation())) return false;
    const auto decider = F2Utils::viewControllerForRotationDelegation(m_detailNavController);
    return decider ? decider->shouldAutorotate() : true;
}

platform::InterfaceOrientationMask F2AppStackControllerSplit::supportedInterfaceOrientations() const {
    // Only the detail side is asked; the items' orientation locks act through shouldAutorotate
    // alone.
    const auto decider = F2Utils::viewControllerForRotationDelegation(m_detailNavController);
    return decider ? decider->supportedInterfaceOrientations() : platform::InterfaceOrientationMask::All;
}
