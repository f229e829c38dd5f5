// The flight app's screens against the demo flight service and the autocomplete on the test
// gateway: the command grammar, the search screen, the airport picker, the result list's pages
// and restarts, the filter, the leg details and the service classes.
#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <list>
#include <map>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/flights/API/Requests/F2FlightSearchRequest.h"
#include "src/flights/Model/F2Airline.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"
#include "src/flights/Model/F2FlightSearchQuery.h"
#include "src/flights/ui/App/F2DuzApp.h"
#include "src/flights/ui/ViewControllers/F2AirportPickerViewController.h"
#include "src/flights/ui/ViewControllers/F2DuzFilterDelegate.h"
#include "src/flights/ui/ViewControllers/F2DuzFilterViewController.h"
#include "src/flights/ui/ViewControllers/F2DuzResultListViewController.h"
#include "src/flights/ui/ViewControllers/F2DuzServiceClassViewController.h"
#include "src/flights/ui/ViewControllers/F2DuzViewController.h"
#include "src/flights/ui/ViewControllers/F2FlightDetailViewController.h"
#include "src/flights/ui/ViewControllers/Views/F2FlightLegDetailCell.h"
#include "src/flights/ui/ViewControllers/Views/F2FlightTableCell.h"
#include "src/foundation/kxlib/NSDateF2Utils.h"
#include "src/home/ui/F2AutoCompleteTableViewCell.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2Stepper/F2Stepper.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/flights/FlightServices.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

using platform::ui::IndexPath;
using platform::ui::input::ViewQuery;
using testgateway::FlightServices;

