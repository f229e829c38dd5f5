/*
 * Creates a modal navigation stack and hands the root screen's presenting app stack to screens
 * pushed later, so that they know where the modal was opened from.
 */
#include "src/shell/navigation/F2ModalNavigationController.h"

std::shared_ptr<F2ModalNavigationController> F2ModalNavigationController::create(std::shared_ptr<platform::ui::ViewController> rootViewController) {
    auto controller = std::make_shared<F2ModalNavigationController>();
    if (rootViewController) {
        controller->setViewControllers({std::move(rootViewController)}, false);
    }
    controller->disableAutomaticKeyboardDismissal_ = false;
    return controller;
}

void F2ModalNavigationController::pushViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated) {
    // With an empty stack there is no root to ask, so the first screen keeps its own value. The
    // hand-over comes before the push, while controller still holds the screen.
    if (auto* client = dynamic_cast<F2PresentingAppStackClient*>(controller.get()); client && !viewControllers().empty()) {
        client->setPresentingAppStack(presentingAppStack());
    }
    NavigationController::pushViewController(std::move(controller), animated);
}

std::shared_ptr<F2AppStackController> F2ModalNavigationController::presentingAppStack() const {
    if (viewControllers().empty()) {
        return nullptr;
    }
    auto* root = dynamic_cast<F2PresentingAppStackClient*>(viewControllers().front().get());
    return root ? root->presentingAppStack() : nullptr;
}
