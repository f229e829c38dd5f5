/*
 * Walks the parent and presentation links between view controllers. The rotation lookup first
 * follows the presentations to their end and only then looks inside a navigation controller, so a
 * presented screen takes precedence over what lies beneath it.
 */
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace F2Utils {

using platform::ui::ViewController;

std::shared_ptr<ViewController> parentViewControllerOfClass(const std::shared_ptr<ViewController>& controller,
                                                            std::string_view className) {
    if (!controller) return nullptr;
    for (auto parent = controller->parentViewController(); parent; parent = parent->parentViewController()) {
        if (parent->isKindOf(className)) return parent;
    }
    return nullptr;
}

std::shared_ptr<ViewController> topParentViewControllerNotNil(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return nullptr;
    auto parent = controller->parentViewController();
    return parent ? parent : controller;
}

// With A inside B inside C, both A and B give C, and C gives null. A further parent above C would
// not change the answer for A.
std::shared_ptr<ViewController> topParentViewController(const std::shared_ptr<ViewController>& controller) {
    if (!controller) return nullptr;
    return topParentViewControllerNotNil(controller->parentViewController());
}

std::shared_ptr<ViewController> topPresentedViewController(const std::shared_ptr<ViewController>& controller) {
    auto top = controller;
    while (top) {
        auto presented = top->presentedViewController();
        // A controller on its way out is not entered, so the result does not vanish with the
        // dismissal. The last test keeps the loop from spinning on a controller that reports
        // itself as presented.
        if (!presented || presented->isBeingDismissed() || presented == top) break;
        top = presented;
    }
    return top;
}

std::shared_ptr<ViewController> viewControllerForRotationDelegation(const std::shared_ptr<ViewController>& controller) {
    auto top = topPresentedViewController(controller);
    if (auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(top)) {
        if (auto navigationTop = navigation->topViewController()) return navigationTop;
    }
    return top;
}

}  // namespace F2Utils
