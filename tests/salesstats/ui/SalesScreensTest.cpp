/*
 * Drives the real ZI21 screens against the demo sales service, once as a phone and once as a pad.
 * The fixture builds the whole chain from transport, stores and user context up to the app;
 * `openAreas` then waits for the privilege, shows the app's stack and returns the first screen.
 * From there a test taps, steps or rotates through the helpers and calls `answered` before reading
 * anything, because replies arrive while the harness runs its loop. Some tests also hand a screen
 * a made-up response tagged with its outstanding request. A last test checks the column, title and
 * text rules without a screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/salesstats/Model/F2ZI21Data.h"
#include "src/salesstats/ui/App/F2ZI21App.h"
#include "src/salesstats/ui/App/F2ZI21PrivilegeChecker.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21AreasViewController.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21GridView.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21TeamViewController.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21TeamsViewController.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/App/F2SettingsServiceItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2Stepper/F2Stepper.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/salesstats/SalesStatsServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::SalesStatsServices;
using testing_support::ScreenHarness;

// A firm-9001 user of the sales statistics against the demo service, on a phone or a pad, at
// 2019-03-14 09:30 UTC (a Thursday: the week began on Saturday 9 March).
class SalesScreensTest : public transport_test::GatewayScenario, public ::testing::WithParamInterface<bool> {
protected:
    // One owner id for the manager, the key store and the stored user defaults; `TearDown` wipes
    // the databases under the same id, so the uses must stay in step.
    static constexpr std::int64_t kOwner = 1111;

    platform::Date deviceClockStart() const override { return platform::Date{1552555800}; }
    // The test parameter: false is a phone, true a pad. Expectations that differ between the two
    // branch on this.
    bool pad() const { return GetParam(); }

    // Builds from the bottom up, and the order matters: the harness before the gateway, the demo
    // service before the login, the unlocked key store before the key-value store on top of it,
    // and the context last, since it takes the transport, the manager and the user services.
    void SetUp() override {
        harness_ = std::make_unique<ScreenHarness>(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        harness_->checkLabelLayout();
        GatewayScenario::SetUp();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        // Both caches are emptied before anything is sent, so that a page left by an earlier test
        // cannot stand in for a reply of this one.
        factory_->deleteAllCache();
        factory_->clearAllMemoryCache();
        // Page requests travel over the same transport as the login, and so reach the gateway on
        // which the demo service is installed.
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        services_ = SalesStatsServices::install(*gateway_, {kUser});
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
        // Written afresh for each test, which also undoes the other firm number that the privilege
        // test leaves behind. They must be in place before an app is made, as the app is enabled
        // for firm 9001 but not for firm 7.
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("userKey", platform::Value(kUser));
        defaults.set("uuidKey", platform::Value(kOwner));
        defaults.set("firmIdKey", platform::Value(9001));
        keyStore_ = Tarvo::Key::Store::create(kOwner);
        // A fatal failure here ends the set-up early, but googletest still calls `TearDown`, which
        // therefore has to cope with members that were not filled.
        ASSERT_TRUE(keyStore_->unlock());
        keyValueStore_ = F2KeyValueStore::create(keyStore_);
        userServices_ = std::make_shared<KXAUserServiceRegistry>();
        userServices_->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", keyValueStore_, {}));
        context_ = F2UserContext::create({.transport = transport_, .tarvoManager = manager_, .userServices = userServices_},
                                         {.appClasses = F2AppClassRegistry::create()});
        context_->startServices();
    }
    // Takes things down from the top: the open alerts, then the screens and the app, then the
    // context and the stores beneath it. The stores are released before their data is wiped, and
    // the harness goes last because it was there first.
    void TearDown() override {
        platform::ui::AlertView::cancelAll();
        stack_.reset();
        app_.reset();
        context_.reset();
        userServices_.reset();
        keyValueStore_.reset();
        keyStore_.reset();
        F2KeyValueStore::wipeData();
        // Null when the set-up failed before the transport was made.
        if (transport_) transport_->stop();
        // Leaves a factory built on nothing in place, so this test's transport is not reachable
        // through the factory once the test is over.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        GatewayScenario::TearDown();
        harness_.reset();
    }

    // `setup` starts the privilege check, so the app comes back before the answer is in. Callers
    // wait for `isSetUpForPriv` before they use it, and the app is registered with the context
    // before it is set up.
    std::shared_ptr<F2ZI21App> makeApp() {
        auto app = F2ZI21App::initWithUserContext(context_);
        context_->appRegistry()->registerApp(app);
        app->setup();
        return app;
    }
    // The app, granted, with its areas screen shown and answered.
    std::shared_ptr<F2ZI21AreasViewController> openAreas() {
        // The checks are `EXPECT` because googletest's `ASSERT` macros cannot be used in a
        // function that returns a value. When the top screen is not the areas screen the result is
        // null, and each caller asserts on it.
        app_ = makeApp();
        EXPECT_TRUE(harness_->runUntil([&] { return app_->isSetUpForPriv(); }));
        stack_ = app_->appStack();
        harness_->show(stack_);
        stack_->performSegue(app_->launchSegue(), false);
        harness_->pump();
        auto areas = std::dynamic_pointer_cast<F2ZI21AreasViewController>(stack_->topViewControllerForContext(1));
        EXPECT_TRUE(areas);
        if (areas) {
            EXPECT_TRUE(answered(*areas));
        }
        return areas;
    }
    // The reply to the request last sent is shown (the stepper no longer says "Loading").
    bool answered(F2ZI21ViewController& screen) {
        // Both conditions are needed. A screen keeps its old table while the next request is out,
        // so a table alone proves nothing; the label, such as "Loading Feb 01 2019", is what tells
        // that the reply is still to come.
        return harness_->runUntil([&] {
            const auto label = screen.periodLabel();
            return screen.tableData() && label && label->text().rfind("Loading", 0) != 0;
        });
    }
    std::string periodText(F2ZI21ViewController& screen) { return screen.periodLabel() ? screen.periodLabel()->text() : ""; }
    // The stepper's arrows and the orders' navigator, under a finger.
    void stepLeft(F2ZI21ViewController& screen) { harness_->tap(std::static_pointer_cast<platform::ui::View>(screen.stepper()->leftButton())); }
    void stepRight(F2ZI21ViewController& screen) { harness_->tap(std::static_pointer_cast<platform::ui::View>(screen.stepper()->rightButton())); }
    // The assertion leaves just this helper, so a test goes on after a missing navigator and fails
    // at its next check.
    void pageDown(F2ZI21ViewController& screen) {
        const auto navigator = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(screen.navigator());
        ASSERT_TRUE(navigator);
        harness_->tap(std::static_pointer_cast<platform::ui::View>(navigator->downButton()));
    }
    // Taps the data row whose `key` is `value`: a finger on the row's first cell.
    bool tapRow(F2ZI21ViewController& screen, const std::string& key, const std::string& value) {
        // Takes the first row with that value and passes over rows that lack the key. True means a
        // finger touched the cell, not that a screen opened; false means no such row or no visible
        // cell.
        const auto& rows = screen.tableData()->regionData;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto it = rows[i]->dataPairs.find(key);
            if (it == rows[i]->dataPairs.end() || it->second != value) continue;
            auto& grid = *screen.gridView();
            grid.reloadData();
            // Grid row 0 is the header, so data row `i` sits at grid row `i + 1`: the first area
            // is grid row 1.
            const auto path = IndexPathF2GridView::indexPathWithGridSection(0, i + 1, 0);
            harness_->pump();
            auto cell = grid.visibleCellAtIndexPath(path);
            EXPECT_TRUE(cell) << value;
            if (!cell) return false;
            // Scrolled up to it first, as a person would on a short screen.
            grid.scrollRectToVisible(cell->frame(), false);
            harness_->pump();
            // Looked up again, since after the scroll the grid may show the row with another cell
            // than the one found before.
            cell = grid.visibleCellAtIndexPath(path);
            EXPECT_TRUE(cell) << value;
            if (!cell) return false;
            harness_->tap(std::static_pointer_cast<platform::ui::View>(cell));
            harness_->pump();
            return true;
        }
        // Reached when no row carries the value, so a misspelt key fails the caller's assertion
        // instead of passing silently.
        return false;
    }
    template <class Screen>
    std::shared_ptr<Screen> top() {
        // Null when the top screen is of another kind. Asked for the base `F2ZI21ViewController`
        // it accepts any of the three levels, which is how tests check that a tap opened nothing.
        return std::dynamic_pointer_cast<Screen>(stack_->topViewControllerForContext(1));
    }
    void picture(const std::string& name) {
        harness_->pump();
        // The suffix keeps the phone and pad runs of one test from writing to the same picture.
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    // Made first and released last, as the screens live in it.
    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<SalesStatsServices> services_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::shared_ptr<KXAUserServiceRegistry> userServices_;
    std::shared_ptr<F2UserContext> context_;
    // Filled by `openAreas` and by the test that opens the app by command; the privilege test
    // keeps its apps in locals and leaves this empty.
    std::shared_ptr<F2ZI21App> app_;
    // The stack that `top` looks at, so it must be set before `top` is called.
    std::shared_ptr<F2AppStackController> stack_;
};

// Areas → teams → orders: the grid's header, data and totals rows, the drill rules by
// orientation, the orders' paging and the order alert.
TEST_P(SalesScreensTest, AreasTeamsAndOrders) {
    auto areas = openAreas();
    ASSERT_TRUE(areas);
    EXPECT_EQ(areas->title(), "ZI21");
    const auto& table = *areas->tableData();
    ASSERT_EQ(table.regionData.size(), 4u);
    EXPECT_TRUE(table.summary);
    // Four areas between a header row and a totals row.
    EXPECT_EQ(areas->numberOfRowsForGridView(*areas->gridView(), 0), 6u);
    EXPECT_EQ(table.columns.size(), 7u) << "summary columns of a month, with the net percentage";
    EXPECT_EQ(F2ZI21ViewController::textForCell(table, 0, 1, true), "Nw/Ad");
    // Row 5 is the last of the six: header 0, areas 1 to 4, totals 5.
    EXPECT_EQ(F2ZI21ViewController::textForCell(table, 5, 0, true), "TOTAL");
    EXPECT_EQ(periodText(*areas), "Mar 01 2019 to Mar 31 2019");
    EXPECT_EQ(areas->netTotalLabel()->text(), "Total: " + table.totalsData->dataPairs.at("NetCount"));
    // The total's text keeps a margin off both edges of the screen.
    const auto totalInk = areas->netTotalLabel()->convertRect(areas->netTotalLabel()->textInkRect(), areas->view().get());
    EXPECT_GE(totalInk.minX(), 8);
    EXPECT_LE(totalInk.maxX(), areas->view()->bounds().width() - 8);
    // The screen opens on the current period, and there is no step into the future.
    EXPECT_FALSE(areas->isRightStepEnabled());
    // A column is 1.275 times its widest cell, at most 150 points; a row 1.2 times a cell.
    auto& areasGrid = *areas->gridView();
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        double widest = 0;
        // Counts the header and the totals row too, since either can be the widest: four areas
        // give rows 0 to 5. A widest cell of 100 points makes a column of 127.5.
        for (std::size_t row = 0; row < table.regionData.size() + 2; ++row)
            widest = std::max(widest, areas->cellForRow(areasGrid, row, column, 0)->frame().width());
        EXPECT_DOUBLE_EQ(areas->widthForColumn(areasGrid, column), std::min(150.0, 1.275 * widest)) << table.columns[column];
    }
    // One row of each kind: the header, the first area and the totals.
    for (const std::size_t row : {std::size_t{0}, std::size_t{1}, table.regionData.size() + 1})
        EXPECT_DOUBLE_EQ(areas->heightForRow(areasGrid, row, 0), 1.2 * areas->cellForRow(areasGrid, row, 0, 0)->frame().height()) << row;
    picture("zi21-areas-portrait");

    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    // Turning the screen asks for the detail table. Waiting for `summary` to change makes sure the
    // checks below see that table and not the portrait one still on show.
    ASSERT_TRUE(harness_->runUntil([&] { return areas->tableData() && !areas->tableData()->summary; }));
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(areas->tableData()->columns.size(), 12u) << "detail columns of a month";
    EXPECT_EQ(areas->columnTitle("NewCancelCount"), "Can New");
    // Turning the device takes the bars away on the phone alone; the pad keeps its bars and its
    // segmented control.
    EXPECT_EQ(areas->stackItem()->hidesNavigationBar(), !pad());
    EXPECT_EQ(areas->stackItem()->hidesToolbar(), !pad());
    EXPECT_EQ(areas->segmentedControl()->isHidden(), !pad());
    // With the bars gone the phone's content starts below the status bar.
    EXPECT_EQ(areas->stepper()->frame().minY(), pad() ? 45 : 20);
    picture("zi21-areas-landscape");
    if (!pad()) {
        // On its side the phone's areas open nothing.
        ASSERT_TRUE(tapRow(*areas, "GlobalRegionCode", "AMER"));
        EXPECT_EQ(top<F2ZI21ViewController>(), areas);
    }
    harness_->rotate(platform::DeviceOrientation::Portrait);
    // The way back is a request as well: the summary columns return with a new table.
    ASSERT_TRUE(harness_->runUntil([&] { return areas->tableData() && areas->tableData()->summary; }));
    ASSERT_TRUE(answered(*areas));
    EXPECT_FALSE(areas->stackItem()->hidesNavigationBar());
    EXPECT_EQ(areas->stepper()->frame().minY(), 45);

    ASSERT_TRUE(tapRow(*areas, "GlobalRegionCode", "AMER"));
    auto teams = top<F2ZI21TeamsViewController>();
    ASSERT_TRUE(teams);
    EXPECT_EQ(teams->title(), "ZI21 (AMER)");
    ASSERT_TRUE(answered(*teams));
    EXPECT_EQ(teams->tableData()->regionData.size(), 4u);
    EXPECT_EQ(teams->columnTitle("SalesTeam"), "Tm");
    picture("zi21-teams-portrait");
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(answered(*teams));
    picture("zi21-teams-landscape");
    harness_->rotate(platform::DeviceOrientation::Portrait);
    ASSERT_TRUE(answered(*teams));

    ASSERT_TRUE(tapRow(*teams, "SalesTeam", "NY-1"));
    auto orders = top<F2ZI21TeamViewController>();
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->title(), "AMER (NY-1)");
    ASSERT_TRUE(answered(*orders));
    EXPECT_EQ(orders->tableData()->regionData.size(), 20u);
    // The page note follows the total in the same label. The demo's 45 orders at 20 to a page make
    // three pages.
    EXPECT_NE(orders->netTotalLabel()->text().find(" - (Page 1/3)"), std::string::npos) << orders->netTotalLabel()->text();
    // On page 1 there is nothing above, so of the two arrows just the lower one works.
    EXPECT_FALSE(orders->isUpEnabled());
    EXPECT_TRUE(orders->isDownEnabled());
    picture("zi21-orders-portrait");
    pageDown(*orders);
    ASSERT_TRUE(answered(*orders));
    pageDown(*orders);
    // The page number is waited for explicitly, so that the 5 rows below are those of page 3 and
    // not the 20 of page 2.
    ASSERT_TRUE(harness_->runUntil([&] { return orders->tableData()->pageNumber == 3; }));
    ASSERT_TRUE(answered(*orders));
    EXPECT_EQ(orders->tableData()->regionData.size(), 5u);
    EXPECT_TRUE(orders->isUpEnabled());
    EXPECT_FALSE(orders->isDownEnabled());
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(answered(*orders));
    picture("zi21-orders-landscape");
    harness_->rotate(platform::DeviceOrientation::Portrait);
    ASSERT_TRUE(answered(*orders));

    // An order opens its alert: customer, an empty line, number, city.
    const auto& first = orders->tableData()->regionData[0]->dataPairs;
    // `first` refers into the table on show, so it is used up before the period changes and
    // another table takes its place.
    ASSERT_TRUE(tapRow(*orders, "OrderNumber", first.at("OrderNumber")));
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), first.at("CustomerName") + "\n\nOrder #: " + first.at("OrderNumber") + "\nCity : New York");
    // Closes the alert, so that the screen is free for the steps that follow.
    harness_->tapAlertButton("OK");

    // A change of period goes back to page 1 of the current period.
    orders->selectPeriodSegment(0);
    EXPECT_EQ(orders->page(), 1);
    ASSERT_TRUE(answered(*orders));
    EXPECT_EQ(periodText(*orders), "Mar 09 2019 to Mar 15 2019");
    // Chosen on the orders screen but read through the areas screen's store: the levels share one
    // stored period.
    EXPECT_EQ(areas->settingsStore()->enumerationForSettingKey("Period"), platform::Value("WEEK"));
}

// Steps back and forth through the periods: only the reply to the last request shows, the right
// step only before now, and the return to now asks for the current period again.
TEST_P(SalesScreensTest, PeriodStepsAndSupersededReplies) {
    auto areas = openAreas();
    ASSERT_TRUE(areas);
    stepLeft(*areas);
    EXPECT_TRUE(areas->isRightStepEnabled());
    // The label names the new period's first day as soon as the step is made; the last day is
    // added with the reply.
    EXPECT_EQ(periodText(*areas), "Loading Feb 01 2019");
    // Kept from the first step, before the second step replaces it as the outstanding request.
    const auto superseded = areas->outstandingRequest();
    stepLeft(*areas);
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Jan 01 2019 to Jan 31 2019");
    // A late reply to the first step changes nothing.
    const auto before = areas->tableData();
    // A response is matched to the screen by the request it carries. This one carries the replaced
    // request, so its empty table must not reach the grid.
    F2TransactionResponse::Fields late;
    late.request = superseded;
    areas->response(F2TransactionResponse::create(late), std::make_shared<F2ZI21TableData>());
    // Compares the pointers: the very same table must still be shown, not merely an equal one.
    EXPECT_EQ(areas->tableData(), before);
    EXPECT_EQ(areas->dateOffset(), -2);

    // Two steps left made the offset -2, so two steps right bring it to 0; the third finds the
    // arrow out of use.
    stepRight(*areas);
    stepRight(*areas);
    EXPECT_EQ(areas->dateOffset(), 0);
    stepRight(*areas);
    EXPECT_EQ(areas->dateOffset(), 0) << "no step past now";
    // Leaves the present once more, so that the return button has something to undo.
    stepLeft(*areas);
    areas->returnToNowButtonPressed();
    EXPECT_EQ(areas->dateOffset(), 0);
    EXPECT_FALSE(areas->isRightStepEnabled());
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Mar 01 2019 to Mar 31 2019");

    areas->selectPeriodSegment(0);
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Mar 09 2019 to Mar 15 2019");
    // One fewer than the seven columns of a month.
    EXPECT_EQ(areas->tableData()->columns.size(), 6u) << "weeks have no net percentage";

    // A page without totals says "NA" and leaves the totals row blank.
    auto bare = std::make_shared<F2ZI21TableData>(*areas->tableData());
    // Clears the totals on a copy; the table that the screen holds keeps its own.
    bare->totalsData.reset();
    F2TransactionResponse::Fields current;
    // The request stays the screen's current one after its reply has come, so a second response
    // that carries it is accepted.
    current.request = areas->outstandingRequest();
    areas->response(F2TransactionResponse::create(current), bare);
    EXPECT_EQ(areas->netTotalLabel()->text(), "Total: NA");
    EXPECT_EQ(F2ZI21ViewController::textForCell(*bare, bare->regionData.size() + 1, 1, true), "");
    auto& grid = *areas->gridView();
    // `textForCell` gives an empty text for the missing total, while the cell itself holds a
    // single space.
    EXPECT_EQ(areas->cellForRow(grid, bare->regionData.size() + 1, 1, 0)->text(), " ");
    EXPECT_EQ(areas->periodLabel()->text(), periodText(*areas));
    // The made-up page must not leave the screen stuck: the next step still asks, and shows, the
    // week before.
    stepLeft(*areas);
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Mar 02 2019 to Mar 08 2019");
}

// A page the service fails shows "Error" and keeps what the screen showed.
TEST_P(SalesScreensTest, FailuresShowTheErrorAndKeepTheData) {
    auto areas = openAreas();
    ASSERT_TRUE(areas);
    // Held as a pointer, so the check after each failure is that the screen kept this very table.
    const auto shown = areas->tableData();
    struct Case {
        SalesStatsServices::Script script;
        const char* message;
    };
    // An error code inside a readable reply falls back to the default text, whereas a refusal
    // brings the service's own message.
    for (const Case& c : {Case{SalesStatsServices::Script::ErrorCode, "Unable to fetch ZI21 data."},
                          Case{SalesStatsServices::Script::Refusal, "Not permitted"}}) {
        services_->setScript(c.script);
        // Each pass steps one period further back, so each sends a new request that meets the
        // script just set.
        stepLeft(*areas);
        // Waits for the alert and not with `answered`, as a failed page brings no table.
        ASSERT_TRUE(harness_->runUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); })) << c.message;
        const auto alert = platform::ui::AlertView::visibleAlerts().front();
        EXPECT_EQ(alert->title(), "Error");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(areas->tableData(), shown);
        // Dismissed so that `front()` in the next pass finds the new alert and not this one.
        harness_->tapAlertButton("OK");
    }
}

// The privilege: the first grant sets the app up and registers "ZI21" (any case) once; a stored
// grant shows the app at once; a refusal or another firm has nothing.
TEST_P(SalesScreensTest, ThePrivilegeGatesTheApp) {
    // Gives the segue for "zi21", or null while no parser knows the command. The command is typed
    // in small letters on purpose, as the app is called "ZI21".
    const auto parsersFor = [&] {
        const auto command = context_->commandSystem()->commandWithString("zi21");
        return context_->commandSystem()->segueForCommand(command);
    };
    services_->setPrivilegeScript(SalesStatsServices::PrivilegeScript::Refuse);
    auto refused = makeApp();
    // The count alone says that the request was sent; the time of the last check says that the
    // checker has also taken note of the outcome. Without both, the checks below could pass merely
    // because no answer had come yet.
    ASSERT_TRUE(harness_->runUntil([&] { return services_->privilegeRequests() == 1 && refused->checker()->lastCheck().secondsSince1970 > 0; }));
    harness_->pump();
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_FALSE(refused->isSetUpForPriv());
    EXPECT_FALSE(parsersFor());

    services_->setPrivilegeScript(SalesStatsServices::PrivilegeScript::Normal);
    // The same app asks again, which shows that a refusal is not final: a later grant still sets
    // it up.
    refused->checker()->startCheckImmediately(true);
    ASSERT_TRUE(harness_->runUntil([&] { return refused->isSetUpForPriv(); }));
    // Counted after the grant, so it includes the app's own parser and gives the figure that must
    // not grow.
    const auto parsers = context_->commandSystem()->parsers().size();
    EXPECT_TRUE(refused->isEnabled());
    EXPECT_TRUE(refused->settingsItem() && refused->settingsItem()->enabled());
    const auto segue = parsersFor();
    ASSERT_TRUE(segue);
    EXPECT_EQ(segue->defaultApp(), "ZI21");
    // A later grant does not register a second parser.
    refused->checker()->success();
    EXPECT_EQ(context_->commandSystem()->parsers().size(), parsers);

    // The stored grant: a new app (the next login) is enabled before any reply arrives.
    services_->setPrivilegeScript(SalesStatsServices::PrivilegeScript::Silent);
    auto next = F2ZI21App::initWithUserContext(context_);
    // Checked before `setup`, when this app has not yet asked anything.
    EXPECT_TRUE(next->isEnabled());
    next->setup();
    EXPECT_TRUE(next->isSetUpForPriv());

    // The firm is changed before the new context is made. That context shares the user services of
    // the first, so it is the firm that keeps the app out here.
    platform::UserDefaults::standard().set("firmIdKey", platform::Value(7));
    auto otherContext = F2UserContext::create({.transport = transport_, .tarvoManager = manager_, .userServices = userServices_},
                                              {.appClasses = F2AppClassRegistry::create()});
    EXPECT_FALSE(F2ZI21App::shouldRegister(*otherContext));
    EXPECT_FALSE(F2ZI21App::initWithUserContext(otherContext)->isEnabled());
}

// A screen opened from a past period shows that period: areas stepped back to February open
// February's teams, and those teams February's orders, each a step away from now.
TEST_P(SalesScreensTest, DrillingDownKeepsThePeriod) {
    auto areas = openAreas();
    ASSERT_TRUE(areas);
    // One step back from March, so every later screen has to start at an offset of -1 and not at
    // the present.
    stepLeft(*areas);
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Feb 01 2019 to Feb 28 2019");
    ASSERT_TRUE(tapRow(*areas, "GlobalRegionCode", "AMER"));
    auto teams = top<F2ZI21TeamsViewController>();
    ASSERT_TRUE(teams);
    ASSERT_TRUE(answered(*teams));
    EXPECT_EQ(periodText(*teams), "Feb 01 2019 to Feb 28 2019");
    // The offset is handed over together with the dates; with the dates alone, the step to the
    // right would not lead back to March.
    EXPECT_EQ(teams->dateOffset(), -1);
    EXPECT_TRUE(teams->stepper()->rightButtonEnabled());
    ASSERT_TRUE(tapRow(*teams, "SalesTeam", "NY-1"));
    auto orders = top<F2ZI21TeamViewController>();
    ASSERT_TRUE(orders);
    ASSERT_TRUE(answered(*orders));
    EXPECT_EQ(periodText(*orders), "Feb 01 2019 to Feb 28 2019");
    // The period comes along, but the orders start at their own first page.
    EXPECT_EQ(orders->page(), 1);
    // One step from February is the present, so the orders move by themselves and need no return
    // to the areas.
    stepRight(*orders);
    ASSERT_TRUE(answered(*orders));
    EXPECT_EQ(periodText(*orders), "Mar 01 2019 to Mar 31 2019");
}

// An orders page whose reply says it has no pages names no page.
TEST_P(SalesScreensTest, AnOrdersPageOfNoPagesNamesNone) {
    auto areas = openAreas();
    ASSERT_TRUE(areas);
    ASSERT_TRUE(tapRow(*areas, "GlobalRegionCode", "AMER"));
    auto teams = top<F2ZI21TeamsViewController>();
    ASSERT_TRUE(teams && answered(*teams));
    // Set after the teams have answered, so the script meets the orders request and not the pages
    // before it.
    services_->setScript(SalesStatsServices::Script::NoPages);
    ASSERT_TRUE(tapRow(*teams, "SalesTeam", "NY-1"));
    auto orders = top<F2ZI21TeamViewController>();
    ASSERT_TRUE(orders && answered(*orders));
    // The zero is kept as the service sent it, and it is this value that leaves the page note out
    // of the label.
    EXPECT_EQ(orders->tableData()->totalPages, 0);
    EXPECT_EQ(orders->netTotalLabel()->text().find("Page"), std::string::npos) << orders->netTotalLabel()->text();
    EXPECT_FALSE(orders->isDownEnabled());
}

// Each level asks its own page of the service: areas (function 4) and teams (5) a first page of
// 1000 rows, orders (2) pages of 20 for one team; a row without what its level needs opens nothing.
TEST_P(SalesScreensTest, EachLevelAsksItsPage) {
    // Finds the first request sent that begins with the given text, or an empty string. The bodies
    // pile up in the order sent, so with several alike it is the earliest that counts.
    const auto sent = [&](const std::string& start) {
        for (const auto& body : services_->requests())
            if (body.rfind(start, 0) == 0) return body;
        return std::string();
    };
    auto areas = openAreas();
    ASSERT_TRUE(areas);
    // The date is the first day of the month, although the device's clock says 14 March.
    const auto areasBody = sent("4|PageInfo/PageNum|1|1|PageInfo/PageLines|4|1000|TransactionDate|10|2019-03-01|DateType|5|MONTH|");
    ASSERT_FALSE(areasBody.empty()) << ::testing::PrintToString(services_->requests());
    // The bare prefix also rules out "GlobalRegionIds": the areas page is not narrowed to any
    // area.
    EXPECT_EQ(areasBody.find("GlobalRegion"), std::string::npos);
    EXPECT_NE(areasBody.find("|SortType|11|NET_PERCENT"), std::string::npos);
    ASSERT_TRUE(tapRow(*areas, "GlobalRegionCode", "AMER"));
    auto teams = top<F2ZI21TeamsViewController>();
    ASSERT_TRUE(teams && answered(*teams));
    const auto region = sent("5|PageInfo/PageNum|1|1|PageInfo/PageLines|4|1000|");
    ASSERT_FALSE(region.empty());
    // The area goes out by its id, "1", and not by the code "AMER" that was tapped. For this
    // reason a row without the id cannot open its teams.
    EXPECT_NE(region.find("|GlobalRegionIds|1|1|SortType|11|NET_PERCENT"), std::string::npos) << region;
    ASSERT_TRUE(tapRow(*teams, "SalesTeam", "NY-1"));
    auto orders = top<F2ZI21TeamViewController>();
    ASSERT_TRUE(orders && answered(*orders));
    const auto team = sent("2|PageInfo/PageNum|1|1|PageInfo/PageLines|2|20|");
    ASSERT_FALSE(team.empty());
    // The same id travels under another key at this level, "GlobalRegion" in place of
    // "GlobalRegionIds", followed by the team.
    EXPECT_NE(team.find("|GlobalRegion|1|1|SalesTeam|4|NY-1"), std::string::npos) << team;
    // Areas and teams are sorted by net percentage; the orders ask for no sorting.
    EXPECT_EQ(team.find("SortType"), std::string::npos);

    // Rows without their keys: an area without its id, a team without its code.
    const auto replyWith = [&](F2ZI21ViewController& screen, std::map<std::string, std::string> pairs) {
        auto table = std::make_shared<F2ZI21TableData>(*screen.tableData());
        table->regionData = {std::make_shared<F2ZI21RegionData>()};
        table->regionData[0]->dataPairs = std::move(pairs);
        F2TransactionResponse::Fields fields;
        fields.request = screen.outstandingRequest();
        screen.response(F2TransactionResponse::create(fields), table);
        harness_->pump();
    };
    stack_->popViewControllerAnimated(false, F2AppStackContextDetail);
    harness_->pump();
    ASSERT_EQ(top<F2ZI21ViewController>(), teams);
    ASSERT_TRUE(answered(*teams));  // coming back asks again: that reply first
    // The row keeps its area code so that `tapRow` can find it, but has no "SalesTeam" for the
    // orders to ask for.
    replyWith(*teams, {{"GlobalRegionCode", "AMER"}, {"NetCount", "3"}});
    ASSERT_TRUE(tapRow(*teams, "GlobalRegionCode", "AMER"));
    // The tap did reach the row, as asserted above, so the unchanged screen shows that the row
    // itself opens nothing.
    EXPECT_EQ(top<F2ZI21ViewController>(), teams) << "no sales team, no orders";
    stack_->popViewControllerAnimated(false, F2AppStackContextDetail);
    harness_->pump();
    ASSERT_EQ(top<F2ZI21ViewController>(), areas);
    ASSERT_TRUE(answered(*areas));
    // Has the area's code but no "GlobalRegionId", the value the teams page is asked with.
    replyWith(*areas, {{"GlobalRegionCode", "AMER"}, {"NetCount", "3"}});
    ASSERT_TRUE(tapRow(*areas, "GlobalRegionCode", "AMER"));
    EXPECT_EQ(top<F2ZI21ViewController>(), areas) << "no area id, no teams";
}

// "zi21" typed in small letters opens the areas; opening the app again keeps what its stack shows.
TEST_P(SalesScreensTest, OpeningAgainKeepsTheScreens) {
    app_ = makeApp();
    ASSERT_TRUE(harness_->runUntil([&] { return app_->isSetUpForPriv(); }));
    stack_ = app_->appStack();
    harness_->show(stack_);
    // Goes the way of a typed command, from text to segue to stack, where `openAreas` uses the
    // app's launch segue.
    const auto open = [&] {
        const auto segue = context_->commandSystem()->segueForCommand(context_->commandSystem()->commandWithString("zi21"));
        ASSERT_TRUE(segue);
        stack_->performSegue(segue, false);
        harness_->pump();
    };
    open();
    auto areas = top<F2ZI21AreasViewController>();
    ASSERT_TRUE(areas && answered(*areas));
    ASSERT_TRUE(tapRow(*areas, "GlobalRegionCode", "AMER"));
    auto teams = top<F2ZI21TeamsViewController>();
    ASSERT_TRUE(teams);
    // The second opening finds teams above areas. A stack that started afresh would show the areas
    // screen again.
    open();
    EXPECT_EQ(top<F2ZI21ViewController>(), teams);
}

// On the last days of a month a step back in months reaches the month before, never the same
// month again: from 31 March, February (28 days), then January.
class SalesScreensMonthEndTest : public SalesScreensTest {
protected:
    // Replaces the fixture's clock; everything else of the set-up stays the same.
    platform::Date deviceClockStart() const override { return platform::Date{1554033600}; }  // 2019-03-31 12:00 UTC
};

TEST_P(SalesScreensMonthEndTest, MonthStepsFromTheLastDayReachEachMonth) {
    auto areas = openAreas();
    ASSERT_TRUE(areas);
    EXPECT_EQ(periodText(*areas), "Mar 01 2019 to Mar 31 2019");
    // Taking one month off 31 March would give 31 February, which rolls over to 3 March, and the
    // label would read March again. The step has to count from the start of the month.
    stepLeft(*areas);
    EXPECT_EQ(periodText(*areas), "Loading Feb 01 2019");
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Feb 01 2019 to Feb 28 2019");
    stepLeft(*areas);
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Jan 01 2019 to Jan 31 2019");
    // Weeks step by seven days: the week before that of Sunday 31 March began on 23 March.
    areas->selectPeriodSegment(0);
    // Two steps back in months do not carry over: a change of period returns to the present, here
    // the week that began on Saturday 30 March and runs into April.
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Mar 30 2019 to Apr 05 2019");
    stepLeft(*areas);
    ASSERT_TRUE(answered(*areas));
    EXPECT_EQ(periodText(*areas), "Mar 23 2019 to Mar 29 2019");
}

// Runs the test once for each idiom and names the runs "Phone" and "Pad", the parameter's false
// and true.
INSTANTIATE_TEST_SUITE_P(Idioms, SalesScreensMonthEndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

// A column is 1.275 times its widest cell and at most 150 points wide: a cell wider than about
// 117.6 points gives 150.
TEST(SalesColumnsTest, WidthsAndTitles) {
    // The widths come from measured text, so the harness stands before any cell is measured.
    ScreenHarness harness;
    F2ZI21TableData table;
    table.summary = true;
    // One column for each outcome: a short code, a text that reaches the limit, and a number that
    // stays well below it.
    table.columns = {"GlobalRegionCode", "CustomerName", "NetCount"};
    auto row = std::make_shared<F2ZI21RegionData>();
    row->dataPairs = {{"GlobalRegionCode", "X"}, {"CustomerName", "A customer name far too long for any column"}, {"NetCount", "7"}};
    table.regionData.push_back(row);
    // Works from the table alone, so no screen has to be opened to check the rule.
    const auto widths = F2ZI21ViewController::columnWidths(table);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[1], F2ZI21ViewController::kMaxColumnWidth);
    EXPECT_LT(widths[2], F2ZI21ViewController::kMaxColumnWidth);
    // A cell is its text plus 10 points, and the factor applies to both: even an empty text would
    // give 12.75, so any text must exceed that.
    EXPECT_GT(widths[2], 10 * F2ZI21ViewController::kColumnWidthFactor) << "the text and its 10 points";
    EXPECT_EQ(F2ZI21ViewController::textForCell(table, 0, 1, true), "Customer Name");
    // With a single data row the totals are row 2. The word "TOTAL" appears although this table
    // has no totals data.
    EXPECT_EQ(F2ZI21ViewController::textForCell(table, 2, 0, true), "TOTAL");
    EXPECT_TRUE(F2ZI21ViewController::isLeftAligned("CustomerName"));
    EXPECT_FALSE(F2ZI21ViewController::isLeftAligned("NetPercent"));
    // 1370649600 seconds are exactly 15864 days, midnight UTC on 8 June 2013; read in a zone west
    // of Greenwich it would be the 7th.
    EXPECT_EQ(F2ZI21ViewController::formatUtcDay(platform::Date{1370649600}), "Jun 08 2013");
    // Parts that are missing leave nothing behind: without a customer there is no empty line above
    // the number, and without a city no line below it.
    EXPECT_EQ(F2ZI21TeamViewController::orderMessage({{"OrderNumber", "41"}}), "Order #: 41");
    EXPECT_EQ(F2ZI21TeamViewController::orderMessage({{"OrderNumber", "41"}, {"CustomerName", "Acme"}, {"City", "Oslo"}}),
              "Acme\n\nOrder #: 41\nCity : Oslo");
}

// Each screen test runs twice, first as a phone and then as a pad, and the run's name ends in the
// idiom.
INSTANTIATE_TEST_SUITE_P(Idioms, SalesScreensTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
