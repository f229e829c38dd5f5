/*
 * Runs the monitors screens of a logged-in user against in-process demo services, once with a
 * phone harness and once with a pad harness. The fixture builds the services, the user context and
 * the app's navigation stack. A test then performs a segue, shows the stack, waits for the list's
 * answer and looks at the screen that opened. The steps depend on that order, because the list
 * loads when it is told that it appears, and the pad picks its monitor after the answers are in.
 * Demo monitors are added per test, so a test that leaves them out starts with an empty list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/markets/ui/Monitors/F2MonitorsApp.h"
#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/markets/ui/Monitors/F2MonitorsViewController.h"
#include "src/markets/ui/MonSv/F2WCDSViewController.h"
#include "src/markets/ui/WCDS/F2WCDSApp.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/LastViewed/F2LastViewedMonitor.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/gateway/PrambleServices.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/markets/CoverageServices.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/markets/ui/Monitors/F2MonitorsAddSecuritiesController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

namespace ui = platform::ui;

// A coverage core that answers when told to.
class AppCoverage final : public F2IBCMCorePresence {
public:
    // Read by hasCoverageMonitor() at any moment, so false stands both for "no coverage" and for
    // "not answered yet". A screen can tell the two apart just by the delegate call that answer()
    // makes.
    bool has = false;
    // Counts the requests and answers none of them, which lets a test hold the screen in its
    // waiting state for as long as it wants.
    int refreshes = 0;
    std::weak_ptr<F2IBCMCorePresenceDelegate> delegate;
    bool hasCoverageMonitor() const override { return has; }
    void refreshPresenceStatus() override { ++refreshes; }
    void setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate> d) override { delegate = std::move(d); }
    // The flag is set before the delegate is called, because the delegate gets no argument and has
    // to read hasCoverageMonitor() back. The call is made synchronously, so a test can check the
    // opened screen on the next line. If the delegate is gone, just the flag changes.
    void answer(bool coverage) {
        has = coverage;
        if (auto d = delegate.lock()) d->didGetPresenceStatusForCoverageMonitor();
    }
};

// The Monitors app of a logged-in user against the demo view service, on the phone or the pad.
class MonitorsAppScenario : public dataservices_test::TransactionLayerScenario, public ::testing::WithParamInterface<bool> {
protected:
    // Key of this user's stored records. The manager, the wipe in TearDown and the database opened
    // directly in the sort options test must all use the same value, or they would work on
    // different records.
    static constexpr std::int64_t kOwner = 1441;
    bool pad() const { return GetParam(); }

    // The base SetUp has to run before the installs, which use its gateway_, and login() needs the
    // services in place. If the login fails, the assertion ends SetUp, the test body is skipped
    // and TearDown still runs, with the context, app and stack empty.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad() ? testing_support::ScreenHarness::Options::pad()
                                                                          : testing_support::ScreenHarness::Options::phone());
        TransactionLayerScenario::SetUp();
        views_ = testgateway::ViewServices::install(*gateway_);
        lists_ = testgateway::PrambleServices::install(*gateway_);
        // Links the two demo services: a monitor built on a security list shows what the list
        // service holds. This is how securities added to "LP:815" later turn up as rows of its
        // monitor.
        views_->setSecurityLists(lists_);
        // The list asks the coverage service whether this user covers companies (none).
        coverage_ = testgateway::CoverageServices::install(*gateway_);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        context_ = F2UserContext::create(std::move(members));
        app_ = std::make_shared<F2MonitorsApp>(context_);
        // setup() comes before the stack is fetched, and the fixture keeps that one stack for the
        // whole test, so perform(), list() and detail() look at the same screens.
        app_->setup();
        stack_ = app_->appStack();
    }
    // Takes things down roughly in the reverse of SetUp: the window first, then the stack, app and
    // context that fill it, and the harness last. Open alerts are dismissed first so that none is
    // left for the next test.
    void TearDown() override {
        for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        window_.reset();
        stack_.reset();
        app_.reset();
        context_.reset();
        // Tests share kOwner, so records such as stored sort options could show up in the next
        // test without this wipe. It is done before the manager, which databases are created with,
        // is released.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }

    // Does what the shell does with a segue: gives it a stack and a context, then runs the
    // function that perform() returns. Without animation the new screen can be looked up right
    // after the call. A failed assertion here leaves this helper but not the calling test, which
    // is why several callers assert list() next.
    void perform(const std::shared_ptr<F2Segue>& segue) {
        ASSERT_TRUE(segue);
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
    }
    // The list is the root of context 0 on both devices. The result is null while another kind of
    // screen, or none, stands there.
    std::shared_ptr<F2MonitorsListViewController> list() const {
        return std::dynamic_pointer_cast<F2MonitorsListViewController>(stack_->rootViewControllerForContext(0));
    }
    // The pad keeps the detail in its own context 1, next to the list. The phone has a single
    // stack, so there the detail is the top of context 0, and with nothing pushed detail() and
    // list() are the same screen.
    std::shared_ptr<ui::ViewController> detail() const { return stack_->topViewControllerForContext(pad() ? 1 : 0); }
    // Null when the detail is a placeholder, a blank screen or the list itself, so
    // EXPECT_FALSE(monitor()) means "no monitor is open" and not "no screen is there".
    std::shared_ptr<F2MonitorsViewController> monitor() const { return std::dynamic_pointer_cast<F2MonitorsViewController>(detail()); }
    // The window is held in window_, since the picture and layout checks need it to outlive this
    // call. Tests that put their own list on the stack after this call have to send viewWillAppear
    // to it themselves.
    void showStack() {
        if (auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack_)) window_ = harness_->show(split->stackSplitViewController());
        else if (auto phone = std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_)) window_ = harness_->show(phone->navigationController());
        // The shell's frame tells the stack's screens they appear; shown alone, the list is told here.
        if (list()) list()->viewWillAppear(false);
    }
    // list() is looked up again on each turn of the wait, so this also works when the list arrives
    // or is replaced meanwhile. An empty answer counts as ready too.
    bool listAnswered() { return harness_->runUntil([&] { return list() && list()->model()->responseIsReady(); }); }
    // A null screen gives false at once, without waiting. Otherwise three things must hold
    // together: raw data is there, the spinner exists and has stopped, and the view service has
    // counted at least one step for this key. Raw data alone would not show that loading has
    // finished.
    bool loaded(const std::shared_ptr<F2MonitorsViewController>& screen) {
        return screen && harness_->runUntil([&] {
                   return screen->dataSource() && screen->dataSource()->rawData() && screen->spinner() && !screen->spinner()->isAnimating() &&
                          views_->marketViewSteps(screen->viewKey()) >= 1;
               });
    }
    // Pumps first so that pending layout and drawing get into the picture. The suffix keeps the
    // phone's picture from overwriting the pad's, as both run the same test.
    void savePng(const std::string& name) {
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    // Declared in the order SetUp fills them. Members are destroyed in reverse, so even without
    // the resets in TearDown the window would go before the harness that made it.
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::ViewServices> views_;
    std::shared_ptr<testgateway::PrambleServices> lists_;
    std::shared_ptr<testgateway::CoverageServices> coverage_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2MonitorsApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<ui::Window> window_;
};

TEST_P(MonitorsAppScenario, TheListOpensMonitorsWithTheirNewsAndEvents) {
    // Rows of the demo user that tests refer to by position. In "MY MONITORS", row 0 is "MONITOR
    // 1001", row 1 is "Global 2000" on list "USR:1", row 2 is "KLP 815" and row 3 has a link that
    // names no view. "SHARED" begins with a shared monitor.
    views_->addUserWithMonitors(kUser);
    perform(app_->launchSegue());
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->title(), pad() ? "All Monitors" : "Monitors");
    showStack();
    ASSERT_TRUE(listAnswered());
    auto table = list()->tableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfSections(), 2u);
    EXPECT_EQ(list()->titleForHeader(*table, 0), "MY MONITORS");
    EXPECT_EQ(list()->titleForHeader(*table, 1), "SHARED");
    EXPECT_EQ(table->numberOfRows(0), 4u);

    if (pad()) {
        // Nothing viewed before: the first monitor opens by itself, its row selected.
        ASSERT_TRUE(harness_->runUntil([&] { return monitor() != nullptr; }));
        EXPECT_EQ(monitor()->viewKey(), "MONITOR 1001");
        EXPECT_FALSE(monitor()->listId()) << "a monitor without a security list has no news or events";
        EXPECT_FALSE(monitor()->eventsItem());
        // forRow takes the row first and the section second, so forRow(0, 0) is the first own
        // monitor and forRow(0, 1), used further down, the first shared one.
        EXPECT_EQ(table->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 0));
        harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    }
    // "Global 2000": the security list behind it gives news and events.
    table->selectRow(ui::IndexPath::forRow(1, 0), false, ui::TableViewScrollPosition::None);
    // The test does both halves of a tap itself: it highlights the row, then calls the handler
    // that opens the monitor and records it as the last viewed one.
    list()->didSelect(*table, ui::IndexPath::forRow(1, 0));
    auto global = monitor();
    ASSERT_TRUE(global);
    EXPECT_EQ(global->title(), "Global 2000");
    EXPECT_EQ(global->listId(), "USR:1");
    EXPECT_EQ(context_->lastViewedMonitor()->viewKey(), "MONITOR TICKERLIST:USR:1");
    EXPECT_EQ(context_->lastViewedMonitor()->lastKeyType(), F2LastViewedMonitor::kKeyTypeMonitor);
    ASSERT_TRUE(loaded(global));
    // Waits separately for sections, because loaded() looks at the raw data and the spinner, not
    // at what the grid's data source has made of them.
    ASSERT_TRUE(harness_->runUntil([&] { return global->dataSource()->numberOfSectionsInGridView(*global->grid()) > 0; }));
    harness_->advance(1);
    EXPECT_EQ(global->dataSource()->numberOfSectionsInGridView(*global->grid()), 4u);
    EXPECT_EQ(global->dataSource()->numberOfRowsForGridView(*global->grid(), 0), 500u);
    // The pad has room for events and news as separate action items and has no related button. The
    // phone puts them behind one button titled "View".
    if (pad()) {
        const auto& items = global->stackItem()->rightActionItems();
        ASSERT_TRUE(items);
        EXPECT_NE(std::find(items->begin(), items->end(), global->eventsItem()), items->end());
        EXPECT_NE(std::find(items->begin(), items->end(), global->newsItem()), items->end());
        EXPECT_FALSE(global->relatedButton());
    } else {
        ASSERT_TRUE(global->relatedButton());
        EXPECT_EQ(global->relatedButton()->title(), "View");
    }
    savePng("monitors-global");
    // Moves far below the first screenful, so the second picture shows how rows in the middle of
    // the 500-row section are drawn.
    global->grid()->setContentOffset(ui::Point{0, 4000});
    savePng("monitors-global-scrolled");

    // Events without the events calendar: an alert says so.
    global->launchEVTS();
    const auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->message(), "Not available in this build");
    // Dismissed here because the alert would otherwise stay over the screens photographed below.
    alerts.front()->dismissWithClickedButtonIndex(0, false);

    // A shared monitor; and the list's own list.
    if (!pad()) stack_->popToRootViewControllerAnimated(false);
    table->selectRow(ui::IndexPath::forRow(0, 1), false, ui::TableViewScrollPosition::None);
    list()->didSelect(*table, ui::IndexPath::forRow(0, 1));
    ASSERT_TRUE(monitor());
    EXPECT_TRUE(monitor()->isOwnedSharedMonitor());
    EXPECT_EQ(monitor()->listId(), "SHARED MONITOR:4711:0");
    savePng("monitors-list");

    // A row whose link names no view opens nothing.
    const auto before = detail();
    list()->didSelect(*table, ui::IndexPath::forRow(3, 0));
    // Compares the screen objects, so opening a second copy of the same monitor would fail as
    // well.
    EXPECT_EQ(detail(), before);
}

// addUserWithMonitors() is not called at the start, so the service answers with no monitors. The
// answer still counts as ready, and each device shows it in its own way: the pad with a
// placeholder in the detail, the phone with a message in place of the table.
TEST_P(MonitorsAppScenario, AUserWithoutMonitors) {
    perform(app_->launchSegue());
    showStack();
    harness_->pump();
    ASSERT_TRUE(listAnswered());
    if (pad()) {
        ASSERT_TRUE(harness_->runUntil([&] { return std::dynamic_pointer_cast<F2NoMonitorSelectedViewController>(detail()) != nullptr; }));
        auto placeholder = std::dynamic_pointer_cast<F2NoMonitorSelectedViewController>(detail());
        harness_->pump();
        ASSERT_TRUE(placeholder->messageLabel());
        EXPECT_EQ(placeholder->messageLabel()->text(), "No Monitor Selected");
    } else {
        harness_->pump();
        ASSERT_TRUE(list()->errorLabel());
        EXPECT_FALSE(list()->errorLabel()->isHidden());
        EXPECT_EQ(list()->errorLabel()->text(), "No monitors found");
        EXPECT_TRUE(list()->tableView()->isHidden());
        savePng("monitors-none");
        // The monitors come: the message goes, the table shows.
        views_->addUserWithMonitors(kUser);
        list()->refresh(true);
        ASSERT_TRUE(harness_->runUntil([&] { return !list()->tableView()->isHidden(); }));
        EXPECT_TRUE(list()->errorLabel()->isHidden());
        // Returns before the last savePng(), which uses the same name and would replace the
        // phone's picture of the empty state with one of the filled list.
        return;
    }
    savePng("monitors-none");
}

// In the user's frame the toolbar offers its refresh button for the list, and a tap reloads it:
// the monitors made since the list was shown come.
TEST_P(MonitorsAppScenario, TheToolbarsRefreshButtonReloadsTheList) {
    // The app is registered with the context before the frame is made from that context. This test
    // shows the whole frame instead of calling showStack(), so the list gets its appearance calls
    // from the frame.
    context_->appRegistry()->registerApp(app_);
    const auto user = F2UserViewController::controllerWithUserContext(context_);
    window_ = harness_->show(user);
    // As a link or a pushed notification opens it, over the menu the frame starts with.
    user->performSegue(app_->launchSegue(), false);
    harness_->advance(1);
    ASSERT_TRUE(listAnswered());
    if (pad()) {
        // The pad's first app leaves the menu up until it is closed; in landscape the list stands
        // beside the detail, where the button reaches it.
        harness_->tap("Menu");
        harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    }
    harness_->advance(1);
    // True when the table is visible with the demo user's two sections and four own rows. The same
    // check serves before and after the tap.
    const auto showsMonitors = [&] {
        const auto& table = list()->tableView();
        return !table->isHidden() && table->numberOfSections() == 2 && table->numberOfRows(0) == 4;
    };
    // The list has already answered and is empty. The monitors are added after this point, so the
    // rows seen at the end can have come just from the reload.
    EXPECT_FALSE(showsMonitors());

    views_->addUserWithMonitors(kUser);
    // Found by its label, as a user would find it; the next check makes sure that this is the
    // frame's button and not another one with the same label.
    const auto refresh = harness_->requireTappable("Refresh");
    EXPECT_EQ(refresh, std::static_pointer_cast<ui::View>(user->itemRefresh())) << "the frame's own button";
    savePng("monitors-toolbar");
    harness_->tap(refresh);
    EXPECT_TRUE(harness_->runUntil(showsMonitors));
}

TEST_P(MonitorsAppScenario, TheLastViewedMonitorReopensOnThePad) {
    views_->addUserWithMonitors(kUser);
    // Must be set before the launch, because the list makes its choice as soon as its answers are
    // in. "KLP 815" is row 2, so a selection there cannot be mistaken for the default first row.
    context_->lastViewedMonitor()->setViewKey("KLP 815");
    context_->lastViewedMonitor()->setLastKeyType(F2LastViewedMonitor::kKeyTypeMonitor);
    perform(app_->launchSegue());
    showStack();
    ASSERT_TRUE(listAnswered());
    if (!pad()) {
        // The phone opens nothing by itself.
        harness_->pump();
        // Nothing was pushed, so the top of context 0 is still its root, the list.
        EXPECT_EQ(detail(), list());
        return;
    }
    ASSERT_TRUE(harness_->runUntil([&] { return monitor() != nullptr; }));
    EXPECT_EQ(monitor()->viewKey(), "KLP 815");
    EXPECT_EQ(monitor()->listId(), "LP:815");
    EXPECT_EQ(list()->tableView()->indexPathForSelectedRow(), ui::IndexPath::forRow(2, 0));
}

TEST_P(MonitorsAppScenario, CommandsOpenTheList) {
    struct Case {
        const char* text;
        bool phone;
        bool pad;
    };
    // Each entry gives the expected result per device: "NW" yields a segue on both, "IBCM" with or
    // without further words on the pad alone, and "WEI" on neither.
    const Case cases[] = {{"NW", true, true}, {"IBCM", false, true}, {"IBCM ABC", false, true}, {"WEI", false, false}};
    auto commands = context_->commandSystem();
    for (const auto& c : cases) {
        auto command = F2Command::create(c.text);
        ASSERT_TRUE(command) << c.text;
        // Creating the command succeeds for all four texts, even "WEI". What is tested is whether
        // a segue comes back, since a null segue means that the command is not taken.
        EXPECT_EQ(commands->segueForCommand(command) != nullptr, pad() ? c.pad : c.phone) << c.text;
    }
    if (!pad()) return;
    // "IBCM" alone: a new list that opens the coverage dashboard once both answers are in; with
    // further words, just the list.
    views_->addUserWithMonitors(kUser);
    perform(commands->segueForCommand(F2Command::create("IBCM")));
    ASSERT_TRUE(list());
    // The segue hands the dashboard's key to the list as the monitor asked for. The list holds it
    // until it knows whether there is coverage.
    EXPECT_EQ(list()->initialMonitorViewKey(), "IBCM monitor");
    showStack();
    ASSERT_TRUE(listAnswered());
    harness_->pump();
    // Without coverage nothing opens.
    EXPECT_FALSE(monitor());
}

// The pad's choice of the monitor to open once the list and the coverage answers are in.
TEST_P(MonitorsAppScenario, ThePadOpensTheMostAppropriateMonitor) {
    if (!pad()) GTEST_SKIP() << "the phone opens no monitor by itself";
    views_->addUserWithMonitors(kUser);
    struct Case {
        const char* name;
        std::optional<std::string> initial;
        std::optional<std::string> lastKey;
        std::int32_t lastType;
        bool coverage;
        std::optional<std::string> opened;  // the monitor screen's key; nothing: no monitor screen
    };
    // The cases show the order of choice: the monitor asked for, then the last viewed one, then
    // the first in the list. A last viewed "KLP 999" that is not listed falls back to "MONITOR
    // 1001", but the same key asked for opens nothing, even with "KLP 815" viewed last. Type 1
    // goes with a monitor viewed last, 2 with the dashboard and 0 with nothing.
    const Case cases[] = {
        {"nothing viewed", std::nullopt, std::nullopt, 0, false, "MONITOR 1001"},
        {"last viewed", std::nullopt, "SKLP 4711", 1, false, "SKLP 4711"},
        {"last viewed gone", std::nullopt, "KLP 999", 1, false, "MONITOR 1001"},
        {"dashboard last, no coverage", std::nullopt, "KLP 815", 2, false, "KLP 815"},
        {"asked for", "MONITOR TICKERLIST:USR:1", "KLP 815", 1, false, "MONITOR TICKERLIST:USR:1"},
        {"asked for, not listed", "KLP 999", "KLP 815", 1, false, std::nullopt},
        {"dashboard asked for, no coverage", "IBCM monitor", std::nullopt, 0, false, std::nullopt},
    };
    showStack();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a key leaves the old one in place, since the context is shared by all
        // cases. "nothing viewed" therefore has to come first. The last case runs with "KLP 815"
        // still recorded from the one before, and still opens nothing.
        if (c.lastKey) context_->lastViewedMonitor()->setViewKey(*c.lastKey);
        context_->lastViewedMonitor()->setLastKeyType(c.lastType);
        // A blank screen replaces the monitor the previous case opened. Without it monitor() would
        // find that one, and the check for "nothing before the coverage answer" would fail.
        stack_->setViewController(std::make_shared<F2ViewController>(context_), 1, false);
        // A fresh core per case, so that refreshes starts at 0 and the answer goes to this case's
        // list and not to an earlier one.
        auto coverage = std::make_shared<AppCoverage>();
        auto screen = F2MonitorsListViewController::controllerWithUserContext(context_, coverage);
        screen->setInitialMonitorViewKey(c.initial);
        stack_->setViewController(screen, 0, false);
        screen->viewWillAppear(false);
        ASSERT_TRUE(listAnswered());
        // One appearance of the list sends one request for the coverage status.
        EXPECT_EQ(coverage->refreshes, 1);
        harness_->pump();
        EXPECT_FALSE(monitor()) << "nothing before the coverage answer";
        // The monitor is opened inside this call, so the checks follow without pumping.
        coverage->answer(c.coverage);
        if (c.opened) {
            ASSERT_TRUE(monitor());
            EXPECT_EQ(monitor()->viewKey(), *c.opened);
            // The list must agree with the detail about what is open, as it marks the row of its
            // current key.
            EXPECT_EQ(screen->currentViewKey(), c.opened);
        } else {
            EXPECT_FALSE(monitor());
        }
    }
}

TEST_P(MonitorsAppScenario, TheCoverageSectionStandsFirstAndASilentCoreHoldsThePadTenSeconds) {
    if (!pad()) GTEST_SKIP() << "the phone never asks for coverage";
    views_->addUserWithMonitors(kUser);
    showStack();
    // The list holds this core as its source of coverage, and answer() is not called until much
    // later, so the waiting time can run out.
    auto coverage = std::make_shared<AppCoverage>();
    auto screen = F2MonitorsListViewController::controllerWithUserContext(context_, coverage);
    stack_->setViewController(screen, 0, false);
    screen->viewWillAppear(false);
    ASSERT_TRUE(listAnswered());
    // The wait is checked from both sides: at 9 seconds nothing is open yet, and at 9 + 1.5 = 10.5
    // seconds the limit of 10 has passed.
    harness_->advance(9);
    EXPECT_FALSE(monitor());
    harness_->advance(1.5);
    ASSERT_TRUE(monitor()) << "after 10 s the pad goes on as without coverage";
    EXPECT_EQ(monitor()->viewKey(), "MONITOR 1001");

    // A later answer with coverage puts its section first; the monitors move down one section.
    coverage->answer(true);
    auto table = screen->tableView();
    // The two sections from before plus the coverage section. "KLP 815" stood at row 2 of section
    // 0 and is now at row 2 of section 1, so index paths taken before the answer no longer fit.
    ASSERT_EQ(table->numberOfSections(), 3u);
    EXPECT_EQ(screen->titleForHeader(*table, 0), "Investment Banking");
    EXPECT_EQ(screen->titleForHeader(*table, 1), "MY MONITORS");
    EXPECT_EQ(screen->tableViewIndexPathForViewKey("IBCM monitor"), ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(screen->tableViewIndexPathForViewKey("KLP 815"), ui::IndexPath::forRow(2, 1));
    EXPECT_EQ(table->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 1)) << "the open monitor's row, moved";
    EXPECT_FALSE(screen->tableViewIndexPathForViewKey("KLP 999"));
    // Choosing the dashboard records it without losing the last monitor.
    screen->didSelect(*table, ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(context_->lastViewedMonitor()->lastKeyType(), F2LastViewedMonitor::kKeyTypeCoverageMonitor);
    // The key is kept so that there is something to go back to: in the case "dashboard last, no
    // coverage" above, the pad opens the recorded monitor when the dashboard is not available.
    EXPECT_EQ(context_->lastViewedMonitor()->viewKey(), "MONITOR 1001");
}

// Adding securities is switched off in the app; driven directly, the screen and the model add to a
// list whose source takes additions and refuse any other.
TEST_P(MonitorsAppScenario, AddingSecuritiesToAMonitorsList) {
    EXPECT_FALSE(F2MonitorsApp::isAddSecurityEnabled());
    views_->addUserWithMonitors(kUser);
    // Made directly, without the stack or a window. The list "USR:1" comes from the view key, so
    // the model can work without the screen being shown.
    auto global = F2MonitorsViewController::create("Global 2000", "MONITOR TICKERLIST:USR:1", context_);
    auto model = global->addSecurityModel();
    ASSERT_TRUE(model);
    // Starts a request. validSources() is empty until the answer comes, so the test waits for it
    // before it relies on isLidValid().
    model->getSourcesFilter();
    ASSERT_TRUE(harness_->runUntil([&] { return model->validSources().has_value(); }));
    EXPECT_TRUE(model->isLidValid());

    auto picker = std::make_shared<F2MonitorsAddSecuritiesController>(context_, model);
    picker->view();
    const auto row = [](const char* keyword) {
        auto made = F2AutoCompleteRow::createFromValue(platform::Value::dictionary({{"sectionHeading", "SECURITIES"}, {"keyword", keyword}}));
        return made;
    };
    auto abc = row("ABC US Equity");
    picker->addSecurity(abc);
    picker->addSecurity(row("DEF US Equity"));
    picker->addSecurity(row("ABC US Equity"));
    // The picker holds ABC, DEF, ABC at this point. The second ABC is a separate object with the
    // same content and goes too, so rows are compared by value and DEF alone is left.
    picker->removeSecurity(abc);  // every equal line goes
    EXPECT_EQ(picker->securitiesTickers(), std::vector<std::string>{"DEF US Equity"});
    picker->addSecurity(row("GHI US Equity"));
    picker->didTapApply();
    // Two waits in a row, because the list service takes the additions before the answer gets back
    // and raises the alert.
    ASSERT_TRUE(harness_->runUntil([&] { return lists_->securitiesOfList("USR:1").size() == 2; }));
    EXPECT_EQ(lists_->securitiesOfList("USR:1"), (std::vector<std::string>{"DEF US Equity", "GHI US Equity"}));
    ASSERT_TRUE(harness_->runUntil([&] { return !ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(ui::AlertView::visibleAlerts().front()->title(), "Securities Added");
    // Two securities are named one by one; the desk list test adds 30 and gets a count instead.
    EXPECT_EQ(ui::AlertView::visibleAlerts().front()->message(), "DEF US Equity, GHI US Equity added successfully.");
    // The successful addition leaves this mark for the next refresh. Here no grid is shown to use
    // it up; the desk list test waits until it is cleared.
    EXPECT_TRUE(global->scrollAfterNewSecuritiesAdded());
    // Has to go before the shared monitor is tried, because the check there reads the front alert
    // and would find this one.
    ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);

    // A shared monitor's source takes no additions: nothing is sent.
    auto shared = F2MonitorsViewController::create("Energy Desk (S)", "SKLP 4711", context_);
    shared->addSecurityModel()->getSourcesFilter();
    ASSERT_TRUE(harness_->runUntil([&] { return shared->addSecurityModel()->validSources().has_value(); }));
    EXPECT_FALSE(shared->addSecurityModel()->isLidValid());
    shared->addSecurityModel()->addSecurities({"ABC US Equity"});
    // The refusal appears without any waiting, since it is decided on the device from the sources
    // already fetched.
    ASSERT_FALSE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(ui::AlertView::visibleAlerts().front()->message(), "Add securities is not supported for this monitor");
    // Gives a request sent by mistake the time to arrive before the recorded bodies are searched
    // for the shared list's id.
    harness_->pump();
    for (const auto& body : lists_->requests()) EXPECT_EQ(body.find("SHARED MONITOR"), std::string::npos) << body;
}

// The desk list "Desk List" ("KLP 815", list "LP:815") takes additions: the screen offers its add
// action, the picked securities reach the list, the monitor shows them after its twelve rows and,
// once they overflow the grid, scrolls to its end.
TEST_P(MonitorsAppScenario, SecuritiesAddedToADeskListShowInItsMonitor) {
    views_->addUserWithMonitors(kUser);
    perform(app_->launchSegue());
    showStack();
    ASSERT_TRUE(listAnswered());
    auto table = list()->tableView();
    list()->didSelect(*table, ui::IndexPath::forRow(2, 0));
    auto desk = monitor();
    ASSERT_TRUE(desk);
    EXPECT_EQ(desk->listId(), "LP:815");
    ASSERT_TRUE(loaded(desk));
    // "Global 2000" comes in four sections, this monitor in a single one, so the rows of section 0
    // are all its rows.
    ASSERT_TRUE(harness_->runUntil([&] { return desk->dataSource()->numberOfSectionsInGridView(*desk->grid()) == 1; }));
    EXPECT_EQ(desk->dataSource()->numberOfRowsForGridView(*desk->grid(), 0), 12u);

    auto model = desk->addSecurityModel();
    model->getSourcesFilter();
    ASSERT_TRUE(harness_->runUntil([&] { return model->validSources().has_value(); }));
    EXPECT_EQ(*model->validSources(), (std::vector<std::string>{"USR", "LP"}));
    // "LP:815" is valid because its source "LP" is among those answered. "USR:1" passes in the
    // same way, while the shared monitor's id starts with neither.
    EXPECT_TRUE(model->isLidValid());
    // The add action stands among the right action items on the pad. On the phone it is the custom
    // view of the one toolbar item, and the cast brings both pointers to the same type for the
    // comparison.
    if (pad()) {
        const auto& items = desk->stackItem()->rightActionItems();
        ASSERT_TRUE(items);
        EXPECT_NE(std::find(items->begin(), items->end(), desk->addSecurityItem()), items->end());
    } else {
        const auto& bar = desk->stackItem()->toolbarItems();
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar.front()->customView(), std::static_pointer_cast<ui::View>(desk->addSecurityItem()));
    }

    auto picker = std::make_shared<F2MonitorsAddSecuritiesController>(context_, model);
    picker->view();
    // Kept in the order of picking, since the check on the list service compares the whole vector
    // and so tests the order as well.
    std::vector<std::string> picked;
    // Thirty are enough to make the grid overflow on either device; the scroll to the end is
    // expected just in that case.
    for (int n = 1; n <= 30; ++n) {
        picked.push_back("NEW" + std::to_string(n) + " US Equity");
        picker->addSecurity(F2AutoCompleteRow::createFromValue(
            platform::Value::dictionary({{"sectionHeading", "SECURITIES"}, {"keyword", picked.back()}})));
    }
    picker->didTapApply();
    ASSERT_TRUE(harness_->runUntil([&] { return !ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(lists_->securitiesOfList("LP:815"), picked);
    EXPECT_EQ(ui::AlertView::visibleAlerts().front()->title(), "Securities Added");
    EXPECT_EQ(ui::AlertView::visibleAlerts().front()->message(), "30 securities added successfully.");
    ui::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);

    // The refresh after the addition brings the new rows; they overflow, so the grid goes to its end.
    ASSERT_TRUE(harness_->runUntil([&] { return desk->dataSource()->numberOfRowsForGridView(*desk->grid(), 0) == 42u; }));
    // The mark is cleared once the grid has been scrolled, so it must be waited for before the
    // offset is read.
    ASSERT_TRUE(harness_->runUntil([&] { return !desk->scrollAfterNewSecuritiesAdded(); }));
    harness_->pump();
    const auto& grid = desk->grid();
    EXPECT_GT(grid->contentSize().height, grid->bounds().size.height);
    // The largest offset that still fills the grid: content 900 high in a grid 700 high, for
    // example, would end at 200. The check above makes sure that this difference is positive.
    EXPECT_DOUBLE_EQ(grid->contentOffset().y, grid->contentSize().height - grid->bounds().size.height);
    savePng("monitors-desk-added");
}

TEST_P(MonitorsAppScenario, TheWCDSAppOpensItsComponent) {
    auto wcds = std::make_shared<F2WCDSApp>(context_);
    EXPECT_EQ(wcds->name(), "WCDS");
    EXPECT_EQ(wcds->menuIconName(), "WCDS");
    auto stack = wcds->appStack();
    // The kind of stack depends on the device: a split stack must mean the pad, and any other must
    // mean the phone.
    if (auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack)) {
        ASSERT_TRUE(pad());
        EXPECT_EQ(split->stackSplitViewController()->portraitLayout(), 0);
        EXPECT_EQ(split->stackSplitViewController()->landscapeLayout(), 0);
    } else {
        EXPECT_FALSE(pad());
    }
    // perform() is not used here because it would put the segue on the monitors app's stack_,
    // while this app has a stack of its own.
    auto segue = wcds->launchSegue();
    segue->setAppStack(stack);
    segue->setUserContext(context_);
    segue->perform()(*segue);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2WCDSViewController>(stack->topViewControllerForContext(pad() ? 1 : 0)));
}

TEST_P(MonitorsAppScenario, SortOptionsAreKeptPerMonitorWithinTheirRanges) {
    auto first = F2MonitorsViewController::create("Desk List", "KLP 815", context_);
    GridSortOptions options;
    options.sortColumn = 3;
    options.sortOption = 1;
    options.sortType = 2;
    first->storeSortOption(options, "KLP 815");
    // A newly made screen reads the options back, so they come from storage and not from the first
    // screen's memory.
    EXPECT_EQ(F2MonitorsViewController::create("Desk List", "KLP 815", context_)->dataSource()->sortOptions(), options);
    // The view key decides, not the title: nothing was stored under "KLP 816", so the defaults
    // come back.
    EXPECT_EQ(F2MonitorsViewController::create("Other", "KLP 816", context_)->dataSource()->sortOptions(), GridSortOptions{});

    // A record out of range reads as 0 field by field.
    F2KeyValueDatabase::create(kOwner, manager_, 2)
        ->storeObject(platform::Value::dictionary({{"Sort Option", 2}, {"Sort type", 7}, {"Sort Column", -2}}), "SKLP 4711",
                      F2MonitorsViewController::kSortOptionsBucket);
    // The stored type 7 and column -2 each read as 0, while option 2 is within its range and
    // survives. One bad field does not discard the rest of the record.
    const auto loaded = F2MonitorsViewController::create("Energy Desk (S)", "SKLP 4711", context_)->dataSource()->sortOptions();
    EXPECT_EQ(loaded.sortOption, 2);
    EXPECT_EQ(loaded.sortType, 0);
    EXPECT_EQ(loaded.sortColumn, 0);
}

// false runs as "Phone" and true as "Pad". The position in the file does not matter: GoogleTest
// combines tests and values when it starts up, so the test below runs on both as well.
INSTANTIATE_TEST_SUITE_P(Idioms, MonitorsAppScenario, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? std::string("Pad") : std::string("Phone"); });

// On the pad "IBCM" with further words opens just the monitors list: no monitor asked for, so the
// coverage dashboard is not selected.
TEST_P(MonitorsAppScenario, IbcmWithFurtherWordsOpensJustTheList) {
    if (!pad()) GTEST_SKIP() << "the phone does not take IBCM";
    // The pad takes this command just as it takes "IBCM" alone; the difference lies in what the
    // segue tells the list to open.
    perform(context_->commandSystem()->segueForCommand(F2Command::create("IBCM ABC")));
    ASSERT_TRUE(list());
    // The value is dereferenced in the failure message alone, which is evaluated just when the
    // expectation fails and the optional therefore holds a key.
    EXPECT_FALSE(list()->initialMonitorViewKey()) << *list()->initialMonitorViewKey();
}

}  // namespace
