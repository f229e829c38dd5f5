/*
 * Builds segues that open the research app and, when performed, put a headline list controller
 * into its stack. The list controller is created inside the perform callback, from the stack and
 * user context of the segue being performed, so building a segue has no visible effect. Both
 * callbacks do nothing when the stack or the context is missing.
 */
#include "src/research/ui/App/F2ResearchSegue.h"

#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/research/ui/ViewControllers/F2ResearchHeadlineListViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"

namespace {
// Both callbacks pass this same position, so a search list takes the place of the launch list.
constexpr int kDetailContext = 1;
}

std::shared_ptr<F2Segue> F2ResearchSegue::segue() { return F2Segue::segueWithApp(kF2AppNameResearch); }

std::shared_ptr<F2Segue> F2ResearchSegue::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameResearch);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto& stack = performed.appStack();
        const auto context = performed.userContext();
        // Only state 0 lets the list in; with another value the stack's controllers stay
        // untouched.
        if (!stack || !context || stack->state() != 0) return;
        stack->setViewController(F2ResearchHeadlineListViewController::controllerWithUserContext(context), kDetailContext,
                                 performed.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2ResearchSegue::segueWithSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch) {
    auto segue = F2Segue::segueWithApp(kF2AppNameResearch);
    segue->setRequiresDefaultApp(true);
    // The capture is a shared pointer by value, which keeps the search alive for as long as the
    // callback exists.
    segue->setPerform([savedSearch](F2Segue& performed) {
        const auto& stack = performed.appStack();
        const auto context = performed.userContext();
        if (!stack || !context) return;
        stack->setViewController(F2ResearchHeadlineListViewController::controllerWithUserContext(context, savedSearch),
                                 kDetailContext, performed.animated());
    });
    return segue;
}
