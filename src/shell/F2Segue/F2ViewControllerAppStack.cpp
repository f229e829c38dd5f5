/*
 * Finds the app stack around a controller or view and hands out the stack item of a controller.
 * Lookups start at the controller and move outward; a view is first traced to the controller that
 * owns it.
 */
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/F2WeakList/AssociationAddition.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/popover/F2PopoverController.h"

namespace F2ViewControllerAppStack {

namespace {

// Its address is the association key; the value is never read.
const char kStackItemKey = 0;

std::shared_ptr<F2AppStackController> popoverAppStack(const std::shared_ptr<platform::ui::ViewController>& controller) {
    const auto popover = f2PopoverController(*controller);
    return popover ? popover->appStack() : nullptr;
}

}  // namespace

std::shared_ptr<F2AppStackController> appStack(const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (!controller) return nullptr;
    // Asked first, so a popover's stack wins over an enclosing one.
    if (auto stack = popoverAppStack(controller)) return stack;
    // The parent is matched by class name, and the static cast relies on that name belonging to
    // this type.
    if (auto parent = F2Utils::parentViewControllerOfClass(controller, "F2AppStackController"))
        return std::static_pointer_cast<F2AppStackController>(parent);
    if (auto screen = std::dynamic_pointer_cast<F2ViewController>(controller)) return screen->presentingAppStack();
    return nullptr;
}

std::shared_ptr<F2AppStackController> appStackOfView(const std::shared_ptr<platform::ui::View>& view) {
    for (auto v = view; v; v = v->superview()) {
        // The next responder of a controller's root view is the controller; other views lead on to
        // their superview. The first controller found settles the answer, even when it has no
        // stack.
        if (auto owner = std::dynamic_pointer_cast<platform::ui::ViewController>(v->nextResponder()))
            return appStack(owner);
    }
    return nullptr;
}

bool isAppStackModal(const std::shared_ptr<platform::ui::ViewController>& controller) {
    return F2Utils::parentViewControllerOfClass(controller, "F2AppStackModalContainer") != nullptr;
}

std::shared_ptr<F2AppStackItem> stackItem(const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (!controller) return nullptr;
    // Feature screens keep their own item; for other controllers it is stored as an associated
    // object.
    if (auto screen = std::dynamic_pointer_cast<F2ViewController>(controller)) return screen->stackItem();
    // Held weakly, so that the factory closure does not itself keep the controller alive.
    std::weak_ptr<platform::ui::ViewController> weak = controller;
    return std::static_pointer_cast<F2AppStackItem>(AssociationAddition::associatedObjectWithKey(
        *controller, &kStackItemKey, [weak] { return std::static_pointer_cast<void>(F2AppStackItem::create(weak.lock())); }));
}

}  // namespace F2ViewControllerAppStack