namespace {

// Drives the flight app's screens as a person would and checks both what they show and what they
// ask the demo services. The command and cell tests stand alone; the others share a fixture that
// sets up a simulated phone, a logged-in gateway, a store and a metrics database. A test shows a
// screen, acts on it by taps or direct calls, pumps the harness and then waits, because replies
// arrive later and are drawn on the next pump. Scripts on the flight service decide whether a
// request is answered, refused or left hanging, and stay in force until changed.
TEST(DuzCommand, TheGrammar) {
    const struct {
        const char* text;
        // Claiming and parsing are separate answers: a bare "DUZ" is claimed by the app and yet
        // yields no query.
        bool claimed;
        const char* from;  // nullptr: no query
        const char* to;
        const char* carrier;
    } cases[] = {
        {"DUZ", true, nullptr, nullptr, nullptr},
        {"DUZ FROM NEW YORK TO LONDON", true, "NEW YORK", "LONDON", nullptr},
        {"duz from new york to london with za", true, "new york", "london", "za"},
        {"DUZ TO LONDON FROM PARIS", true, "PARIS", "LONDON", nullptr},
        {"DUZ LONDON FROM PARIS", true, "PARIS", "LONDON", nullptr},
        {"DUZ NEW YORK TO LONDON", true, "NEW YORK", "LONDON", nullptr},
        {"DUZ JFK LHR WITH BA", true, "JFK", "LHR", "BA"},
        {"DUZ FROM NEW YORK LONDON", true, "NEW YORK", "LONDON", nullptr},
        {"DUZ NEW YORK LONDON", true, "NEW YORK", "LONDON", nullptr},
        // Without a keyword the origin runs to the last word; only "WITH" as written stops it.
        {"DUZ jfk lhr with ba", true, "jfk lhr with", "ba", nullptr},
        {"DUZ FROM JFK", false, nullptr, nullptr, nullptr},
        {"DUZ JFK LHR WITH BA EXTRA", false, nullptr, nullptr, nullptr},
        {"DUZ JFK LHR WITH", false, nullptr, nullptr, nullptr},
        {"DUZ TO", false, nullptr, nullptr, nullptr},
        {"ZIVU JFK LHR", false, nullptr, nullptr, nullptr},
    };
    // The parser is built on a null argument, since neither of the two calls made here needs what
    // it would hold.
    F2DuzParser parser(nullptr);
    for (const auto& c : cases) {
        const auto command = F2Command::commandWithString(c.text);
        ASSERT_TRUE(command) << c.text;
        EXPECT_EQ(parser.canParseCommand(*command), c.claimed) << c.text;
        const auto query = F2DuzParser::parseQuery(*command);
        // Null is the answer both for the bare command and for text that does not fit the grammar.
        // The ASSERT keeps the checks below from dereferencing it.
        ASSERT_EQ(query != nullptr, c.from != nullptr) << c.text;
        if (!query) continue;
        // The ends keep the spelling as typed: "new york" is not turned into capitals here.
        EXPECT_EQ(query->fromEnd().text, c.from) << c.text;
        EXPECT_EQ(query->toEnd().text, c.to) << c.text;
        // Naming a carrier is what turns the filter on; two ends alone leave it off.
        EXPECT_EQ(query->isFilterActive, c.carrier != nullptr) << c.text;
        if (c.carrier) {
            ASSERT_TRUE(query->airlines && query->airlines->size() == 1) << c.text;
            EXPECT_EQ(query->airlines->front().code(), c.carrier);
            // The command gives one word for the carrier, which serves as both code and name.
            EXPECT_EQ(query->airlines->front().name(), c.carrier);
        }
    }
}

TEST(DuzCells, StopsAndWebsites) {
    // The argument is the number of legs, not of stops: three legs make two stops, and the
    // singular is used for two legs alone.
    EXPECT_EQ(F2FlightTableCell::stopsText(1), "0 stops");
    EXPECT_EQ(F2FlightTableCell::stopsText(2), "1 stop");
    EXPECT_EQ(F2FlightTableCell::stopsText(3), "2 stops");
    // A scheme is put in front only when the address has none, so an https address is left as it
    // is.
    EXPECT_EQ(F2FlightDetailViewController::websiteUrlText("sample-airways.example"), "http://sample-airways.example");
    EXPECT_EQ(F2FlightDetailViewController::websiteUrlText("https://example-air.example"), "https://example-air.example");
}

TEST(DuzApp, ThePhoneOnly) {
    // Has to live across the call below, since it sets up the pad on which the app is asked
    // whether it registers.
    testing_support::ScreenHarness pad(testing_support::ScreenHarness::Options::pad());
    const auto context = F2UserContext::create({});
    EXPECT_FALSE(F2DuzApp::shouldRegister(*context));
}

// Joins the gateway scenario with a simulated phone. show() puts a screen into a window, push()
// adds one on top, and waitFor() keeps the screens running while a reply is on its way.
class DuzScreens : public dataservices_test::TransactionLayerScenario {
protected:
    // The harness's day (Thursday 14 March 2019), whatever the wall clock says.
    platform::Date deviceClockStart() const override { return testing_support::ScreenHarness::Options::phone().start; }
    void SetUp() override {
        // Created before the base class sets up, and destroyed after it in TearDown, so the
        // simulated device surrounds everything else.
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::phone());
        TransactionLayerScenario::SetUp();
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        flights_ = FlightServices::install(*shared_);
        autoComplete_ = testgateway::AutoCompleteServices::install(*gateway_);
        ASSERT_TRUE(login());
        keyStore_ = Tarvo::Key::Store::create(4242);
        // Unlocked before the key-value store is created on top of it.
        keyStore_->unlock();
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", F2KeyValueStore::create(keyStore_), {}));
        // Wiped before the new collector starts, so that events left from an earlier test are not
        // counted by usageEvents().
        F2Metrics::wipeData();
        // Given no transport, so the recorded events are not sent off and stay among the unsent
        // ones that usageEvents() reads.
        metrics_ = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
        F2UserContextMembers members;
        members.transport = transport_;
        members.userServices = services;
        members.metrics = metrics_;
        // Built last because it takes the transport, the stores and the metrics created above; the
        // screens get them through it.
        context_ = F2UserContext::create(std::move(members), {.appClasses = F2AppClassRegistry::create()});
    }
    void TearDown() override {
        // The window and the screens go first because they use the context, which goes next.
        window_.reset();
        navigation_.reset();
        context_.reset();
        // Events still queued are written before the collector is dropped and its data wiped. The
        // pointer is null when SetUp stopped at a failed login.
        if (metrics_) metrics_->waitForQueue();
        metrics_.reset();
        F2Metrics::wipeData();
        F2KeyValueStore::wipeData();
        keyStore_.reset();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }
    // Wraps the screen in a navigation controller kept in navigation_, through which the tests see
    // pushed and presented screens. Showing another screen replaces both the controller and the
    // window.
    void show(const std::shared_ptr<platform::ui::ViewController>& screen) {
        navigation_ = platform::ui::NavigationController::create(screen);
        window_ = harness_->show(navigation_);
    }
    void push(const std::shared_ptr<platform::ui::ViewController>& screen) {
        // Pushed without animation and pumped once, so the screen is in place when this returns;
        // replies still need waitFor().
        navigation_->pushViewController(screen, false);
        harness_->pump();
    }
    void savePng(const std::string& name) {
        // Pumped first so that the picture shows the latest changes.
        harness_->pump();
        harness_->savePng(name + "-phone");
    }
    // Hides the imported function of the same name on purpose. This one pumps the harness before
    // each look at the condition; without that, the screens would not move on while the test
    // waits.
    bool waitFor(const std::function<bool()>& pred, double seconds = 10) {
        return dataservices_test::waitFor(
            [&] {
                harness_->pump();
                return pred();
            },
            seconds);
    }
    // Counts the search requests the service received, whatever it answered, so a failed page is
    // counted as well. The quotes around sch keep longer words containing it from matching.
    std::size_t searches() const {
        std::size_t n = 0;
        for (const auto& body : flights_->requests()) n += body.find("\"sch\"") != std::string::npos;
        return n;
    }
    std::string alertMessage() const {
        // The last alert as "title|message". An alert without a title therefore starts with the
        // bar, and "(none)" means that no alert is showing.
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? std::string("(none)") : alerts.back()->title() + "|" + alerts.back()->message();
    }
    std::shared_ptr<F2DuzResultListViewController> resultsFor(const std::string& from, const std::string& to, int maxStop = 0) {
        auto query = std::make_shared<F2FlightSearchQuery>(from, to);
        query->maxStop = maxStop;
        auto list = F2DuzResultListViewController::create(context_, query);
        show(list);
        // Returns once the first page has been read, with or without flights: rows have come in,
        // or the list knows there are no more. An empty list that still expects more is loading.
        EXPECT_TRUE(waitFor([&] { return !list->results().empty() || !list->hasMoreResults(); }));
        return list;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    // How often each of the app's usage events ("DUZ_...") was recorded.
    std::map<std::string, int> usageEvents() {
        // Events are written on a queue of their own, so it is waited for before the database is
        // read.
        metrics_->waitForQueue();
        std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
        metrics_->manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
        std::map<std::string, int> counts;
        // A group can hold several moments of one event, so the times are added up and not the
        // groups. rfind with position 0 tests for the prefix alone.
        for (const auto& group : groups)
            if (group->metricName.rfind("DUZ_", 0) == 0) counts[group->metricName] += static_cast<int>(group->times.size());
        return counts;
    }

    std::shared_ptr<F2Metrics> metrics_;
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<FlightServices> flights_;
    std::shared_ptr<testgateway::AutoCompleteServices> autoComplete_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(DuzScreens, AFreshSearchScreenAndItsSwitches) {
    auto screen = F2DuzViewController::create(context_);
    show(screen);
    harness_->pump();
    EXPECT_EQ(screen->fromButton()->title(platform::ui::ControlState::Normal), "FROM");
    EXPECT_EQ(screen->fromLabel()->text(), "Select");
    EXPECT_EQ(screen->fromLabelLine2()->text(), "Origin");
    EXPECT_EQ(screen->toButton()->title(platform::ui::ControlState::Normal), "TO");
    EXPECT_EQ(screen->toLabelLine2()->text(), "Destination");
    // The day comes from the harness's clock and not from the machine's, so the text is the same
    // on any run.
    EXPECT_EQ(screen->scheduledFromDateLabel()->text(), "Thu, Mar 14, 2019");
    EXPECT_TRUE(screen->nonStopOnlySwitch()->isOn());
    EXPECT_FALSE(screen->showTrainsSwitch()->isOn());
    // With neither end chosen there is nothing to swap; one end is enough, as the next test shows.
    EXPECT_FALSE(screen->swapToFromButton()->isEnabled());
    savePng("duz-search");

    // Only one end: the alert, and nothing opens.
    screen->selectedAirportName("Harbour Intl (New York, NY, US)", "JFK");
    harness_->tap("Search");
    harness_->pump();
    // The leading bar means that this alert has no title.
    EXPECT_EQ(alertMessage(), "|Please select both the origin and the destination");
    harness_->tapAlertButton("OK");
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);

    // A person's taps on the switches: the value-changed hooks carry them into the query.
    harness_->tap(screen->nonStopOnlySwitch());
    harness_->pump();
    EXPECT_FALSE(screen->nonStopOnlySwitch()->isOn());
    // The switch stands for a number in the query: on is 0 stops, off allows up to 2.
    EXPECT_EQ(screen->query()->maxStop, 2);
    harness_->tap(screen->nonStopOnlySwitch());
    harness_->pump();
    EXPECT_EQ(screen->query()->maxStop, 0);
    harness_->tap(screen->showTrainsSwitch());
    harness_->pump();
    EXPECT_TRUE(screen->showTrainsSwitch()->isOn());
    EXPECT_TRUE(screen->query()->showTrains);
}

TEST_F(DuzScreens, EndsShowPickedTypedAndSwapped) {
    // One typed end, with a text but no airport code; the destination is left open.
    auto query = std::make_shared<F2FlightSearchQuery>("NEW YORK", std::nullopt);
    auto screen = F2DuzViewController::create(context_, query);
    show(screen);
    harness_->pump();
    // A typed end: "N/A" and the text over both lines.
    EXPECT_EQ(screen->fromButton()->title(platform::ui::ControlState::Normal), "N/A");
    EXPECT_EQ(screen->fromLabel()->text(), "NEW YORK");
    // 37 points are two lines of 18.5, the height the same label has below once a place was
    // picked.
    EXPECT_EQ(screen->fromLabel()->frame().height(), 37);
    EXPECT_EQ(screen->fromLabelLine2()->text(), "");
    EXPECT_TRUE(screen->swapToFromButton()->isEnabled());
    // A picked name is split at its parenthesis. For an airport the city in brackets goes on the
    // first line and the airport's name below it; for a whole city the order stays as written. The
    // spaces before the bracket are kept. A name without brackets fills the first line and leaves
    // the second empty.
    const struct {
        const char* name;
        const char* code;
        const char* line1;
        const char* line2;
    } picks[] = {{"London, GB (All Airports)", "LON", "London, GB ", "All Airports"},
                 {"Westheath Intl (London, GB)", "LHR", "London, GB", "Westheath Intl "},
                 {"Somewhere", "XYZ", "Somewhere", ""}};
    for (const auto& p : picks) {
        // Opening the picker for the destination also makes it the end that the next reported
        // place fills, and cancelling does not undo that. This is why selectedAirportName() below
        // lands in TO.
        screen->setToAirport();
        harness_->pump();
        auto picker = std::dynamic_pointer_cast<F2AirportPickerViewController>(navigation_->presentedViewController());
        ASSERT_TRUE(picker) << p.name;
        picker->cancel();
        harness_->pump();
        screen->selectedAirportName(p.name, p.code);
        EXPECT_EQ(screen->toButton()->title(platform::ui::ControlState::Normal), p.code);
        EXPECT_EQ(screen->toLabel()->text(), p.line1) << p.name;
        // One line high even when the second line is empty: the double height is for typed ends,
        // not for picked ones.
        EXPECT_EQ(screen->toLabel()->frame().height(), 18.5);
        EXPECT_EQ(screen->toLabelLine2()->text(), p.line2) << p.name;
    }
    harness_->tap(screen->swapToFromButton());
    // The code moves along with the text: XYZ is now the origin, and the typed end shows "N/A" on
    // the other side.
    EXPECT_EQ(screen->fromButton()->title(platform::ui::ControlState::Normal), "XYZ");
    EXPECT_EQ(screen->toButton()->title(platform::ui::ControlState::Normal), "N/A");
    EXPECT_EQ(screen->toLabel()->text(), "NEW YORK");
    savePng("duz-search-ends");

    // Search opens the list with a copy, without the carriers.
    query->airlines = std::vector<F2Airline>{F2Airline("Example Air", "ZA")};
    harness_->tap("Search");
    harness_->pump();
    auto list = std::dynamic_pointer_cast<F2DuzResultListViewController>(navigation_->topViewController());
    ASSERT_TRUE(list);
    // A different object with equal content, so later changes in the list do not reach the search
    // screen. The carriers were removed from the screen's own query as well, not just from the
    // copy.
    EXPECT_NE(list->query(), query);
    EXPECT_TRUE(list->query()->isEqual(*query));
    EXPECT_FALSE(query->airlines.has_value());
}

TEST_F(DuzScreens, ThePickerAsksOnceTypingPausesAndKeepsRecents) {
    auto screen = F2DuzViewController::create(context_);
    show(screen);
    harness_->pump();
    harness_->tap("FROM");
    auto picker = std::dynamic_pointer_cast<F2AirportPickerViewController>(navigation_->presentedViewController());
    ASSERT_TRUE(picker);
    harness_->pump();
    // Fresh: one "Recent Selections" section, no rows.
    EXPECT_EQ(picker->table()->numberOfSections(), 1u);
    EXPECT_EQ(picker->table()->numberOfRows(0), 0u);
    // Accepts both spellings, since the header may be drawn in capitals.
    EXPECT_TRUE(harness_->find(ViewQuery::text("RECENT SELECTIONS")) || harness_->find(ViewQuery::text("Recent Selections")));
    const std::size_t before = autoComplete_->autoCompleteRequests().size();
    harness_->type("new y");
    // After 0.4 seconds the typing pause is not over, and after 0.6 in total it is. The two steps
    // bracket its length without relying on the exact value.
    harness_->advance(0.4);
    EXPECT_EQ(autoComplete_->autoCompleteRequests().size(), before) << "nothing while typing";
    harness_->advance(0.2);
    ASSERT_TRUE(waitFor([&] { return picker->table()->numberOfSections() > 0 && picker->table()->numberOfRows(0) > 0; }));
    // Five keystrokes made one request, for the text as it stood when the typing paused.
    EXPECT_EQ(autoComplete_->autoCompleteRequests().size(), before + 1);
    EXPECT_NE(autoComplete_->autoCompleteRequests().back().find("DUZ_CITIES_AIRPORTS"), std::string::npos);
    savePng("duz-airport-picker");
    // The first row is the whole city, which is why the code is NYC and the second line reads "All
    // Airports".
    picker->didSelect(*picker->table(), IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitFor([&] { return !navigation_->presentedViewController(); }));
    EXPECT_EQ(screen->query()->fromEnd().code, "NYC");
    EXPECT_EQ(screen->fromLabelLine2()->text(), "All Airports");

    // The pick comes back among the recent selections, first.
    harness_->tap("TO");
    picker = std::dynamic_pointer_cast<F2AirportPickerViewController>(navigation_->presentedViewController());
    ASSERT_TRUE(picker);
    harness_->pump();
    ASSERT_EQ(picker->table()->numberOfRows(0), 1u);
    // Reads the picker variable at the moment of the call; "(none)" stands for a section without a
    // title.
    const auto header = [&] { return picker->titleForHeader(*picker->table(), 0).value_or("(none)"); };
    EXPECT_EQ(header(), "Recent Selections");
    // A search, then the text deleted again: the recent selections come back, not the last results.
    harness_->type("lon");
    harness_->advance(0.6);
    // The header's change from one title to the other is what tells that the results have replaced
    // the recent places.
    ASSERT_TRUE(waitFor([&] { return header() == "Results"; }));
    EXPECT_EQ(picker->delegate(), screen);
    // Three deletions, one for each letter typed, empty the field.
    harness_->deleteBackward(3);
    EXPECT_EQ(picker->searchBar()->text(), "");
    harness_->advance(0.6);
    // The clearing is handled with a delay too, so the title is waited for and not read at once.
    ASSERT_TRUE(waitFor([&] { return header() == "Recent Selections"; })) << header();
    EXPECT_EQ(picker->table()->numberOfSections(), 1u);
    ASSERT_EQ(picker->table()->numberOfRows(0), 1u);
    savePng("duz-airport-picker-cleared");
    picker->didSelect(*picker->table(), IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitFor([&] { return !navigation_->presentedViewController(); }));
    EXPECT_EQ(screen->query()->toEnd().code, "NYC");
    const auto events = usageEvents();
    // Guards the at() call below, which throws when the event was not recorded.
    ASSERT_EQ(events.count("DUZ_APP_SHOW"), 1u) << testing::PrintToString(events);
    // How often the search screen counts as shown is left open by comparing that entry with
    // itself; the other three counts must match, and no further DUZ_ event may appear. Both picks
    // count, the one from the results and the one from the recent places.
    EXPECT_EQ(events, (std::map<std::string, int>{{"DUZ_APP_SHOW", events.at("DUZ_APP_SHOW")},
                                                   {"DUZ_FROM_AIRPORT_PICKER_SHOW", 1},
                                                   {"DUZ_TO_AIRPORT_PICKER_SHOW", 1},
                                                   {"DUZ_AIRPORT_SELECT_FROM_TABLE", 2}}));
}

TEST_F(DuzScreens, ResultsPageUntilAnEmptyPage) {
    auto list = resultsFor("JFK", "LHR");
    ASSERT_EQ(list->results().size(), 50u);
    EXPECT_EQ(searches(), 1u) << "page 0 is asked for once";
    EXPECT_FALSE(list->stoppingFlightsOnly());
    EXPECT_EQ(list->fromLabel()->text(), "JFK");
    EXPECT_EQ(list->seenAirlines().size(), 2u);
    savePng("duz-results");
    // A failure while the loading row is off screen: no alert, and the row waits for a retry.
    ASSERT_TRUE(list->table()->cellForRow(IndexPath::forRow(0, 0)));
    // With 50 flights in rows 0 to 49, the loading row is row 50.
    ASSERT_FALSE(list->table()->cellForRow(IndexPath::forRow(50, 0))) << "the loading row is below the screen";
    flights_->script("sch", FlightServices::Script::Error);
    // Called directly, since the row that would ask for more is not on screen.
    list->loadMoreResults();
    ASSERT_EQ(list->loadingCell()->mode(), F2LoadingCell::kModeLoading);
    // "Load more" is the resting state in which the row can be used again. Waiting for it works
    // for failures as well as for pages, as the number of rows need not change.
    ASSERT_TRUE(waitFor([&] { return list->loadingCell()->mode() == F2LoadingCell::kModeLoadMore; }));
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << alertMessage();
    EXPECT_TRUE(list->hasMoreResults());
    flights_->script("sch", FlightServices::Script::Answer);
    // The page at 100 brings just 12 flights, but a short page does not end the list. It takes a
    // further request at 112, answered with no flights, hence 112 twice.
    for (const std::size_t expected : {100u, 112u, 112u}) {
        list->loadMoreResults();
        ASSERT_TRUE(waitFor([&] { return list->loadingCell()->mode() == F2LoadingCell::kModeLoadMore; }));
        EXPECT_EQ(list->results().size(), expected);
    }
    EXPECT_FALSE(list->hasMoreResults());
    // Exactly as many rows as flights: the loading row is gone now that no more are expected.
    EXPECT_EQ(list->table()->numberOfRows(0), 112u);
    // The offsets asked for were 0, 50, 50 again, 100 and 112.
    EXPECT_EQ(searches(), 5u) << "page 50 twice: once failed, once answered";
}

TEST_F(DuzScreens, ConnectionsOnlyShowTheNoticeFirst) {
    auto list = resultsFor("BOS", "CDG");
    ASSERT_FALSE(list->results().empty());
    // A search for non-stop flights was answered with connections, so the list puts a notice above
    // them.
    EXPECT_TRUE(list->stoppingFlightsOnly());
    // The notice takes row 0, at its own height, and moves each flight down by one row.
    EXPECT_EQ(list->heightForRow(*list->table(), IndexPath::forRow(0, 0)), 40.0);
    EXPECT_EQ(list->heightForRow(*list->table(), IndexPath::forRow(1, 0)), 54.0);
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("No non-stop flights available.")));
    EXPECT_TRUE(harness_->find(ViewQuery::text("1 stop")));
    savePng("duz-results-connections");
    list->didSelect(*list->table(), IndexPath::forRow(0, 0));
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "the notice opens nothing";
}

