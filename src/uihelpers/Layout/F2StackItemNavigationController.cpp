/*
 * Keeps the visibility of the navigation bar in step with the stack item of the top screen. The
 * overridden stack operations add and remove this controller as a delegate of the items, so that a
 * later change of an item arrives in stackItemDidUpdate. A screen about to appear comes in through
 * willShowViewController instead. Both paths end in applyStackItemProperties, which sets the bar.
 */
#include "src/uihelpers/Layout/F2StackItemNavigationController.h"

#include "src/shell/F2Segue/F2ViewControllerAppStack.h"

using platform::ui::ViewController;

std::shared_ptr<F2StackItemNavigationController> F2StackItemNavigationController::create(std::shared_ptr<ViewController> root) {
    std::shared_ptr<F2StackItemNavigationController> navigation(new F2StackItemNavigationController());
    // This needs an object already owned by a shared pointer, so it is done here and not in the
    // constructor. The weak pointer keeps the controller from owning itself.
    navigation->setDelegate(std::weak_ptr<platform::ui::NavigationControllerDelegate>(navigation));
    if (root) {
        // Calls the base directly: the stack is still empty, so there is nothing to withdraw from,
        // and the root is registered on the next line.
        navigation->NavigationController::setViewControllers({root}, false);
        navigation->registerWith(root);
        navigation->applyStackItemPropertiesOfViewController(root, false);
    }
    return navigation;
}

F2StackItemNavigationController::~F2StackItemNavigationController() {
    // Items hold their delegates weakly; withdrawing keeps their lists clean.
    for (const auto& controller : viewControllers()) {
        // Passes the raw pointer, because in the destructor no shared pointer to this object can
        // be had any more.
        if (auto item = F2ViewControllerAppStack::stackItem(controller)) item->removeDelegate(this);
    }
}

void F2StackItemNavigationController::registerWith(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return;
    if (auto item = F2ViewControllerAppStack::stackItem(controller)) item->addDelegate(sharedAs<F2StackItemNavigationController>());
}

void F2StackItemNavigationController::withdrawFrom(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return;
    if (auto item = F2ViewControllerAppStack::stackItem(controller)) item->removeDelegate(this);
}

void F2StackItemNavigationController::registerWithAll() {
    for (const auto& controller : viewControllers()) registerWith(controller);
}

void F2StackItemNavigationController::withdrawFromAll() {
    for (const auto& controller : viewControllers()) withdrawFrom(controller);
}

void F2StackItemNavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    // Updates that arrive before the screen is on top do no harm, since stackItemDidUpdate ignores
    // them.
    registerWith(controller);
    NavigationController::pushViewController(std::move(controller), animated);
}

std::shared_ptr<ViewController> F2StackItemNavigationController::popViewController(bool animated) {
    // The leaving screen must be read before the pop; afterwards the top is another one.
    withdrawFrom(topViewController());
    return NavigationController::popViewController(animated);
}

void F2StackItemNavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                                         bool animated) {
    // Withdrawing from the whole old stack before registering with the new one leaves a screen
    // found in both registered once. Going from {list, detail} to {list, editor} withdraws list
    // and detail, then registers list and editor.
    withdrawFromAll();
    NavigationController::setViewControllers(std::move(controllers), animated);
    registerWithAll();
}

std::vector<std::shared_ptr<ViewController>> F2StackItemNavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    withdrawFromAll();
    // The popped screens were withdrawn above and are no longer on the stack when registration
    // runs again, so their items stop reporting here.
    auto popped = NavigationController::popToViewController(controller, animated);
    registerWithAll();
    return popped;
}

std::vector<std::shared_ptr<ViewController>> F2StackItemNavigationController::popToRootViewController(bool animated) {
    withdrawFromAll();
    auto popped = NavigationController::popToRootViewController(animated);
    registerWithAll();
    return popped;
}

void F2StackItemNavigationController::applyStackItemProperties(const F2AppStackItem& item, bool animated) {
    setNavigationBarHidden(item.hidesNavigationBar(), animated);
}

void F2StackItemNavigationController::applyStackItemPropertiesOfViewController(const std::shared_ptr<ViewController>& controller,
                                                                               bool animated) {
    if (!controller) return;
    if (auto item = F2ViewControllerAppStack::stackItem(controller)) applyStackItemProperties(*item, animated);
}

void F2StackItemNavigationController::willShowViewController(platform::ui::NavigationController& navigation,
                                                             ViewController& controller, bool animated) {
    if (&navigation != this) return;
    applyStackItemPropertiesOfViewController(controller.sharedAs<ViewController>(), animated);
}

void F2StackItemNavigationController::stackItemDidUpdate(F2AppStackItem& item) {
    auto top = topViewController();
    if (!top) return;
    // Items are compared by identity. A change to the item of a covered screen is dropped here,
    // and its current value is read when willShowViewController announces that screen.
    if (F2ViewControllerAppStack::stackItem(top).get() == &item) applyStackItemProperties(item, true);
}
