// The event list screen against the demo events service, on both idioms: the reply newest first
// in years, the labels, company names only for a security list, the failure overlay, the empty
// text, the truncation alert, the filter's Apply and Cancel, and the pad's first reply and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventListModelBase.h"
#include "src/events/Model/F2EVTSEventListProtocol.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/App/F2EVTSSegue.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventCell.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListView.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListViewController.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "testing/gateway/events/EventsServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/events/ui/EventsAppScenario.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testing_support::ScreenHarness;

// Each test runs twice, the bool parameter choosing the phone (false) or the pad (true). SetUp
// signs in and opens the events app, open() puts a list screen into that app's stack, and
// replied(), shown() and cellAt() read the outcome back through screen_. Tests then set faults on
// the service, edit the query or use the filter, and reload. A reload is told from the reply
// before it by the model object alone, so a test takes hold of the current model before it starts
// one.
class EventListScreenTest : public events_test::EventsAppScenario, public ::testing::WithParamInterface<bool> {
protected:
    EventListScreenTest() : EventsAppScenario(3402) {}

    bool pad() const { return GetParam(); }

    void SetUp() override {
        startEvents(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        ASSERT_TRUE(signIn());
        // Kept in the fixture as well as handed to the app, so a test can read back the counts the
        // screens stored through it.
        metrics_ = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
        openApp(nullptr, metrics_);
    }
    void TearDown() override {
        // The screen and the stack are let go before stopAll() ends the scenario they were opened
        // in.
        screen_.reset();
        stack_.reset();
        stopAll();
        // The sign-in assertion in SetUp can return before metrics_ is made, and TearDown still
        // runs then, so the pointer may be null here.
        if (metrics_) metrics_->halt();
        metrics_.reset();
        // Clears the stored counts for the next test: TappingARowOpensItsEvent expects exact
        // numbers, which counts left by an earlier test would upset.
        F2Metrics::wipeData();
    }

    // A query for one ticker and no event type. The default range is the one the screen labels
    // "+/- One Year".
    static std::shared_ptr<F2EVTSEventListParameters> single(const std::string& ticker, int range = F2EVTSDateFilter::kOneYear) {
        auto parameters = std::make_shared<F2EVTSEventListParameters>();
        parameters->setSingleTicker(ticker);
        parameters->setDateRangeTo(range);
        return parameters;
    }

    // The list in the events app's stack, shown, after its first reply.
    void open(std::shared_ptr<F2EVTSEventListParameters> parameters, bool waitForReply = true) {
        screen_ = F2EVTSEventListViewController::controllerWithEventListParameters(std::move(parameters), "ABC US Equity", app_->provider(), context_);
        // Stands in for the real event segue: it notes which event was asked for and returns no
        // segue, so openings can be counted without a details screen appearing. An event without
        // an id is noted as "?", a null event as "-".
        screen_->setEventSegueMaker([this](const std::shared_ptr<const F2EVTSEvent>& event) {
            opened_.push_back(event ? event->eventId.value_or("?") : "-");
            return std::shared_ptr<F2Segue>();
        });
        stack_ = app_->appStack();
        stack_->setViewController(screen_, F2AppStackContextMaster, false);
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack_));
        harness_->pump();
        // Pass false when the first load is meant to fail: no model arrives then, so
        // replied(nullptr) could not succeed.
        if (waitForReply) {
            ASSERT_TRUE(replied(nullptr));
        }
    }
    // A reply after `before` was the model shown.
    bool replied(const std::shared_ptr<F2EVTSEventListModelBase>& before) {
        // Models are compared by address, not content, so a reload that brings equal events still
        // counts as a new reply. Callers hold the old model in their own shared_ptr, which also
        // keeps its address from being given to the new one. For a first load `before` is null,
        // and the first model of any kind will do.
        if (!waitFor([&] { return screen_->eventListModel() != nullptr && screen_->eventListModel() != before; })) return false;
        // The overlay fades, after any load the reply's arrival started (a market-data unlock).
        return harness_->advanceUntil([&] { return !screen_->modalLoadingView()->active(); }, 10);
    }
    // Flattens the model section by section, so the first element is row 0 of section 0 and the
    // order is the one on screen. Gives an empty vector both when there is no model and when the
    // model has no events; a test that must tell these apart checks the model too.
    std::vector<std::shared_ptr<const F2EVTSEvent>> shown() {
        std::vector<std::shared_ptr<const F2EVTSEvent>> events;
        const auto& model = screen_->eventListModel();
        for (int s = 0; model && s < model->numberOfSections(); ++s)
            for (int r = 0; r < model->numberOfRowsInSection(s); ++r) events.push_back(model->itemAtIndexPath({.row = r, .section = s}));
        return events;
    }
    // Asks the screen for the cell rather than the table, so the row need not be scrolled into
    // view. Null if the screen answers with another kind of cell.
    std::shared_ptr<F2EVTSEventCell> cellAt(std::size_t section, std::size_t row) {
        auto table = screen_->eventListView()->tableView();
        return std::dynamic_pointer_cast<F2EVTSEventCell>(screen_->cellForRow(*table, platform::ui::IndexPath{section, row}));
    }
    // The relevant event's row is the first under its year's header (unless the list ends first).
    void expectRelevantEventAtTop() {
        const auto& table = screen_->eventListView()->tableView();
        const auto relevant = screen_->eventListModel()->relevantEventToScrollTo();
        ASSERT_TRUE(relevant);
        const platform::ui::IndexPath path{static_cast<std::size_t>(relevant->section), static_cast<std::size_t>(relevant->row)};
        // The year's header covers the top of the table, so the offset stops short of the row by
        // the header's height; with the row's own top as the offset the header would hide it.
        const double wanted = table->rectForRow(path).minY() - F2EVTSEventListViewController::kSectionHeaderHeight;
        // The table can't scroll past its end. If the row wants an offset of 900 but the content
        // allows 700 at most, 700 is expected and the row sits lower than the top.
        EXPECT_DOUBLE_EQ(table->contentOffset().y, std::min(wanted, table->maximumContentOffset().y));
    }
    void savePng(const std::string& name) {
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<F2EVTSEventListViewController> screen_;
    std::vector<std::string> opened_;
    std::shared_ptr<F2Metrics> metrics_;
};