TEST_F(DuzScreens, RestartsDropStalePagesAndEmptySearchesSayNoFlights) {
    auto list = resultsFor("JFK", "LHR");
    ASSERT_EQ(list->results().size(), 50u);
    // A copy, because the list changes the day of its own query below; this one keeps standing for
    // the superseded search.
    const auto old = list->query()->copy();
    const auto leftEnabled = [&] {
        // The button's state is read after a layout pass, so that a change still pending is
        // included.
        list->stepper()->layoutIfNeeded();
        return list->stepper()->leftButton()->isEnabled();
    };
    EXPECT_FALSE(leftEnabled()) << "today is the first day";
    list->changeScheduledDateBy(1);
    EXPECT_TRUE(leftEnabled());
    // The old flights go at once, without waiting for the new page. Later waits for 50 results
    // therefore cannot be satisfied by the previous day's list.
    EXPECT_TRUE(list->results().empty());
    EXPECT_EQ(list->loadingCell()->mode(), F2LoadingCell::kModeLoading) << "the new page 0 is asked at once";
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
    // A page of the superseded day arriving now is dropped.
    list->didFindFlights({list->results().front()}, {}, old, 50);
    list->didFindFlights({list->results().front()}, {}, old, 0);
    EXPECT_EQ(list->results().size(), 50u);
    // The page asked last, for a day the query no longer holds (changed in place under it, as a
    // screen sharing the query could): dropped as well, though it is the one waited for.
    const auto day = *list->query()->departureDate;
    // Restarts the search with the same object. The request goes out for the present day, and the
    // line after it changes that day under the list.
    list->updatedQuery(list->query());
    list->query()->departureDate = F2Utils::changedByDays(day, 3);
    // Waits the full 1.5 seconds for something that must not happen: the page comes back with the
    // day it was asked for, which no longer equals the query's.
    EXPECT_FALSE(waitFor([&] { return !list->results().empty(); }, 1.5)) << "a page of another day joined the list";
    // The dropped page leaves the list empty, so the day is put back and the search started again.
    list->query()->departureDate = day;
    list->updatedQuery(list->query());
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
    list->changeScheduledDateBy(-1);
    EXPECT_FALSE(leftEnabled());
    // The list is on today already, so the step back is refused; the count of events below shows
    // that it was not taken as a change.
    list->changeScheduledDateBy(-1);  // before today: nothing
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
    // Two date changes counted; the refused one not.
    EXPECT_EQ(usageEvents()["DUZ_SEARCH_UPDATE_DATE"], 2);
    EXPECT_GE(usageEvents()["DUZ_SEARCH_SHOW"], 1);

    // An empty first page: the label and no rows.
    list->updatedQuery(std::make_shared<F2FlightSearchQuery>("JFK", "Nowhere"));
    ASSERT_TRUE(waitFor([&] { return !list->hasMoreResults(); }));
    EXPECT_FALSE(list->noFlightsFoundLabel()->isHidden());
    EXPECT_EQ(list->toLabel()->text(), "Nowhere");
    EXPECT_EQ(list->table()->numberOfRows(0), 0u);
    savePng("duz-results-none");

    // A failure while the loading row shows: the alert; the row stays for a retry.
    flights_->script("sch", FlightServices::Script::Error);
    // The first page fails while the list is empty, so the loading row is in view: unlike the
    // failure off screen in ResultsPageUntilAnEmptyPage, this one shows the alert.
    list->updatedQuery(std::make_shared<F2FlightSearchQuery>("JFK", "LHR"));
    ASSERT_TRUE(waitFor([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(alertMessage(), "Loading Error|Unable to retrieve flight information");
    harness_->tapAlertButton("OK");
    // A failed search is not an empty one: the label from the previous search is taken away, and
    // more results are still expected.
    EXPECT_TRUE(list->noFlightsFoundLabel()->isHidden());
    EXPECT_TRUE(list->hasMoreResults());
    flights_->script("sch", FlightServices::Script::Answer);
    // With no flights in the list, row 0 is the loading row, and selecting it asks for the page
    // again.
    list->didSelect(*list->table(), IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
}

TEST_F(DuzScreens, TheFilterNarrowsTheCarriers) {
    auto list = resultsFor("JFK", "LHR");
    ASSERT_EQ(list->results().size(), 50u);
    EXPECT_FALSE(list->filterButton()->isSelected());
    // Opens the filter in a navigation controller of its own, presented over the list, so the
    // screen has to be looked up in two steps.
    list->updateQuery();
    harness_->pump();
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(navigation_->presentedViewController());
    ASSERT_TRUE(navigation);
    auto filter = std::dynamic_pointer_cast<F2DuzFilterViewController>(navigation->topViewController());
    ASSERT_TRUE(filter);
    harness_->pump();
    // The carriers offered are those the list has seen in its results so far.
    ASSERT_EQ(filter->airlines().size(), 2u);
    EXPECT_EQ(filter->airlines()[0].name(), "Example Air");
    EXPECT_EQ(filter->clearAirlineButton()->title(platform::ui::ControlState::Normal), "CLEAR ALL");
    savePng("duz-filter");
    // Every airline off: Done refuses.
    filter->clearAllAirlines();
    EXPECT_EQ(filter->clearAirlineButton()->title(platform::ui::ControlState::Normal), "SELECT ALL");
    filter->done();
    harness_->pump();
    EXPECT_EQ(alertMessage(), "No airline selected|At least one airline must be selected");
    harness_->tapAlertButton("OK");
    // Sample Airways back on, a morning band.
    filter->didSelect(*filter->tableView(), IndexPath::forRow(1, 1));
    filter->didSelect(*filter->tableView(), IndexPath::forRow(2, 0));
    filter->done();
    // Both conditions are needed: the filter closes first, and the restarted search fills the
    // emptied list later.
    ASSERT_TRUE(waitFor([&] { return !navigation_->presentedViewController() && !list->results().empty(); }));
    EXPECT_TRUE(list->filterButton()->isSelected());
    EXPECT_EQ(list->query()->departTime, 2u);
    for (const auto& flight : list->results()) EXPECT_EQ(flight->firstLeg()->airlineCode, "ZM");
    // The carrier goes out with the request by its code, so the service narrows the flights and
    // the list does not sift them itself.
    EXPECT_NE(flights_->requests().back().find("\"alnCd\":[\"ZM\"]"), std::string::npos) << flights_->requests().back();

    // Clear Filters: every band and airline again, the filter off, the search restarted.
    list->updateQuery();
    harness_->pump();
    navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(navigation_->presentedViewController());
    ASSERT_TRUE(navigation);
    filter = std::dynamic_pointer_cast<F2DuzFilterViewController>(navigation->topViewController());
    ASSERT_TRUE(filter);
    harness_->pump();
    // The filter opens with the state it was left in. As long as one carrier is unticked, the
    // button offers to select them all.
    EXPECT_EQ(filter->clearAirlineButton()->title(platform::ui::ControlState::Normal), "SELECT ALL") << "only one of two ticked";
    // The filtered search's next page may still be on its way (a short list shows its loading row
    // and asks for more): what counts is a first page asked without the filter.
    const std::size_t before = flights_->requests().size();
    const auto unfilteredFirstPages = [&] {
        // Taken as one snapshot, so that both ends of the range belong to the same list. The lower
        // bound on the start keeps the range valid whatever the list's size.
        const auto requests = flights_->requests();
        return std::count_if(requests.begin() + static_cast<std::ptrdiff_t>(std::min(before, requests.size())), requests.end(),
                             [](const std::string& body) {
                                 // An unfiltered first page has no carriers, band 0 and offset 0.
                                 // A late page of the filtered search has ZM in it and is passed
                                 // over.
                                 return body.find("\"sch\"") != std::string::npos && body.find("\"alnCd\":[]") != std::string::npos &&
                                        body.find("\"depTR\":0") != std::string::npos && body.find("\"rowOfst\":0") != std::string::npos;
                             });
    };
    filter->didTapClearFilters();
    // Exactly one such request: clearing the filter restarts the search once.
    ASSERT_TRUE(waitFor([&] { return !navigation_->presentedViewController() && unfilteredFirstPages() == 1 && !list->results().empty(); }));
    EXPECT_FALSE(list->filterButton()->isSelected());
    EXPECT_EQ(list->query()->departTime, 0u);
    // No value at all, rather than an empty list, is what stands for all the carriers.
    EXPECT_FALSE(list->query()->airlines.has_value());

    // A swap turns the search round and restarts it.
    list->switchDirection();
    EXPECT_EQ(list->fromLabel()->text(), "LHR");
    EXPECT_EQ(list->toLabel()->text(), "JFK");
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
    // The flights themselves have turned round, not just the two labels, so the restarted search
    // went out with the ends swapped.
    EXPECT_EQ(list->results().front()->firstLeg()->fromCode, "LHR");
}

TEST_F(DuzScreens, DetailsArriveAndOpenTheCarrier) {
    auto list = resultsFor("JFK", "LHR");
    // A flight of Sample Airways, whose site has no scheme.
    std::shared_ptr<F2Flight> flight;
    for (const auto& f : list->results())
        if (!flight && f->firstLeg()->airlineCode == "ZM") flight = f;
    ASSERT_TRUE(flight);
    // Until the details have come (held back here), only the leg row of each leg shows.
    flights_->script("info", FlightServices::Script::Silent);
    const std::size_t asked = flights_->requests().size();
    auto waiting = F2FlightDetailViewController::create(flight, platform::Date::now(), context_);
    push(waiting);
    ASSERT_TRUE(waitFor([&] { return flights_->requests().size() > asked; })) << "the details are asked for at once";
    EXPECT_FALSE(waiting->flight()->hasExtraInfo());
    EXPECT_EQ(waiting->table()->numberOfSections(), 1u);
    EXPECT_EQ(waiting->heightForRow(*waiting->table(), IndexPath::forRow(0, 0)), 270.0);
    // The three action rows exist from the start with no height and grow to 44 points once the
    // details are there, so the number of rows in a section does not change.
    for (std::size_t row = 1; row <= 3; ++row)
        EXPECT_EQ(waiting->heightForRow(*waiting->table(), IndexPath::forRow(row, 0)), 0.0) << "action row " << row << " waits";
    EXPECT_TRUE(harness_->find(ViewQuery::text("LEG 1")));
    EXPECT_FALSE(harness_->find(ViewQuery::text("Call Sample Airways")));
    // Without the day offsets both days are the searched one, and no leg duration shows.
    const auto legRow = std::dynamic_pointer_cast<F2FlightLegDetailCell>(waiting->table()->cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(legRow);
    EXPECT_EQ(legRow->departDate()->text(), "Mar 14, 2019");
    EXPECT_EQ(legRow->arriveDate()->text(), "Mar 14, 2019");
    EXPECT_EQ(legRow->duration()->text(), "");
    savePng("duz-detail-waiting");
    navigation_->popViewController(false);
    harness_->pump();
    // Later requests are answered again; the screen that was left waiting has been popped.
    flights_->script("info", FlightServices::Script::Answer);

    auto detail = F2FlightDetailViewController::create(flight, platform::Date::now(), context_);
    push(detail);
    ASSERT_TRUE(waitFor([&] { return detail->flight()->hasExtraInfo(); }));
    EXPECT_EQ(detail->heightForRow(*detail->table(), IndexPath::forRow(1, 0)), 44.0);
    EXPECT_EQ(detail->fromLabel()->text(), "New York, JFK");
    EXPECT_EQ(detail->toLabel()->text(), "London, LHR");
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Call Sample Airways")));
    // The text shows the site as the service gave it; the scheme is added when the site is opened.
    EXPECT_TRUE(harness_->find(ViewQuery::text("Go to sample-airways.example")));
    EXPECT_TRUE(harness_->find(ViewQuery::text("LEG 1")));
    savePng("duz-detail");

    // Row 0 is the leg itself, row 1 the service classes, row 2 the call and row 3 the website.
    detail->didSelect(*detail->table(), IndexPath::forRow(3, 0));
    // Copied by value, so that its size can be compared with the list after the cancelled call.
    const auto opened = platform::Application::shared().openedUrls();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().string(), "http://sample-airways.example");
    // The call asks first; Cancel dials nothing.
    detail->didSelect(*detail->table(), IndexPath::forRow(2, 0));
    harness_->pump();
    EXPECT_EQ(alertMessage(), "|Call: +1-555-0120");
    harness_->tapAlertButton("Cancel");
    EXPECT_EQ(platform::Application::shared().openedUrls().size(), opened.size());
    detail->didSelect(*detail->table(), IndexPath::forRow(2, 0));
    harness_->pump();
    harness_->tapAlertButton("OK");
    // The number is put behind "tel:" as it stands, with its plus sign and dashes.
    EXPECT_EQ(platform::Application::shared().openedUrls().back().string(), "tel:+1-555-0120");
    detail->didSelect(*detail->table(), IndexPath::forRow(1, 0));
    harness_->pump();
    EXPECT_TRUE(std::dynamic_pointer_cast<F2DuzServiceClassViewController>(navigation_->topViewController()));
    // Each of the two detail screens counts its showing; the call cancelled is not counted.
    const auto events = usageEvents();
    // Looks at these four events alone and treats an absent one as 0, since the list shown earlier
    // has recorded events of its own.
    for (const auto& [name, count] : std::map<std::string, int>{{"DUZ_DETAILS_SHOW", 2},
                                                                 {"DUZ_DETAILS_WEBSITE_SHOW", 1},
                                                                 {"DUZ_DETAILS_CALL_AIRLINE", 1},
                                                                 {"DUZ_DETAILS_CLASSES_SHOW", 1}})
        EXPECT_EQ(events.count(name) ? events.at(name) : 0, count) << name << " " << testing::PrintToString(events);

    // "Q" is not in the service's table of F, J, W and Y, and its row is still shown: there is one
    // row for each code given, as the count of 3 below checks.
    auto classes = F2DuzServiceClassViewController::create({"F", "Y", "Q"}, context_);
    EXPECT_FALSE(classes->classNameMap().has_value()) << "a loading row first";
    push(classes);
    ASSERT_TRUE(waitFor([&] { return classes->classNameMap().has_value(); }));
    EXPECT_EQ(classes->table()->numberOfRows(0), 3u);
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("First")));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Economy")));
    savePng("duz-service-classes");
}

TEST_F(DuzScreens, CalendarsPickTheDayFromToday) {
    auto screen = F2DuzViewController::create(context_);
    show(screen);
    harness_->pump();
    // Remembered so that the move out of the calendar's way, and the return after it closes, can
    // be measured against it.
    const double top = screen->view()->frame().origin.y;
    harness_->tap(screen->scheduledFromDateLabel());  // the date row
    harness_->pump();
    const auto control = F2ModalControl::visibleControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->controlView(), screen->calendarView());
    EXPECT_EQ(screen->view()->frame().origin.y, top - 110) << "the screen moves up out of the calendar's way";
    ASSERT_TRUE(screen->calendarView()->minimumDate());
    // Days before today cannot be chosen. The limit is the start of the day, so today itself still
    // can.
    EXPECT_EQ(*screen->calendarView()->minimumDate(), F2Utils::startOfDay(platform::Date::now()));
    screen->setScheduledFrom();  // shown already: no second calendar
    EXPECT_EQ(F2ModalControl::visibleControl(), control);
    // The harness's day is a Thursday, so two days on is Saturday the 16th.
    const platform::Date saturday = F2Utils::changedByDays(F2Utils::startOfDay(platform::Date::now()), 2);
    screen->calendarView()->setSelectedDate(saturday);
    // The delegate method is called by hand, as setting the date on the view is not taken here to
    // report a choice by itself.
    screen->calendarViewDidSelectDate(*screen->calendarView(), saturday);
    EXPECT_EQ(screen->scheduledFromDateLabel()->text(), "Sat, Mar 16, 2019");
    savePng("duz-search-calendar");
    // Closing the calendar puts the screen back at its old height and leaves the chosen day in the
    // query.
    control->dismissAnimated(false);
    harness_->pump();
    EXPECT_EQ(screen->view()->frame().origin.y, top);
    EXPECT_EQ(screen->query()->departureDate, saturday);

    // The list's calendar: another day restarts the search for it.
    screen->query()->setFromName("Harbour Intl (New York, NY, US)", "JFK");
    screen->query()->setToName("Westheath Intl (London, GB)", "LHR");
    screen->search();
    harness_->pump();
    auto list = std::dynamic_pointer_cast<F2DuzResultListViewController>(navigation_->topViewController());
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
    // Picked ends in the header: the city with the airport's code.
    EXPECT_EQ(list->fromLabel()->text(), "New York (JFK)");
    EXPECT_EQ(list->toLabel()->text(), "London (LHR)");
    // Counted before the calendar opens: choosing another day must cost one search and no more.
    const std::size_t asked = searches();
    list->didTapCenter(*list->stepper());
    harness_->pump();
    ASSERT_TRUE(F2ModalControl::visibleControl());
    // Here the date is set and the calendar closed, with no delegate call by hand, and the list
    // has taken over the day once it is closed.
    list->calendarView()->setSelectedDate(F2Utils::changedByDays(saturday, 1));
    F2ModalControl::visibleControl()->dismissAnimated(false);
    harness_->pump();
    EXPECT_TRUE(F2Utils::changedByDays(saturday, 1) == *list->query()->departureDate);
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
    EXPECT_EQ(searches(), asked + 1);
    // The request names the weekday to search for, and sends the flag as the text "true" rather
    // than as a JSON boolean.
    EXPECT_NE(flights_->requests().back().find("\"su\":\"true\""), std::string::npos) << "Sunday 17 March";

    // A whole city picked: "(All)".
    auto city = list->query()->copy();
    city->setToName("London, GB (All Airports)", "LON");
    list->updatedQuery(city);
    EXPECT_EQ(list->toLabel()->text(), "London (All)");
    ASSERT_TRUE(waitFor([&] { return list->results().size() == 50; }));
    savePng("duz-results-picked-ends");
}

TEST_F(DuzScreens, TheAppOpensItsScreensByLauncherAndCommand) {
    auto app = std::make_shared<F2DuzApp>(context_);
    EXPECT_TRUE(F2DuzApp::shouldRegister(*context_));
    // Registered before setup() and before commands are sent, so that "DUZ ..." finds its way to
    // this app.
    context_->appRegistry()->registerApp(app);
    app->setup();
    const auto stack = app->appStack();
    ASSERT_TRUE(stack);
    window_ = harness_->show(stack);
    // The first launch puts the search screen at the root of the app's stack.
    stack->performSegue(app->launchSegue(), false);
    harness_->pump();
    const auto search = std::dynamic_pointer_cast<F2DuzViewController>(stack->rootViewController());
    ASSERT_TRUE(search);
    // Opened again from the launcher, the app keeps what it shows: no second screen pushed, none
    // replaced.
    const auto shown = platform::ui::ViewController::create();
    stack->pushViewController(shown, false);
    harness_->pump();
    stack->performSegue(app->launchSegue(), false);
    harness_->pump();
    EXPECT_EQ(stack->rootViewController(), search);
    EXPECT_EQ(stack->topViewController(), shown);
    EXPECT_EQ(stack->viewControllers().size(), 2u);

    const auto& commands = context_->commandSystem();
    // A typed command becomes a segue, which is then performed on the stack just like the
    // launcher's.
    const auto segue = commands->segueForCommand(commands->commandWithString("DUZ FROM NEW YORK TO LONDON WITH ZA"));
    ASSERT_TRUE(segue);
    stack->performSegue(segue, false);
    auto list = std::dynamic_pointer_cast<F2DuzResultListViewController>(stack->topViewControllerForContext(0));
    ASSERT_TRUE(list);
    const auto searchScreen = std::dynamic_pointer_cast<F2DuzViewController>(stack->rootViewController());
    ASSERT_TRUE(searchScreen);
    // The same object this time, unlike the Search button, which hands the list a copy. A change
    // made on one of the two screens is seen by the other.
    EXPECT_EQ(searchScreen->query(), list->query()) << "both screens share the command's query";
    EXPECT_TRUE(list->query()->isFilterActive);
    ASSERT_TRUE(waitFor([&] { return !list->results().empty(); }));
    for (const auto& flight : list->results()) EXPECT_EQ(flight->firstLeg()->airlineCode, "ZA");
    EXPECT_EQ(list->fromLabel()->text(), "NEW YORK");
    // Only the first opening counts: the launcher's second tap shows the app as it was, and the
    // command finds the search screen already at the root.
    EXPECT_EQ(usageEvents()["DUZ_APP_START"], 1);
    app->tearDown();
}

}  // namespace

