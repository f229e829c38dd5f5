// The ways into the calendar: the app's launch, the pushed list, the pad's master and detail, an
// event's details (a sheet with "Done" on the pad when modal), and the interface the monitors and
// portfolios open their lists through, with its back targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/Model/F2EVTSEventListSecurityFilter.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/App/F2EVTSInterfaceProvider.h"
#include "src/events/ui/App/F2EVTSSegue.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsView.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListViewController.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2EVTSInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// Checks where a segue puts its screen and with which query, on the phone (false) and the pad
// (true). No events service is started, so nothing here depends on a reply. perform() runs a segue
// on the events app's own stack, and list() and details() then look up what is on top of it.
class EventSeguesTest : public ::testing::TestWithParam<bool> {
protected:
    bool pad() const { return GetParam(); }
    void SetUp() override {
        harness_ = std::make_unique<ScreenHarness>(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        context_ = F2UserContext::create({}, {.appClasses = F2AppClassRegistry::create()});
        app_ = std::make_shared<F2EVTSApp>(context_);
        context_->appRegistry()->registerApp(app_);
        // Also makes the events interface available, which SecurityListsOpenThroughTheInterface
        // asks the context for.
        app_->setup();
        stack_ = app_->appStack();
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack_));
        harness_->pump();
    }
    void TearDown() override {
        // Released in the reverse of the order they were made in, with the harness that shows the
        // stack last.
        stack_.reset();
        app_.reset();
        context_.reset();
        harness_.reset();
    }
    void perform(const std::shared_ptr<F2Segue>& segue) {
        ASSERT_TRUE(segue);
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        // Without animation the one pump below is enough for the new screen to be found on the
        // stack.
        segue->setAnimated(false);
        segue->perform()(*segue);
        harness_->pump();
    }
    // Null when something other than an event list is on top, which on the phone includes a
    // details screen pushed over it.
    std::shared_ptr<F2EVTSEventListViewController> list() const {
        return std::dynamic_pointer_cast<F2EVTSEventListViewController>(stack_->topViewControllerForContext(F2AppStackContextMaster));
    }
    // The pad keeps details in a pane of their own, while on the phone they are on top of the
    // list. So on the phone this is null as long as the list is on top, and on the pad it may be a
    // details screen without an event.
    std::shared_ptr<F2EVTSEventDetailsViewController> details() const {
        return std::dynamic_pointer_cast<F2EVTSEventDetailsViewController>(
            pad() ? stack_->topViewControllerForContext(F2AppStackContextDetail) : stack_->topViewController());
    }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2EVTSApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
};

TEST_P(EventSeguesTest, LaunchOpensTheLastEquityOrTheDefault) {
    // An equity is taken as it is; an index or an empty ticker falls back to the default equity.
    const struct {
        const char* lastViewed;
        const char* shown;
    } cases[] = {{"XYZ US Equity", "XYZ US Equity"}, {"SPX Index", "AAPL US Equity"}, {"", "AAPL US Equity"}};
    for (const auto& c : cases) {
        // Set before launchSegue(), which picks its ticker from the last viewed security. All
        // cases run on one stack, so each launch also has to take over from the list of the one
        // before.
        context_->lastViewedSecurity()->setTicker(c.lastViewed);
        const auto segue = app_->launchSegue();
        ASSERT_TRUE(segue);
        EXPECT_EQ(segue->defaultApp(), "Events");
        perform(segue);
        const auto screen = list();
        ASSERT_TRUE(screen) << c.lastViewed;
        EXPECT_EQ(screen->parameters()->singleTicker(), c.shown) << c.lastViewed;
        EXPECT_EQ(screen->title(), c.shown);
        EXPECT_EQ(screen->parameters()->backGoesTo, F2EVTSEventListParameters::kBackToQuote);
        if (pad()) {
            ASSERT_TRUE(details());
            EXPECT_FALSE(details()->event()) << "the empty pane beside the list";
        }
    }
}

TEST_P(EventSeguesTest, ListsAndDetails) {
    F2EVTSEventListParameters parameters;
    parameters.setSingleTicker("ABC US Equity");
    const auto pushed = F2EVTSSegue::eventListWithParameters(parameters, "ABC US Equity");
    EXPECT_FALSE(pushed->requiresDefaultApp()) << "stays in the app it is performed from";
    EXPECT_TRUE(pushed->requiresAppStack());
    perform(pushed);
    auto screen = list();
    ASSERT_TRUE(screen);
    // Compared by value: the segue was given the parameters themselves, and the screen has its own
    // object.
    EXPECT_EQ(*screen->parameters(), parameters);
    EXPECT_EQ(screen->title(), "ABC US Equity");

    const auto masterDetail = F2EVTSSegue::masterDetailWithParameters(parameters, "ABC US Equity");
    EXPECT_TRUE(masterDetail->requiresDefaultApp()) << "switches to the events app";
    perform(masterDetail);
    ASSERT_TRUE(list());
    // `screen` still holds the first list, so its address can't be reused and a different pointer
    // means a new list was made.
    EXPECT_NE(list(), screen);
    if (pad()) {
        ASSERT_TRUE(details());
        EXPECT_FALSE(details()->event());
    }

    // A row of a list opens its details not modally: beside the list (pad) or pushed (phone).
    auto event = std::make_shared<F2EVTSEvent>();
    // Only an id is given; the details must open from the event in hand, without a service to
    // fetch more.
    event->eventId = "ABC-1";
    const auto opened = F2EVTSSegue::segueForEvent(event, false);
    EXPECT_FALSE(opened->requiresDefaultApp());
    perform(opened);
    ASSERT_TRUE(details());
    EXPECT_EQ(details()->event(), event);
    const auto left = details()->navigationItem()->leftBarButtonItem();
    // Any other left button, or none, is fine. Only "Done" would mean that the event was opened as
    // a sheet.
    EXPECT_TRUE(!left || left->title() != "Done");
}