TEST_P(EventListScreenTest, ShowsTheReplyNewestFirstInYears) {
    open(single("ABC US Equity"));
    const auto events = shown();
    // The order checks below start at the second event and would pass on an empty or one-event
    // reply without comparing anything.
    ASSERT_GE(events.size(), 10u);
    for (std::size_t i = 1; i < events.size(); ++i) {
        // An undated event is skipped here, but a dated one must follow another dated one. With
        // dated, undated, dated, the second is skipped and the third fails on its neighbour, so
        // undated events can only form the tail.
        if (!events[i]->dateTime) continue;
        ASSERT_TRUE(events[i - 1]->dateTime) << "undated events come last";
        EXPECT_GE(*events[i - 1]->dateTime, *events[i]->dateTime) << i;
    }
    const auto& model = screen_->eventListModel();
    // Strictly greater, so that a year can't be split over two sections. Events inside a year may
    // share a time, hence the weaker comparison above.
    for (int s = 1; s < model->numberOfSections(); ++s)
        EXPECT_GT(model->sectionAtIndex(s - 1)->year(), model->sectionAtIndex(s)->year());
    const auto view = screen_->eventListView();
    EXPECT_EQ(view->eventTypeLabel()->text(), "All Events");
    EXPECT_EQ(view->eventDateRangeLabel()->text(), "+/- One Year");
    EXPECT_TRUE(view->noEventsLabel()->isHidden());
    EXPECT_EQ(cellAt(0, 0)->companyNameLabel()->text(), "") << "one security: no company names";
    // The first load scrolled the relevant event to the top, below its year's header.
    const auto& table = view->tableView();
    expectRelevantEventAtTop();
    savePng("events_list");

    // The pad's first reply opened the relevant event once and selected its row.
    EXPECT_EQ(opened_.size(), pad() ? 1u : 0u);
    // Only the pad has a details pane beside the list to fill, so on the phone nothing is opened
    // until a row is tapped.
    if (pad()) {
        EXPECT_TRUE(table->indexPathForSelectedRow());
    }

    // A refresh keeps where the user scrolled to, and leaves the details alone.
    table->setContentOffset({0, 40}, false);
    // Read before refresh() so that replied() waits for the new model and isn't satisfied by the
    // one already shown.
    const auto before = screen_->eventListModel();
    screen_->refresh(true);
    ASSERT_TRUE(replied(before));
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 40);
    // Still one on the pad: opening the relevant event belongs to the first reply, not to every
    // reply. Otherwise a refresh would replace the details the user is reading.
    EXPECT_EQ(opened_.size(), pad() ? 1u : 0u);
}