TEST_F(DuzScreens, AFlightWithoutLegsKeepsItsRowAndClearsAReusedOne) {
    // The reply's reader keeps every flight in order, one without legs too, so the list's count
    // (the next page's offset) matches the rows the service sent.
    Json::Value reply;
    // A reference into the reply, so the entries below land in it; assigning by index makes the
    // array as it goes.
    Json::Value& flights = reply["flt"]["flights"];
    Json::Value leg;
    leg["depAptCd"] = "JFK";
    leg["arrAptCd"] = "LHR";
    leg["alnNm"] = "Example Air";
    flights[0]["leg"].append(leg);
    // Two ways to have no legs: an empty list here, and no "leg" member at all in the next entry.
    flights[1]["leg"] = Json::Value(Json::arrayValue);
    flights[2] = Json::Value(Json::objectValue);
    flights[3]["leg"].append(leg);
    F2DuzDataServiceDelegate::Flights read;
    std::vector<F2Airline> airlines;
    F2FlightSearchRequest::readReply(reply, read, airlines);
    // Four flights sent are four flights read. Dropping the two in the middle would make the next
    // page's offset 2 and fetch rows again that were already sent.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0]->legs().size(), 1u);
    EXPECT_TRUE(read[1]->legs().empty());
    EXPECT_TRUE(read[2]->legs().empty());
    EXPECT_EQ(read[3]->firstLeg()->fromCode, "JFK");

    // A row that showed a flight shows nothing of it once given a flight without legs.
    auto list = resultsFor("JFK", "LHR");
    ASSERT_FALSE(list->results().empty());
    harness_->pump();
    auto cell = std::dynamic_pointer_cast<F2FlightTableCell>(list->table()->cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->airline()->font(), UIFontF2Theme::F2avenirBlack(15)) << "the carrier's name";
    ASSERT_EQ(cell->fromAirport()->text(), "JFK");
    // Fills the cell that is showing a real flight, as happens when the table reuses a row. Each
    // label has to be emptied, or the old flight's text would remain.
    cell->showFlight(*read[1]);
    for (const auto& label : {cell->airline(), cell->fromAirport(), cell->toAirport(), cell->departureTime(), cell->arrivalTime(),
                              cell->duration(), cell->flightNumber()})
        EXPECT_EQ(label->text(), "");
    // No legs count as no stops, the same text as for a single leg.
    EXPECT_EQ(cell->stops()->text(), "0 stops");
}

