/*
 * Runs an app stack on a single navigation controller, so the navigation calls ignore their
 * context and act on that one. The controller's callbacks flow back here: the screen being shown
 * gives its stack item, which becomes the master item, reaches the owner and decides whether the
 * navigation bar is hidden. Segues are checked for orientation and for belonging to this stack,
 * then given the stack and a navigation controller before they run.
 */
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"

#include "platform/app/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2Theme/KXTheme.h"

using platform::ui::NavigationController;
using platform::ui::ViewController;

std::shared_ptr<F2AppStackControllerPhone> F2AppStackControllerPhone::create(const std::shared_ptr<F2App>& app,
                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    auto stack = std::make_shared<F2AppStackControllerPhone>(app, userContext);
    // Done after construction, because a shared_ptr to the stack exists only once make_shared has
    // returned; the constructor could not hand one out.
    stack->m_navigationController->setDelegate(
        std::static_pointer_cast<platform::ui::NavigationControllerDelegate>(stack));
    stack->addChildViewController(stack->m_navigationController);
    stack->m_navigationController->didMoveToParentViewController(stack);
    return stack;
}

F2AppStackControllerPhone::F2AppStackControllerPhone(const std::shared_ptr<F2App>& app,
                                                     const std::shared_ptr<F2UserContext>& userContext)
    : F2AppStackController(app, userContext), m_navigationController(NavigationController::create()) {}

void F2AppStackControllerPhone::loadView() { setView(platform::ui::View::create({0, 0, 320, 480})); }

void F2AppStackControllerPhone::viewDidLoad() {
    F2AppStackController::viewDidLoad();
    const auto stackView = view();
    const auto navigationView = m_navigationController->view();
    navigationView->setFrame(stackView->bounds());
    navigationView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                        platform::ui::AutoresizingMask::FlexibleHeight);
    stackView->addSubview(navigationView);
    if (const auto theme = KXTheme::theme()) stackView->setBackgroundColor(theme->generalBackgroundColor());
    m_navigationController->setNavigationBarHidden(true, false);
    m_navigationController->setNavigationBarHidden(false, false);
}

// This form has no detail place, so that slot is emptied and the master is taken from the screen
// now on top. viewWillAppear calls it on each appearance.
void F2AppStackControllerPhone::presentStackItems() {
    presentDetailStackItem(nullptr, false);
    const auto top = m_navigationController->topViewController();
    presentMasterStackItem(F2ViewControllerAppStack::stackItem(top), false);
}

void F2AppStackControllerPhone::followItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) {
    // A screen without an item leaves the bar as the previous screen had it.
    if (item) m_navigationController->setNavigationBarHidden(item->hidesNavigationBar(), animated);
}

void F2AppStackControllerPhone::presentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) {
    F2AppStackController::presentMasterStackItem(item, animated);
    followItem(item, animated);
}

void F2AppStackControllerPhone::stackItemDidUpdate(F2AppStackItem& item) {
    F2AppStackController::stackItemDidUpdate(item);
    // Compared by address: only the item now in the master slot may move the bar.
    if (&item == masterStackItem().get()) m_navigationController->setNavigationBarHidden(item.hidesNavigationBar(), true);
}

void F2AppStackControllerPhone::willShowViewController(NavigationController& navigation, ViewController& controller,
                                                       bool animated) {
    if (&navigation != m_navigationController.get()) return;
    // An interactive back swipe has only begun: the item follows once it completes.
    const auto& pop = m_navigationController->interactivePopGestureRecognizer();
    // If the swipe is cancelled, the old item has stayed in place and there is nothing to undo.
    if (pop && pop->state() == platform::ui::GestureState::Began) return;
    const auto item = F2ViewControllerAppStack::stackItem(controller.sharedAs<ViewController>());
    followItem(item, animated);
    presentMasterStackItem(item, animated);
}

// There is no swipe test here, so this is where a completed back swipe changes the item. After a
// plain push it repeats willShowViewController: the same item keeps its subscription, but the
// owner is told a second time.
void F2AppStackControllerPhone::didShowViewController(NavigationController& navigation, ViewController& controller,
                                                      bool animated) {
    if (&navigation != m_navigationController.get()) return;
    const auto item = F2ViewControllerAppStack::stackItem(controller.sharedAs<ViewController>());
    followItem(item, animated);
    presentMasterStackItem(item, animated);
}

void F2AppStackControllerPhone::pushViewController(const std::shared_ptr<ViewController>& controller, int, bool animated) {
    if (controller) m_navigationController->pushViewController(controller, animated);
}

void F2AppStackControllerPhone::setViewControllers(const ViewControllers& controllers, int, bool animated) {
    m_navigationController->setViewControllers(controllers, animated);
}

void F2AppStackControllerPhone::setViewController(const std::shared_ptr<ViewController>& controller, int, bool animated) {
    // Every caller gives a screen; without one the stack is left as it is.
    if (!controller) return;
    // The swap itself is never animated; a requested animation becomes a fade over the whole
    // navigation view.
    m_navigationController->setViewControllers({controller}, false);
    // Asking for the view would load it, so the fade is skipped until it is loaded.
    if (animated && m_navigationController->isViewLoaded()) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(kFadeDuration);
        m_navigationController->view()->layer()->addAnimation(fade, "fade");
    }
}