TEST_P(EventListScreenTest, ASecurityListShowsCompanyNamesAndTheTruncation) {
    // No single ticker is set here, only a list; that is what makes the cells name their
    // companies, where the one-security test expects an empty label.
    auto list = std::make_shared<F2EVTSEventListParameters>();
    list->setPrambleList("U1001");
    list->setDateRangeTo(F2EVTSDateFilter::kOneYear);
    open(list);
    // The alert depends on this flag in the reply. Asserting it first tells a service that sent
    // everything from a screen that failed to say so.
    ASSERT_TRUE(screen_->eventListModel()->eventList()->eventsTruncated());
    EXPECT_FALSE(cellAt(0, 0)->companyNameLabel()->text().empty());
    // The alert is waited for by itself, since replied() only covers the model and the loading
    // overlay.
    ASSERT_TRUE(waitFor([&] { return harness_->find(testing_support::ViewQuery::text("Event list truncated")) != nullptr; }));
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("First 1500 events displayed.")));
    harness_->tapAlertButton("OK");
    harness_->pump();
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Event list truncated")));
}

TEST_P(EventListScreenTest, FailureAndEmptyReplies) {
    // Set before the screen is opened, so that its very first request fails.
    events_->setFault("error");
    open(single("ABC US Equity"), false);
    ASSERT_TRUE(waitFor([&] { return harness_->find(testing_support::ViewQuery::text("Failed to load events.")) != nullptr; }));
    // A failed first load leaves the model null. That is why replied(nullptr) below still means
    // "the first reply has come", although a request was made before it.
    EXPECT_FALSE(screen_->eventListModel());

    // A security without events: an empty table and the text over it.
    events_->setFault("");
    // Edits the screen's live query in place, and the refresh then asks with it. The filter works
    // differently: its edits go to tempParameters() until Apply.
    screen_->parameters()->setSingleTicker("NONE US Equity");
    screen_->refresh(true);
    ASSERT_TRUE(replied(nullptr));
    // replied() has already shown that a model exists, so an empty result here means a reply
    // without events, not a missing one.
    EXPECT_TRUE(shown().empty());
    ASSERT_TRUE(waitFor([&] { return !screen_->eventListView()->noEventsLabel()->isHidden(); }));
    EXPECT_EQ(screen_->eventListView()->noEventsLabel()->text(), F2EVTSEventListView::kNoEventsText);
    savePng("events_list_empty");
}

TEST_P(EventListScreenTest, ApplyLoadsAgainAndCancelKeepsTheQuery) {
    open(single("ABC US Equity"));
    // A copy of the values, not of the pointer: comparing the screen's query with itself would
    // hold whatever the filter did to it.
    const auto before = *screen_->parameters();
    const auto asked = events_->requests().size();

    expectRelevantEventAtTop();
    // Measured just before the filter opens, so a jump of the list behind it shows up as a
    // difference.
    const double scrolled = screen_->eventListView()->tableView()->contentOffset().y;
    screen_->eventFilterTapped();
    harness_->pump();
    ASSERT_TRUE(harness_->find(testing_support::ViewQuery::text("Event Types")));
    EXPECT_DOUBLE_EQ(screen_->eventListView()->tableView()->contentOffset().y, scrolled) << "the list stays where it was";
    savePng("events_filter");
    // The filter edits this working copy. Here it holds today while the live query still holds one
    // year; Cancel must drop the former, leaving the query equal to `before` and the service with
    // no further request.
    screen_->tempParameters()->setDateRangeTo(F2EVTSDateFilter::kToday);
    harness_->tap("Cancel");
    harness_->pump();
    EXPECT_EQ(*screen_->parameters(), before);
    EXPECT_EQ(events_->requests().size(), asked);

    // Apply with nothing changed still loads again, then with a change the label follows.
    screen_->eventFilterTapped();
    harness_->pump();
    // With an unchanged query the new reply may hold the same events, so only a different model
    // object shows that Apply loaded again.
    auto shownBefore = screen_->eventListModel();
    harness_->tap("Apply");
    ASSERT_TRUE(replied(shownBefore));
    EXPECT_EQ(*screen_->parameters(), before);
    screen_->eventFilterTapped();
    harness_->pump();
    // The filter was opened anew, so this edit starts from the query the last Apply left in place.
    screen_->tempParameters()->setDateRangeTo(F2EVTSDateFilter::kToday);
    shownBefore = screen_->eventListModel();
    harness_->tap("Apply");
    ASSERT_TRUE(replied(shownBefore));
    EXPECT_EQ(screen_->parameters()->dateRangeType, F2EVTSDateFilter::kToday);
    EXPECT_EQ(screen_->eventListView()->eventDateRangeLabel()->text(), "Today");
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Event Types")));
}