TEST_F(DuzScreens, LegCaptionsStartInsideTheTableMargin) {
    // A grouped table wide enough to inset its rows: on every layout pass the six captions start
    // 10 points inside the margin of the table's width then.
    auto table = F2TableView::create(platform::ui::Rect{0, 0, 600, 800}, platform::ui::TableViewStyle::Grouped);
    auto cell = F2FlightLegDetailCell::createCell();
    // Tells the cell which table it belongs to; the margin it lays itself out by is that table's.
    cell->willAddToTableView(*table, IndexPath::forRow(0, 0), 0);
    for (const double width : {600.0, 1000.0}) {
        // The table is widened before the cell, because the cell reads the margin of the table's
        // width at the time. A margin remembered from 600 points would put the captions wrong at
        // 1000.
        table->setFrame({0, 0, width, 800});
        const double margin = table->cellLeftRightMargin();
        // Without a real inset the position check below would hold for a cell that ignores the
        // margin.
        ASSERT_GT(margin, 0) << width;
        cell->setFrame({0, 0, width, F2FlightLegDetailCell::cellHeight()});
        cell->layoutIfNeeded();
        for (const auto& caption : {cell->airlineLabel(), cell->flightNumberLabel(), cell->departLabel(), cell->arriveLabel(),
                                    cell->durationLabel(), cell->aircraftLabel()})
            EXPECT_EQ(caption->frame().x(), margin + 10) << caption->text() << " at " << width;
    }
}