void F2AppStackControllerPhone::setOrPushDetailViewController(const std::shared_ptr<ViewController>& controller,
                                                              bool animated) {
    pushViewController(controller, animated);
}

// The caller's flag is ignored: this push is always animated.
void F2AppStackControllerPhone::pushViewControllerMaster(const std::shared_ptr<ViewController>& controller, bool) {
    pushViewController(controller, true);
}

void F2AppStackControllerPhone::popToRootViewControllerAnimated(bool animated, int) {
    m_navigationController->popToRootViewController(animated);
}

void F2AppStackControllerPhone::popViewControllerAnimated(bool animated, int) {
    m_navigationController->popViewController(animated);
}

void F2AppStackControllerPhone::popToViewController(const std::shared_ptr<ViewController>& controller, int, bool animated) {
    m_navigationController->popToViewController(controller, animated);
}

F2AppStackController::ViewControllers F2AppStackControllerPhone::viewControllersForContext(int) const {
    return m_navigationController->viewControllers();
}

void F2AppStackControllerPhone::refreshVisibleViewControllers() {
    // Only the top screen is refreshed, and only if it is an F2ViewController; any other screen,
    // or an empty stack, is passed over.
    if (auto screen = std::dynamic_pointer_cast<F2ViewController>(m_navigationController->topViewController()))
        screen->refresh(true);
}

void F2AppStackControllerPhone::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue) return;
    // Say the interface is in landscape and the segue takes portrait only. If the turn succeeds
    // and the interface follows, the second test passes and the segue goes on. If either fails,
    // the alert is shown and the segue is dropped, neither queued nor passed to the owner.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone &&
        !segue->supportsInterfaceOrientation(interfaceOrientation())) {
        // The device turns; the interface follows unless the screens shown refuse to rotate.
        const bool turned = DadizedIvuZodaDIVirezo::forceOrientation(platform::DeviceOrientation::Portrait);
        if (turned) ViewController::attemptRotationToDeviceOrientation();
        if (!turned || !segue->supportsInterfaceOrientation(interfaceOrientation())) {
            F2AlertView::showTitle(kRotateToPortraitMessage, "OK", nullptr);
            return;
        }
    }
    const auto self = std::static_pointer_cast<F2AppStackController>(shared_from_this());
    // Either answer is enough to run here: the segue accepts this stack, or its default app has
    // the name of this stack's app. When both fail, the owner gets the segue before any of the
    // setters below have touched it.
    if (!segue->shouldPerformInAppStack(self) && !(app() && app()->name() == segue->defaultApp())) {
        if (auto owner = delegate()) owner->appStackCannotPerformSegue(*this, segue, animated);
        return;
    }
    segue->setAnimated(animated);
    segue->setAppStack(self);
    const auto& navigation = segue->navigationController();
    // A navigation controller already set on the segue is kept only when it belongs to this stack;
    // otherwise the segue would carry none, or one from another stack, into doPerform.
    if (!navigation || F2ViewControllerAppStack::appStack(navigation) != self)
        segue->setNavigationController(m_navigationController);
    segue->doPerform();
    // Set only after a segue has run, so state() can still answer uninitialized during the first
    // doPerform, and a refused segue does not change it.
    setHasInitialized(true);
}

// The style is ignored and animation is only compared with 0, so 1 and 2 both animate. With wrap,
// the screen becomes the root of a new navigation controller, and that controller is what gets
// presented. A screen already up is dismissed first by presentViewController.
void F2AppStackControllerPhone::presentModalViewController(const std::shared_ptr<ViewController>& controller, int, bool wrap,
                                                           int animation) {
    if (!controller) return;
    std::shared_ptr<ViewController> presented = controller;
    if (wrap) presented = NavigationController::create(controller);
    presentViewController(presented, animation != 0);
}

void F2AppStackControllerPhone::dismissModalViewControllerWithAnimation(int animation) {
    dismissViewController(animation != 0);
}

// A lock on either item wins before the deciding screen is asked; with no lock and no such screen,
// rotation is allowed.
bool F2AppStackControllerPhone::shouldAutorotate() const {
    const auto master = masterStackItem();
    const auto detail = detailStackItem();
    if ((master && master->locksOrientation()) || (detail && detail->locksOrientation())) return false;
    const auto decider = F2Utils::viewControllerForRotationDelegation(m_navigationController);
    return decider ? decider->shouldAutorotate() : true;
}

// Item locks are not consulted here, so a locked item stops rotation through shouldAutorotate
// while this mask stays as wide as the deciding screen allows.
platform::InterfaceOrientationMask F2AppStackControllerPhone::supportedInterfaceOrientations() const {
    const auto decider = F2Utils::viewControllerForRotationDelegation(m_navigationController);
    return decider ? decider->supportedInterfaceOrientations() : platform::InterfaceOrientationMask::All;
}