TEST_P(EventListScreenTest, AFailedReloadKeepsTheRowsUnderTheError) {
    open(single("ABC US Equity"));
    // Serves twice: the failed reload must leave this same object in place, and the later
    // successful one must replace it.
    const auto model = screen_->eventListModel();
    const auto table = screen_->eventListView()->tableView();
    // Rows of the first section only, taken from the table rather than the model, so the check
    // further down covers what is displayed and not just what is kept.
    const auto rows = table->numberOfRows(0);
    ASSERT_GT(model->numberOfEvents(), 0);
    // A reload the service never answers gives up after a while and says so over the list.
    events_->setFault("silent");
    screen_->refresh(true);
    harness_->pump();
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Loading events..."))) << "while it waits";
    ASSERT_TRUE(harness_->advanceUntil([&] { return harness_->find(testing_support::ViewQuery::text("Failed to load events.")) != nullptr; }, 61));
    // The same object, so nothing was cleared when the reload began or when it failed.
    EXPECT_EQ(screen_->eventListModel(), model);
    EXPECT_EQ(table->numberOfRows(0), rows);
    // The empty text is for a reply without events. Under a failed reload the old rows are still
    // there, so it must not show along with the error.
    EXPECT_TRUE(screen_->eventListView()->noEventsLabel()->isHidden());
    savePng("events_list_failed_reload");
    // A later reload that succeeds takes the error away.
    events_->setFault("");
    screen_->refresh(true);
    // The failure left `model` as the current one, so it still works as the marker for the next
    // reply.
    ASSERT_TRUE(replied(model));
    EXPECT_FALSE(harness_->find(testing_support::ViewQuery::text("Failed to load events.")));
}

// Doesn't use open(), whose segue maker returns no segue and would keep the details from
// appearing. screen_ and stack_ are filled in by hand instead, as replied() and shown() read the
// screen from there.
TEST_P(EventListScreenTest, TappingARowOpensItsEvent) {
    // The list as the events segues make it, so its rows open details through the real event segue.
    auto segue = F2EVTSSegue::eventListWithParameters(*single("ABC US Equity"), "ABC US Equity");
    stack_ = app_->appStack();
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack_));
    // The stack and the user context are set before the segue is performed; perform() returns the
    // action, which is then called with the segue itself.
    segue->setAppStack(stack_);
    segue->setUserContext(context_);
    segue->setAnimated(false);
    segue->perform()(*segue);
    harness_->pump();
    screen_ = std::dynamic_pointer_cast<F2EVTSEventListViewController>(stack_->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(screen_);
    ASSERT_TRUE(replied(nullptr));
    auto table = screen_->eventListView()->tableView();
    // The sections are the events' years, so which rows a section holds depends on the day: the
    // rows are found through the model rather than assumed (a year may hold a single event).
    const auto& model = screen_->eventListModel();
    ASSERT_TRUE(model);
    const auto events = shown();
    ASSERT_GE(events.size(), 2u);
    std::size_t taps = 0;
    for (const auto& event : {events[1], events.back()}) {
        const auto path = model->indexPathForEvent(event);
        // The model's path and the table's are different types, the table's taking the section
        // first. The fields are copied by name so that row and section can't change places.
        const platform::ui::IndexPath row{static_cast<std::size_t>(path.section), static_cast<std::size_t>(path.row)};
        // Unlike cellAt(), this test needs the table's own cell to tap, so the row is brought into
        // view and laid out first.
        table->scrollToRow(row, platform::ui::TableViewScrollPosition::Middle, false);
        harness_->pump();
        const auto cell = table->cellForRow(row);
        ASSERT_TRUE(cell) << "section " << path.section << " row " << path.row;
        harness_->tap(std::static_pointer_cast<platform::ui::View>(cell));
        harness_->pump();
        ++taps;
        // Not modal: beside the list on the pad, pushed over it on the phone; never a sheet.
        const auto details = std::dynamic_pointer_cast<F2EVTSEventDetailsViewController>(
            stack_->topViewControllerForContext(pad() ? F2AppStackContextDetail : F2AppStackContextMaster));
        ASSERT_TRUE(details) << "section " << path.section << " row " << path.row;
        // The very object the list holds, not an equal copy.
        EXPECT_EQ(details->event(), event);
        EXPECT_FALSE(stack_->presentedViewController());
        const auto counted = events_test::storedMetrics(*metrics_);
        // The name appears once per opening, so the count is 1 after the first tap and 2 after the
        // second. On the pad the first reply opens an event without a tap, and that opening isn't
        // part of the number.
        EXPECT_EQ(counted.count("0:EVTS_OPEN_EVENT_DETAILS"), taps) << testing::PrintToString(counted);
        EXPECT_EQ(counted.count("3:EVTS EVTS_OPEN_EVENT_DETAILS/"), taps) << testing::PrintToString(counted);
        // On the phone the details cover the list, which must come back before the next row can be
        // tapped. On the pad the list stays in place.
        if (!pad()) {
            stack_->popViewControllerAnimated(false);
            harness_->pump();
            ASSERT_EQ(stack_->topViewControllerForContext(F2AppStackContextMaster), screen_);
        }
    }
}