TEST_F(DuzScreens, DetailsOfAConnectionAndOfMissingData) {
    // A connection: a section per leg, "LEG 1" and "LEG 2", each opening with its own leg row.
    auto list = resultsFor("BOS", "CDG");
    ASSERT_FALSE(list->results().empty());
    const auto connection = list->results().front();
    ASSERT_EQ(connection->legs().size(), 2u);
    auto detail = F2FlightDetailViewController::create(connection, platform::Date::now(), context_);
    push(detail);
    ASSERT_TRUE(waitFor([&] { return detail->flight()->hasExtraInfo(); }));
    auto& table = *detail->table();
    // Asked of the screen itself and not of the table view, so the answers do not depend on what
    // is scrolled into view.
    ASSERT_EQ(detail->numberOfSections(table), 2u);
    for (std::size_t leg = 0; leg < 2; ++leg) {
        EXPECT_EQ(detail->titleForHeader(table, leg), "LEG " + std::to_string(leg + 1));
        // One leg row and the three action rows, for each leg.
        EXPECT_EQ(detail->numberOfRows(table, leg), 4u);
        const auto row = std::dynamic_pointer_cast<F2FlightLegDetailCell>(detail->cellForRow(table, IndexPath::forRow(0, leg)));
        ASSERT_TRUE(row) << leg;
        // Section 1 must show the second leg's airport. Both legs use the same kind of cell, so a
        // mix-up would show here.
        EXPECT_EQ(row->departAirport1()->text(), connection->legs()[leg]->from) << leg;
    }
    EXPECT_EQ(detail->toLabel()->text(), "Paris, CDG") << "the last leg's end";
    savePng("duz-detail-connection");
    navigation_->popViewController(false);
    harness_->pump();

    // Details without a phone or a site, for a leg without service classes: three greyed rows
    // that do nothing when selected.
    auto leg = F2FlightLeg::initWithSummary(platform::Value::dictionary(
        {{"fromCode", "JFK"}, {"toCode", "LHR"}, {"airlineName", "Example Air"}, {"airlineCode", "ZA"}, {"flightNumber", 7}}));
    // The extras are present but empty, one for the one leg, so the flight counts as having its
    // details, and the screen has nothing to ask for.
    auto bare = std::make_shared<F2Flight>(F2Flight::Legs{leg},
                                           F2Flight::Extras{F2FlightLegExtra::initWithDictionary(platform::Value::dictionary({}))});
    const std::size_t asked = flights_->requests().size();
    // From here detail is another screen, so the rows are read through detail->table() and not
    // through the table reference taken above.
    detail = F2FlightDetailViewController::create(bare, platform::Date::now(), context_);
    push(detail);
    EXPECT_EQ(flights_->requests().size(), asked) << "a flight with its details asks nothing";
    const std::size_t opened = platform::Application::shared().openedUrls().size();
    const struct {
        std::size_t row;
        const char* text;
    } rows[] = {{1, "No service class available"}, {2, "No phone number available"}, {3, "No website available"}};
    for (const auto& r : rows) {
        auto cell = detail->table()->cellForRow(IndexPath::forRow(r.row, 0));
        ASSERT_TRUE(cell) << r.text;
        EXPECT_EQ(cell->textLabel()->text(), r.text);
        // The rows stay in place, greyed and not tappable, instead of being left out, so the row
        // numbers keep their meaning.
        EXPECT_FALSE(cell->isUserInteractionEnabled()) << r.text;
        EXPECT_NEAR(cell->textLabel()->alpha(), 112 / 255.0, 1e-9) << r.text;
        // Called directly, past the disabled row, so the screen's own handling is checked too: no
        // screen, no alert and no address opened.
        detail->didSelect(*detail->table(), IndexPath::forRow(r.row, 0));
        harness_->pump();
        EXPECT_EQ(navigation_->topViewController(), detail) << r.text;
        EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << r.text;
        EXPECT_EQ(platform::Application::shared().openedUrls().size(), opened) << r.text;
    }
    savePng("duz-detail-missing");
}

