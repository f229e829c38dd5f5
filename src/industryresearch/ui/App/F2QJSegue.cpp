/*
 * Builds segues whose perform closures run later, against the stack they are then given, so each
 * closure looks at that stack itself. Launch and default segue fill a stack in state 0 through the
 * same helper. A link segue instead needs the sector list already at the master root, because that
 * screen turns the link into the list screens below it.
 */
#include "src/industryresearch/ui/App/F2QJSegue.h"

#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleGroupListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJSectorListViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"

namespace {

constexpr int kQJMasterContext = 0;
constexpr int kQJDetailContext = 1;

// Does not test the stack; both callers have done so. The list is placed in the master column
// before it is asked for its detail.
void showSectorList(F2Segue& performed) {
    const auto& stack = performed.appStack();
    auto list = F2QJSectorListViewController::create(performed.userContext());
    stack->setViewController(list, kQJMasterContext, performed.animated());
    list->showDefaultDetailScreen();
}

}  // namespace

std::shared_ptr<F2Segue> F2QJSegue::segue() { return F2Segue::segueWithApp(kF2AppNameQJ); }

std::shared_ptr<F2Segue> F2QJSegue::launchSegue() {
    auto segue = F2QJSegue::segue();
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack || stack->state() != 0) return;
        showSectorList(performed);
    });
    return segue;
}

std::shared_ptr<F2Segue> F2QJSegue::defaultSegue() {
    auto segue = F2QJSegue::segue();
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        if (stack->state() == 0) {
            showSectorList(performed);
            return;
        }
        // Popped for any root, but the default detail follows only if the root is a sector list.
        stack->popToRootViewControllerAnimated(false, kQJMasterContext);
        if (auto root = std::dynamic_pointer_cast<F2QJSectorListViewController>(stack->rootViewControllerForContext(kQJMasterContext)))
            root->showDefaultDetailScreen();
    });
    return segue;
}

std::shared_ptr<F2Segue> F2QJSegue::segueWithLink(std::shared_ptr<F2QJLink> link, std::uint32_t landingMode) {
    auto segue = F2QJSegue::segue();
    segue->setRequiresDefaultApp(landingMode != 1);
    segue->setRequiresAppStack(true);
    segue->setPerform([link = std::move(link), landingMode](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack || !link) return;
        auto root = std::dynamic_pointer_cast<F2QJSectorListViewController>(stack->rootViewControllerForContext(kQJMasterContext));
        if (!root) return;
        // The root opens the chain, so back() is valid even when the link yields no screens. With
        // two screens the chain has three entries, and the third must be a module group list to
        // supply the detail.
        F2AppStackController::ViewControllers chain{root};
        for (const auto& screen : root->viewControllersForLink(*link)) chain.push_back(screen);
        auto last = std::dynamic_pointer_cast<F2QJModuleGroupListViewController>(chain.back());
        if (!last) return;
        std::shared_ptr<platform::ui::ViewController> detail = last->viewControllerForLink(link);
        if (!detail) return;
        // By now every lookup has succeeded; an earlier return leaves the stack as it was. A
        // default detail still pending is cancelled so that it cannot replace the linked module.
        root->cancelDeferredDefaultDetail();
        if (landingMode == 1) {
            stack->pushViewController(detail, kQJDetailContext, performed.animated());
            return;
        }
        stack->setViewControllers(chain, kQJMasterContext, performed.animated());
        stack->setOrPushDetailViewController(detail, performed.animated());
    });
    return segue;
}