// The generator turns false into "Phone" and true into "Pad", so a failing test's name ends with
// its idiom.
INSTANTIATE_TEST_SUITE_P(Idioms, EventListScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pad" : "Phone"; });

// Needs no demo service: the lists are made without a provider, and only their "Back" is used. The
// class cast to below is the pad's, hence a pad harness.
TEST(EventListBackTest, PadBackGoesWhereTheListCameFrom) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({}, {.appClasses = F2AppClassRegistry::create()});
    auto app = std::make_shared<F2EVTSApp>(context);
    context->appRegistry()->registerApp(app);
    app->setup();
    // The segues "Back" hands on: every one belongs to another app, so the stack passes it up.
    struct Owner : F2AppStackControllerDelegate {
        // Each segue the stack can't perform itself is kept here in order; the other callbacks
        // have nothing to do.
        std::vector<std::shared_ptr<F2Segue>> segues;
        void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>&,
                                           const std::shared_ptr<F2AppStackItem>&, bool) override {}
        void appStackShowMenu(F2AppStackController&, bool) override {}
        void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>& segue, bool) override {
            segues.push_back(segue);
        }
    };
    auto owner = std::make_shared<Owner>();
    ASSERT_TRUE(context->lastViewedSecurity());
    // Differs from the ticker in the first case, so the quote's title tells whether it came from
    // the list or from this fallback.
    context->lastViewedSecurity()->setTicker("XYZ US Equity");
    const auto stack = app->appStack();
    stack->setDelegate(owner);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(stack));
    // A null ticker leaves the query without a single security, and a null `quoted` marks a case
    // that opens no quote.
    struct Case {
        int backGoesTo;
        const char* ticker;
        const char* app;
        const char* quoted;  // the ticker the quote opens on
    } cases[] = {{0, "ABC US Equity", "Security", "ABC US Equity"},
                 {0, nullptr, "Security", "XYZ US Equity"},  // the last viewed security
                 {1, nullptr, "Monitors", nullptr}};
    std::vector<std::shared_ptr<F2Segue>> backs;
    for (const auto& c : cases) {
        auto parameters = std::make_shared<F2EVTSEventListParameters>();
        if (c.ticker) parameters->setSingleTicker(c.ticker);
        parameters->backGoesTo = c.backGoesTo;
        auto screen = std::dynamic_pointer_cast<F2EVTSEventListViewControllerPad>(
            F2EVTSEventListViewController::controllerWithEventListParameters(parameters, "x", nullptr, context));
        ASSERT_TRUE(screen);
        stack->setViewController(screen, F2AppStackContextMaster, false);
        harness.pump();
        // Drops whatever an earlier case handed on, so that exactly one segue has to come from
        // this tap.
        owner->segues.clear();
        harness.tap("Back");
        harness.pump();
        ASSERT_EQ(owner->segues.size(), 1u) << c.backGoesTo;
        // One segue is kept per case, which keeps backs and cases in step for the second loop's
        // shared index.
        backs.push_back(owner->segues[0]);
        EXPECT_EQ(backs.back()->defaultApp(), c.app) << c.backGoesTo;
    }
    // Performed (after every tap, as a quote takes the whole screen), the quote opens on the
    // list's ticker, else on the fallback.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const auto& segue = backs[i];
        if (!c.quoted) continue;
        segue->setAppStack(stack);
        segue->setUserContext(context);
        segue->setAnimated(false);
        segue->perform()(*segue);
        harness.pump();
        const auto quote = stack->topViewControllerForContext(F2AppStackContextDetail);
        ASSERT_TRUE(quote) << c.backGoesTo;
        EXPECT_EQ(quote->title(), c.quoted);
    }
    // No portfolios app: no segue rather than a wrong one.
    auto parameters = std::make_shared<F2EVTSEventListParameters>();
    // Only the events app was registered above, so this target has nowhere to lead.
    parameters->backGoesTo = F2EVTSEventListParameters::kBackToPortfolios;
    auto screen = std::dynamic_pointer_cast<F2EVTSEventListViewControllerPad>(
        F2EVTSEventListViewController::controllerWithEventListParameters(parameters, "x", nullptr, context));
    EXPECT_FALSE(screen->backSegue());
}

}  // namespace