TEST_F(DuzScreens, LegDaysFollowTheOffsetsAcrossTheYearEnd) {
    // The last evening of 2019, an arrival the next day: 1 January 2020.
    const platform::Date newYearsEve{1577793600};  // 2019-12-31 12:00 UTC
    // Times come as four digits on a 24-hour clock and are shown on a 12-hour one: "2310" reads
    // "11:10p".
    auto leg = F2FlightLeg::initWithSummary(platform::Value::dictionary({{"departTime", "2310"}, {"arriveTime", "1105"}}));
    // depDO and arrDO are days counted from the searched one: 0 leaves the departure on 31
    // December, and 1 takes the arrival to 1 January. The duration is rewritten from "6:55 hrs" to
    // "6h 55m".
    auto extra = F2FlightLegExtra::initWithDictionary(
        platform::Value::dictionary({{"depDO", 0}, {"arrDO", 1}, {"dur", "6:55 hrs"}}));
    auto cell = F2FlightLegDetailCell::createCell();
    // The extras are passed as a plain pointer that may be null, as in the second call.
    cell->showLeg(*leg, newYearsEve, extra.get());
    EXPECT_EQ(cell->departDate()->text(), "Dec 31, 2019");
    EXPECT_EQ(cell->arriveDate()->text(), "Jan 01, 2020");
    EXPECT_EQ(cell->duration()->text(), "6h 55m");
    EXPECT_EQ(cell->departTime()->text(), "11:10p");
    // The details gone again (a reused row): both days are the searched one, no duration.
    cell->showLeg(*leg, newYearsEve, nullptr);
    // The departure day plus no offset: the arrival falls back to 31 December, where a value left
    // from the first call would still read 1 January.
    EXPECT_EQ(cell->arriveDate()->text(), "Dec 31, 2019");
    EXPECT_EQ(cell->duration()->text(), "");
}