TEST_P(EventSeguesTest, AModalEventIsASheetWithDoneOnThePadOnly) {
    auto event = std::make_shared<F2EVTSEvent>();
    event->eventId = "ABC-8";
    perform(F2EVTSSegue::segueForEvent(event, true));
    // The phone ignores the modal flag and pushes the details, so there is no sheet to look for.
    if (!pad()) {
        ASSERT_TRUE(details());
        EXPECT_EQ(details()->event(), event) << "pushed like any other";
        return;
    }
    // The sheet over the stack (the pane beside the list stays empty).
    const auto sheetShown = [&]() -> std::shared_ptr<F2EVTSEventDetailsViewController> {
        // Looks through all views on screen, since the sheet isn't in the stack's master or detail
        // pane. A details view's next responder is its controller. The pane beside the list is a
        // details screen as well, but holds no event, and the event check passes over it.
        for (const auto& view : harness_->findAll(testing_support::ViewQuery::where(
                 [](const platform::ui::View& v) { return dynamic_cast<const F2EVTSEventDetailsView*>(&v) != nullptr; }, "the details")))
            if (auto screen = std::dynamic_pointer_cast<F2EVTSEventDetailsViewController>(view->nextResponder()); screen && screen->event())
                return screen;
        return nullptr;
    };
    const auto sheet = sheetShown();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->event(), event);
    EXPECT_FALSE(details()->event());
    const auto done = sheet->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), "Done");
    // Runs the button's action directly; the sheet then gets time to leave before it is looked for
    // again.
    done->performAction();
    harness_->advance(1);
    EXPECT_FALSE(sheetShown());
}

TEST_P(EventSeguesTest, SecurityListsOpenThroughTheInterface) {
    const auto interfaces = context_->interfaceManager();
    ASSERT_TRUE(interfaces);
    const auto events = interfaces->providerForInterface<F2EVTSInterface>();
    ASSERT_TRUE(events) << "offered once the app is set up";

    // Neither a list nor anything else is set, and the interface answers with null, which its
    // callers have to expect.
    F2EVTSSecurityListParameters none;
    EXPECT_FALSE(events->eventListWithParameters(none, "x")) << "no list, no segue";

    // The interface has back targets of its own, which are translated to the list's. For example,
    // "opener" becomes the monitors target and "default" the quote.
    const struct {
        int backGoesTo;
        int listBack;
    } targets[] = {{F2EVTSSecurityListParameters::kBackGoesToDefault, F2EVTSEventListParameters::kBackToQuote},
                   {F2EVTSSecurityListParameters::kBackGoesToOpener, F2EVTSEventListParameters::kBackToMonitors},
                   {F2EVTSSecurityListParameters::kBackGoesToPortfolios, F2EVTSEventListParameters::kBackToPortfolios}};
    for (const auto& t : targets) {
        F2EVTSSecurityListParameters parameters;
        parameters.setPrambleList("USR:1");
        parameters.setBackGoesTo(t.backGoesTo);
        const auto query = F2EVTSInterfaceProvider::eventListParameters(parameters);
        ASSERT_TRUE(query);
        // A list travels in the security filter and the single ticker stays unset; the two are
        // separate ways of choosing securities.
        ASSERT_TRUE(query->securityFilter);
        EXPECT_EQ(query->securityFilter->pramble, "USR:1");
        EXPECT_FALSE(query->singleTicker());
        EXPECT_EQ(query->backGoesTo, t.listBack) << t.backGoesTo;
    }

    // The monitors' form: on the pad the master list, whose "Back" is the opener's segue.
    F2EVTSSecurityListParameters monitor;
    monitor.setPrambleList("USR:1");
    monitor.setBackGoesTo(F2EVTSSecurityListParameters::kBackGoesToOpener);
    // Never performed here, only compared, so it doesn't matter that no such app is registered.
    const auto back = F2Segue::segueWithApp("Monitors");
    // Hands out the same object on each call, so the pad list's segue can be compared by address
    // below.
    monitor.backSegue = [back] { return back; };
    const auto segue = pad() ? events->masterDetailWithParameters(monitor, "My Monitor") : events->eventListWithParameters(monitor, "My Monitor");
    perform(segue);
    const auto screen = list();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "My Monitor");
    EXPECT_EQ(screen->parameters()->securityFilter->pramble, "USR:1");
    // Only the pad's list class is asked for a back segue; the phone's part ends with the title
    // and the query.
    if (pad()) {
        const auto padList = std::dynamic_pointer_cast<F2EVTSEventListViewControllerPad>(screen);
        ASSERT_TRUE(padList);
        EXPECT_EQ(padList->backSegue(), back);
    }
}

INSTANTIATE_TEST_SUITE_P(Idioms, EventSeguesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
