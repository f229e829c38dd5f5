/*
 * Builds segues for the Portfolios app, each a plain app segue given a function to perform. The
 * work is done when the segue is performed, with the stack and user context it carries then.
 */
#include "src/portfolios/ui/Invocation/F2PRTSegue.h"

#include "src/portfolios/ui/ViewControllers/F2PRTListViewController.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"

std::shared_ptr<F2Segue> F2PRTSegue::segue() { return F2Segue::segueWithApp(kF2AppNamePRT); }

std::shared_ptr<F2Segue> F2PRTSegue::launchSegue() {
    auto launch = segue();
    launch->setRequiresDefaultApp(true);
    launch->setPerform([](F2Segue& performed) {
        const auto& stack = performed.appStack();
        // A stack in any other state is left as it is, so no further list is pushed onto it.
        if (!stack || stack->state() != 0) return;
        auto list = F2PRTListViewController::controllerWithUserContext(performed.userContext());
        stack->pushViewController(list, 0, performed.animated());
        // The list goes onto the stack before its default item is selected.
        list->selectDefaultItemAnimated(performed.animated());
    });
    return launch;
}

std::shared_ptr<F2Segue> F2PRTSegue::prtWithKey(const std::string& viewKey, const std::string& title) {
    auto portfolio = segue();
    // Key and title are captured by value, because the function runs after this call has returned.
    portfolio->setPerform([viewKey, title](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        stack->setOrPushDetailViewController(F2PRTViewController::controllerWithUserContext(performed.userContext(), title, viewKey),
                                             performed.animated());
    });
    return portfolio;
}