TEST_F(DuzScreens, RecentPlacesKeepTheirOrderAndAppearOnce) {
    auto screen = F2DuzViewController::create(context_);
    show(screen);
    harness_->pump();
    const auto open = [&](const char* end) {
        // Once picked, an end's button shows the place's code: tapped by its place.
        harness_->tap(std::string(end) == "FROM" ? screen->fromButton() : screen->toButton());
        harness_->pump();
        return std::dynamic_pointer_cast<F2AirportPickerViewController>(navigation_->presentedViewController());
    };
    // Waits for the picker to go, since a pick closes it over some pumps; opening the next one
    // before that would find the old one.
    const auto closed = [&] { return waitFor([&] { return !navigation_->presentedViewController(); }); };
    // Reads the codes from top to bottom through the cells. A cell of another kind gives "(no
    // cell)", so it shows up in the comparison instead of crashing it.
    const auto recents = [](F2AirportPickerViewController& picker) {
        std::vector<std::string> codes;
        for (std::size_t row = 0; row < picker.table()->numberOfRows(0); ++row) {
            const auto cell =
                std::dynamic_pointer_cast<F2AutoCompleteTableViewCell>(picker.cellForRow(*picker.table(), IndexPath::forRow(row, 0)));
            codes.push_back(cell ? cell->keywordLabel()->text() : "(no cell)");
        }
        return codes;
    };
    // An ASSERT in here leaves this helper and not the test, which is why the code checked after
    // the three picks matters.
    const auto pickFirstResultFor = [&](const char* typed) {
        const auto picker = open("FROM");
        ASSERT_TRUE(picker);
        harness_->type(typed);
        // Past the typing pause, so that the request is sent.
        harness_->advance(0.6);
        ASSERT_TRUE(waitFor([&] { return picker->titleForHeader(*picker->table(), 0) == "Results"; })) << typed;
        picker->didSelect(*picker->table(), IndexPath::forRow(0, 0));
        ASSERT_TRUE(closed());
    };
    pickFirstResultFor("new y");
    pickFirstResultFor("lon");
    pickFirstResultFor("new y");  // the same result again: first, and only once
    EXPECT_EQ(screen->query()->fromEnd().code, "NYC");

    auto picker = open("TO");
    ASSERT_TRUE(picker);
    // Newest first: the second "new y" moved NYC back to the front, ahead of LON, without listing
    // it twice.
    EXPECT_EQ(recents(*picker), (std::vector<std::string>{"NYC", "LON"}));
    // Row 1 is LON. It is picked from the recent list this time, and not from search results.
    picker->didSelect(*picker->table(), IndexPath::forRow(1, 0));
    ASSERT_TRUE(closed());
    EXPECT_EQ(screen->query()->toEnd().code, "LON");
    picker = open("TO");
    ASSERT_TRUE(picker);
    EXPECT_EQ(recents(*picker), (std::vector<std::string>{"NYC", "LON"})) << "a recent selection picked again is not moved";
    // A recent row that is not there: nothing, the picker stays.
    picker->didSelect(*picker->table(), IndexPath::forRow(5, 0));
    harness_->pump();
    EXPECT_EQ(navigation_->presentedViewController(), picker);
    // The bar's Cancel: no place reported, both ends as they were.
    harness_->tap("Cancel");
    ASSERT_TRUE(closed());
    // Both ends are read after the cancel, as the picker was open for TO but must not touch FROM
    // either.
    EXPECT_EQ(screen->query()->fromEnd().code, "NYC");
    EXPECT_EQ(screen->query()->toEnd().code, "LON");
}

TEST_F(DuzScreens, TheFilterSelectsAllAgainAndCancelKeepsTheQuery) {
    // Counts the two outcomes apart, so the test can tell that a cancel is not also reported as an
    // update.
    struct Heard : F2DuzFilterDelegate {
        int updated = 0, cancelled = 0;
        void updatedQuery(const std::shared_ptr<F2FlightSearchQuery>&) override { ++updated; }
        void canceledFilterUpdate() override { ++cancelled; }
    };
    const auto heard = std::make_shared<Heard>();
    const auto query = std::make_shared<F2FlightSearchQuery>("JFK", "LHR");
    // A carrier without a name is listed by its code (and sorts first, by its empty name).
    auto filter = F2DuzFilterViewController::create(query, {F2Airline("Example Air", "ZA"), F2Airline("", "ZX")}, heard, context_);
    show(filter);
    harness_->pump();
    EXPECT_EQ(filter->delegate(), heard);
    auto& table = *filter->tableView();
    // Asks the screen for a fresh cell each time, so ticks are read as they are now and not as
    // they were when first drawn.
    const auto airlineRow = [&](std::size_t row) { return filter->cellForRow(table, IndexPath::forRow(row, 1)); };
    EXPECT_EQ(airlineRow(0)->textLabel()->text(), "ZX");
    EXPECT_EQ(airlineRow(1)->textLabel()->text(), "Example Air");
    // The current band tapped again keeps its mark, and counts as a change of the filter.
    filter->didSelect(table, IndexPath::forRow(0, 0));
    EXPECT_EQ(filter->cellForRow(table, IndexPath::forRow(0, 0))->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    // This is the filter's own query. The one the test passed in is still inactive at the end, so
    // the filter works on a copy until it is done.
    EXPECT_TRUE(filter->query()->isFilterActive);
    // "CLEAR ALL" ticks every carrier off; "SELECT ALL" then ticks them all on again.
    harness_->tap(filter->clearAirlineButton());
    EXPECT_EQ(filter->clearAirlineButton()->title(platform::ui::ControlState::Normal), "SELECT ALL");
    for (std::size_t row = 0; row < 2; ++row) EXPECT_EQ(airlineRow(row)->accessoryType(), platform::ui::TableViewCellAccessoryType::None);
    harness_->tap(filter->clearAirlineButton());
    EXPECT_EQ(filter->clearAirlineButton()->title(platform::ui::ControlState::Normal), "CLEAR ALL");
    for (std::size_t row = 0; row < 2; ++row)
        EXPECT_EQ(airlineRow(row)->accessoryType(), platform::ui::TableViewCellAccessoryType::Checkmark);
    savePng("duz-filter-select-all");
    // Cancel: the delegate hears it, and the query it gave is as it was.
    filter->cancel();
    EXPECT_EQ(heard->cancelled, 1);
    EXPECT_EQ(heard->updated, 0);
    EXPECT_FALSE(query->isFilterActive);
    EXPECT_FALSE(query->airlines.has_value());
}

TEST_F(DuzScreens, TheSearchScreenNeedsBothEndsAndNoPastDay) {
    // A query of three days ago with only a destination.
    const platform::Date today = F2Utils::startOfDay(platform::Date::now());
    auto query = std::make_shared<F2FlightSearchQuery>(std::nullopt, "LONDON");
    query->departureDate = F2Utils::changedByDays(today, -3);
    auto screen = F2DuzViewController::create(context_, query);
    show(screen);
    harness_->pump();
    ASSERT_TRUE(screen->query()->departureDate);
    // The correction is made in the query itself and not just in the label, so a search would go
    // out for today.
    EXPECT_EQ(*screen->query()->departureDate, today) << "shown again, a past day becomes today";
    EXPECT_EQ(screen->scheduledFromDateLabel()->text(), "Thu, Mar 14, 2019");
    // The mirror of the fresh screen's case: here the destination is given, and the origin is the
    // end left open.
    harness_->tap("Search");
    harness_->pump();
    EXPECT_EQ(alertMessage(), "|Please select both the origin and the destination");
    harness_->tapAlertButton("OK");
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

TEST_F(DuzScreens, TheDateStepperStaysInSightWhileTheListScrolls) {
    auto list = resultsFor("JFK", "LHR");
    ASSERT_EQ(list->results().size(), 50u);
    harness_->pump();
    // The view the stepper starts in. It is remembered to check that the stepper goes back to that
    // one.
    const auto header = list->stepper()->superview();
    ASSERT_TRUE(header);
    // If both were the same view, the checks on the move below would prove nothing.
    ASSERT_NE(header, list->view());
    // Past 25 points the stepper sits at the top of the screen; back above them, in the header.
    harness_->scroll(list->table(), {0, 200});
    harness_->pump();
    // The stepper changes its parent: inside the header it would scroll away with the list, while
    // in the screen's view it stays.
    EXPECT_EQ(list->stepper()->superview(), list->view());
    EXPECT_EQ(list->stepper()->frame().y(), 0);
    savePng("duz-results-scrolled");
    // 200 down and 190 back leave the list at 10 points, above the 25 where the stepper changes
    // places but not at the very top, so returning does not need a full scroll back.
    harness_->scroll(list->table(), {0, -190});
    harness_->pump();
    EXPECT_LT(list->table()->contentOffset().y, F2DuzResultListViewController::kStepperTop);
    EXPECT_EQ(list->stepper()->superview(), header);
    // Its position is now counted in the header again, so it must go back from 0 to the place it
    // had there.
    EXPECT_EQ(list->stepper()->frame().y(), F2DuzResultListViewController::kStepperTop);
}
