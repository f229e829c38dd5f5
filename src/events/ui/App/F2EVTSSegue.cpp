/*
 * Builds the segues that lead into the calendar: its launch, a list pushed on the current stack, a
 * list with its details pane, and one event's details. Building one only records what to show. The
 * stack, the user context and the data provider are looked up when the segue is performed, and the
 * screens are created then, so the closures capture their arguments by value. Without a stack,
 * performing does nothing.
 */
#include "src/events/ui/App/F2EVTSSegue.h"

#include "platform/app/Device.h"
#include "platform/ui/NavigationItem.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// None without a user context or a registered events app; the screens are still created and
// receive the null provider.
std::shared_ptr<F2EVTSProvider> providerOf(const F2Segue& segue) {
    const auto context = segue.userContext();
    const auto app = context ? F2EVTSApp::evtsAppFromUserContext(*context) : nullptr;
    return app ? app->provider() : nullptr;
}

// A list whose rows open their details beside it (pad) or pushed (phone).
std::shared_ptr<F2EVTSEventListViewController> listScreen(const F2Segue& segue, const F2EVTSEventListParameters& parameters,
                                                          const std::string& title, const F2EVTSSegue::BackSegueMaker& back) {
    // Each screen gets its own copy of the query, so changes it makes do not reach the segue's
    // captured one.
    auto screen = F2EVTSEventListViewController::controllerWithEventListParameters(
        std::make_shared<F2EVTSEventListParameters>(parameters), title, providerOf(segue), segue.userContext());
    // The rows' segues are not modal, so a tap ends in setOrPushDetailViewController below.
    screen->setEventSegueMaker([](const std::shared_ptr<const F2EVTSEvent>& event) { return F2EVTSSegue::segueForEvent(event, false); });
    // Set only when the opener gave a maker; otherwise the query's backGoesTo is left to decide.
    if (back) screen->setBackSegueMaker(back);
    return screen;
}

std::shared_ptr<F2EVTSEventDetailsViewController> detailsScreen(const F2Segue& segue, std::shared_ptr<const F2EVTSEvent> event) {
    return F2EVTSEventDetailsViewController::controllerWithEvent(std::move(event), providerOf(segue), segue.userContext());
}

}  // namespace

std::shared_ptr<F2Segue> F2EVTSSegue::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameEvts);
    segue->setPerform([](F2Segue& performed) {
        const auto stack = performed.appStack();
        if (!stack) return;
        const auto context = performed.userContext();
        std::string ticker;
        if (context && context->lastViewedSecurity()) ticker = context->lastViewedSecurity()->ticker();
        // This one test covers both a last viewed security that is no equity and none at all,
        // since an empty ticker is refused too. The choice is made on performing, so a segue built
        // earlier still follows the latest security.
        if (!F2EVTSApp::isSecuritySupported(ticker)) ticker = F2EVTSApp::kDefaultTicker;
        F2EVTSEventListParameters parameters;
        parameters.backGoesTo = F2EVTSEventListParameters::kBackToQuote;
        parameters.setSingleTicker(ticker);
        stack->setViewController(listScreen(performed, parameters, ticker, {}), F2AppStackContextMaster, performed.animated());
        // The empty details pane beside the list; the phone's one column shows the list alone.
        if (isPad()) stack->setViewController(detailsScreen(performed, nullptr), F2AppStackContextDetail, performed.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2EVTSSegue::eventListWithParameters(const F2EVTSEventListParameters& parameters, const std::string& title,
                                                             BackSegueMaker back) {
    auto segue = F2Segue::segueWithApp(kF2AppNameEvts);
    segue->setRequiresDefaultApp(false);
    segue->setPerform([parameters, title, back](F2Segue& performed) {
        // Pushed rather than set, so the opener's screen stays underneath to return to.
        if (const auto stack = performed.appStack()) stack->pushViewController(listScreen(performed, parameters, title, back), true);
    });
    return segue;
}

std::shared_ptr<F2Segue> F2EVTSSegue::masterDetailWithParameters(const F2EVTSEventListParameters& parameters, const std::string& title,
                                                                BackSegueMaker back) {
    auto segue = F2Segue::segueWithApp(kF2AppNameEvts);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([parameters, title, back](F2Segue& performed) {
        const auto stack = performed.appStack();
        if (!stack) return;
        // Takes the place of the master screen instead of being pushed, unlike
        // eventListWithParameters.
        stack->setViewController(listScreen(performed, parameters, title, back), F2AppStackContextMaster, performed.animated());
        // The pane is replaced too, or details of an earlier event could stay beside a list they
        // do not belong to.
        if (isPad()) stack->setViewController(detailsScreen(performed, nullptr), F2AppStackContextDetail, performed.animated());
    });
    return segue;
}

std::shared_ptr<F2Segue> F2EVTSSegue::segueForEvent(std::shared_ptr<const F2EVTSEvent> event, bool modal) {
    auto segue = F2Segue::segueWithApp(kF2AppNameEvts);
    segue->setRequiresDefaultApp(false);
    // The captured pointer keeps the event alive until the segue goes, even if the list it came
    // from has been refreshed.
    segue->setPerform([event, modal](F2Segue& performed) {
        const auto stack = performed.appStack();
        if (!stack) return;
        auto details = detailsScreen(performed, event);
        // Only the pad shows a sheet; a modal request on the phone takes the same path as a plain
        // one.
        if (modal && isPad()) {
            // The screen owns its navigation item, which holds the button and its block; a strong
            // pointer in the block would close a cycle and keep the screen alive after it is
            // dismissed.
            std::weak_ptr<F2EVTSEventDetailsViewController> weak = details;
            F2NavigationItemAdditions::f2AddLeftBarButtonItem(
                *details->navigationItem(), F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](platform::ui::BarButtonItem&) {
                    auto screen = weak.lock();
                    if (!screen) return;
                    // The screen is told before it is taken down, and the stack is looked up from
                    // the screen at the time of the tap rather than captured.
                    screen->viewControllerWasDismissed();
                    if (auto own = F2ViewControllerAppStack::appStack(screen)) own->dismissModalViewController();
                }));
            stack->presentModalViewController(details, kSheetStyle);
            // Ends here so that the screen already presented as a sheet is not also placed in the
            // stack.
            return;
        }
        stack->setOrPushDetailViewController(details, true);
    });
    return segue;
}
