#include "src/shell/F2Segue/F2ViewControllerSegue.h"

#include "platform/ui/NavigationController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"

namespace F2ViewControllerSegue {

namespace {

void dismissPopoverOf(const std::shared_ptr<platform::ui::ViewController>&) {}

}  // namespace

void performSegue(const std::shared_ptr<platform::ui::ViewController>& controller, const std::shared_ptr<F2Segue>& segue,
                  bool animated, bool dismissPopover) {
    if (!controller || !segue) return;
    segue->setSource(controller);
    segue->setNavigationController(controller->navigationController());
    if (const auto stack = F2ViewControllerAppStack::appStack(controller)) {
        if (dismissPopover) dismissPopoverOf(controller);
        stack->performSegue(segue, animated);
    } else if (segue->shouldPerformInAppStack(nullptr)) {
        segue->setAnimated(animated);
        segue->doPerform();
    }
}

}  // namespace F2ViewControllerSegue
