/*
 * Opens a single news story by its suid, as a segue that can be performed later. The shorter
 * overloads fill in defaults and end in the four-argument one, which sets what the segue requires
 * and stores a perform block. When run, the block clears the way for a hard landing if asked, then
 * has the presenting method build the story navigator and put it on the segue's stack.
 */
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"

#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/Pager/F2NewsStoryNavigatorViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/bars/F2BarButtonItem.h"

std::shared_ptr<F2NewsStorySegue> F2NewsStorySegue::segueWithSuid(const std::string& suid) {
    return segueWithSuid(suid, nullptr, false, false);
}

// With true this becomes (suid, nullptr, false, true): no headline list, not modal, hard landing.
std::shared_ptr<F2NewsStorySegue> F2NewsStorySegue::segueWithSuid(const std::string& suid, bool hardland) {
    return segueWithSuid(suid, nullptr, false, hardland);
}

std::shared_ptr<F2NewsStorySegue> F2NewsStorySegue::segueWithSuid(const std::string& suid,
                                                                std::shared_ptr<F2NewsHeadlineList> headlineList, bool modal) {
    return segueWithSuid(suid, std::move(headlineList), modal, false);
}

std::shared_ptr<F2NewsStorySegue> F2NewsStorySegue::segueWithSuid(const std::string& suid,
                                                                std::shared_ptr<F2NewsHeadlineList> headlineList, bool modal,
                                                                bool hardland) {
    auto segue = std::make_shared<F2NewsStorySegue>();
    segue->setRequiresAppStack(true);
    segue->setRequiresDefaultApp(hardland);
    segue->setSupportedInterfaceOrientations(isPad() ? kPadOrientations : kPhoneOrientations);
    // The block holds its own suid and a share of the headline list, since the caller's arguments
    // may be gone when it runs.
    segue->setPerform([suid, headlineList = std::move(headlineList), modal, hardland](F2Segue& performed) {
        if (!hardland) {
            presentStoryViewControllerForSuid(suid, headlineList, performed, modal);
            return;
        }
        // The stack is prepared before the story is pushed, so that the story ends up on top.
        // Without a wwNode the pad skips this step and the story goes onto the stack as it is.
        if (isPad()) {
            const auto app = newsAppOf(performed);
            if (app && app->wwNode()) hardLandSegueToArticleListNode(performed, app->wwNode());
        } else if (const auto stack = performed.appStack()) {
            stack->popToRootViewControllerAnimated(false);
        }
        // A hard landing passes false here, so it overrides a modal request.
        presentStoryViewControllerForSuid(suid, headlineList, performed, false);
    });
    return segue;
}

void F2NewsStorySegue::presentStoryViewControllerForSuid(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList,
                                                         F2Segue& segue, bool modal) {
    const auto app = newsAppOf(segue);
    const auto stack = segue.appStack();
    if (!app || !stack) return;
    const auto userContext = segue.userContext();
    auto components = F2NewsStoryComponentFactory::create(userContext, app->configuration());
    auto factory = F2NewsStoryViewControllerFactory::create(userContext, app->provider(), components);
    auto navigator = F2NewsStoryNavigatorViewController::create(headlineList, suid, factory,
                                                                F2NewsStoryContainerLoader::withProvider(app->provider()),
                                                                userContext);
    // Modal counts on the pad alone; a phone falls through to the push below.
    if (isPad() && modal) {
        // Held weakly so the button doesn't keep the stack alive; once the stack is gone, a tap
        // does nothing.
        std::weak_ptr<F2AppStackController> weakStack = stack;
        auto done = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weakStack](platform::ui::BarButtonItem&) {
            if (auto presenting = weakStack.lock()) presenting->dismissModalViewController();
        });
        if (auto item = navigator->navigationItem()) F2NavigationItemAdditions::f2AddLeftBarButtonItem(*item, done);
        stack->presentModalViewController(navigator, 3);
        return;
    }
    stack->pushViewController(navigator, F2AppStackContextDetail, segue.animated());
}
