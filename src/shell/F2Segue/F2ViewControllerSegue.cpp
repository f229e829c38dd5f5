/*
 * Opens screens on behalf of a controller, from a ready segue or from command text. Text goes to
 * the command manager reached through the controller's stack and its user context, which yields a
 * command and then a segue. performSegue fills in the source and navigation controller and passes
 * the segue to the stack, or runs it here when there is no stack.
 */
#include "src/shell/F2Segue/F2ViewControllerSegue.h"

#include "platform/ui/NavigationController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"

namespace F2ViewControllerSegue {

namespace {

void dismissPopoverOf(const std::shared_ptr<platform::ui::ViewController>& controller) {
    if (const auto popover = f2PopoverController(*controller)) popover->dismissPopoverAnimated(true);
}

// The command manager of the user of the controller's app stack.
std::shared_ptr<F2CommandManager> commandManagerOf(const std::shared_ptr<platform::ui::ViewController>& controller) {
    // Any missing link, be it stack, user context or manager, ends in null, which the callers
    // treat as no command.
    const auto stack = F2ViewControllerAppStack::appStack(controller);
    const auto context = stack ? stack->userContext() : nullptr;
    return context ? context->commandSystem() : nullptr;
}

}  // namespace

void performSegue(const std::shared_ptr<platform::ui::ViewController>& controller, const std::shared_ptr<F2Segue>& segue,
                  bool animated, bool dismissPopover) {
    if (!controller || !segue) return;
    segue->setSource(controller);
    segue->setNavigationController(controller->navigationController());
    // Looked up before the popover is dismissed, because the stack may be known only through that
    // popover.
    if (const auto stack = F2ViewControllerAppStack::appStack(controller)) {
        if (dismissPopover) dismissPopoverOf(controller);
        stack->performSegue(segue, animated);
    } else if (segue->shouldPerformInAppStack(nullptr)) {
        segue->setAnimated(animated);
        segue->doPerform();
    }
}

std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<platform::ui::ViewController>& controller,
                                         std::string_view text, std::uint32_t landingMode) {
    const auto manager = commandManagerOf(controller);
    const auto command = manager ? manager->commandWithString(text) : nullptr;
    return command ? manager->segueForCommandLandingMode(command, landingMode) : nullptr;
}

// Asks the manager about the command without building a segue.
bool canParseCommand(const std::shared_ptr<platform::ui::ViewController>& controller, std::string_view text) {
    const auto manager = commandManagerOf(controller);
    const auto command = manager ? manager->commandWithString(text) : nullptr;
    return command && manager->canParseCommand(command);
}

bool performCommand(const std::shared_ptr<platform::ui::ViewController>& controller, std::string_view text, bool animated,
                    std::uint32_t landingMode) {
    auto segue = segueForCommand(controller, text, landingMode);
    if (!segue) return false;
    // Leaves dismissPopover at its default, so the controller's popover closes when there is a
    // stack. The result below says that a segue was found, not that it ran: performSegue may still
    // decline it.
    performSegue(controller, segue, animated);
    return true;
}

}  // namespace F2ViewControllerSegue
