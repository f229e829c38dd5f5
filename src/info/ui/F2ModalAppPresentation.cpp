/*
 * Picks one of three routes to put a modal screen on display and returns after the first that
 * applies, so one call asks for at most one presentation. Two of the routes finish in a later
 * callback, which holds the screen strongly but its presenter weakly.
 */
#include "src/info/ui/F2ModalAppPresentation.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/Window.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"

namespace F2ModalAppPresentation {

void present(F2Segue& segue, const std::shared_ptr<platform::ui::ViewController>& screen) {
    if (const auto& stack = segue.appStack()) {
        if (stack->state() == 2) {
            stack->presentViewController(screen, segue.animated());
            return;
        }
        // If the stack is destroyed during the wait, the callback finds nothing to present on and
        // the screen is released unshown.
        std::weak_ptr<F2AppStackController> weakStack = stack;
        platform::dispatch::Queue::main()->after(0.3, [weakStack, screen] {
            if (auto target = weakStack.lock()) target->presentViewController(screen, true);
        });
        return;
    }
    const auto window = platform::ui::Window::keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    if (!root) return;
    if (root->presentedViewController()) {
        std::weak_ptr<platform::ui::ViewController> weakRoot = root;
        // Presenting waits for the completion, because the root can present only one screen at a
        // time.
        root->dismissViewController(true, [weakRoot, screen] {
            if (auto target = weakRoot.lock()) target->presentViewController(screen, true);
        });
        return;
    }
    root->presentViewController(screen, true);
}

}  // namespace F2ModalAppPresentation
