/*
 * Runs the Markets app from login to open screens against the demo services, once as a phone and
 * once as a pad. The fixture logs in, builds a user context and an app on it, and keeps the app's
 * stack; perform() gives a segue that stack and context and runs it, and list() and detail() read
 * the outcome back from the stack. On the pad the list is in context 0 and the open screen in
 * context 1, while on the phone both share context 0. Answers arrive later, so the tests wait with
 * runUntil() before they read what depends on them. The default market is checked by a plain test
 * without any of this.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/markets/Markets/F2MarketMonitorsListModel.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/ui/Markets/F2MarketsApp.h"
#include "src/markets/ui/Markets/F2MarketsListViewController.h"
#include "src/markets/ui/Markets/F2MarketsViewController.h"
#include "src/markets/ui/MonSv/F2CDXGridViewController.h"
#include "src/markets/ui/MonSv/F2SOVMViewController.h"
#include "src/markets/ui/MonSv/F2SOVRViewController.h"
#include "src/markets/ui/MonSv/F2SegueMonSv.h"
#include "src/markets/ui/MonSv/F2WBViewController.h"
#include "src/markets/ui/MonSv/F2WCDSViewController.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/quote/app/F2QuoteCommandParsers.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/markets/MarketsServices.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

namespace ui = platform::ui;

// The Markets app of a logged-in user against the demo services, on the phone or the pad.
class MarketsAppScenario : public dataservices_test::TransactionLayerScenario, public ::testing::WithParamInterface<bool> {
protected:
    // The manager is created for this owner and TearDown() wipes the same owner's databases, so
    // both must use this one value.
    static constexpr std::int64_t kOwner = 1171;
    bool pad() const { return GetParam(); }

    // The order matters. The harness sets up the phone or pad before anything is built on it, the
    // base class provides the gateway and transport that the next lines use, and the markets
    // services take the view services as an argument. The app comes last because it needs the
    // finished user context.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad() ? testing_support::ScreenHarness::Options::pad()
                                                                          : testing_support::ScreenHarness::Options::phone());
        TransactionLayerScenario::SetUp();
        views_ = testgateway::ViewServices::install(*gateway_);
        markets_ = testgateway::MarketsServices::install(*gateway_, views_);
        monitors_ = testgateway::MonitorServices::install(*gateway_);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        // A failed login leaves SetUp() here, with the context, app and stack still null.
        // GoogleTest then skips the test's body but still calls TearDown().
        ASSERT_TRUE(login());
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        context_ = F2UserContext::create(std::move(members));
        app_ = std::make_shared<F2MarketsApp>(context_);
        app_->setup();
        stack_ = app_->appStack();
    }
    // Releases things in roughly the reverse order of SetUp(): what is on the screen first, then
    // the app and its context, and the harness last. It also runs after a SetUp() that broke off,
    // where resetting an empty pointer does nothing.
    void TearDown() override {
        window_.reset();
        stack_.reset();
        app_.reset();
        context_.reset();
        // The stack, app and context held here are let go before the wipe, and the wipe keeps one
        // test's stored data from reaching the next.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }

    // The stack and user context must be set before the segue runs. Animation is off so that a
    // test can look at the stack right after the call. A null segue ends only this helper: the
    // failure is recorded, but the calling test goes on.
    void perform(const std::shared_ptr<F2Segue>& segue) {
        ASSERT_TRUE(segue);
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
    }
    // Gives null if the root of context 0 is not the markets list, so tests check it once after
    // launching.
    std::shared_ptr<F2MarketsListViewController> list() const {
        return std::dynamic_pointer_cast<F2MarketsListViewController>(stack_->rootViewControllerForContext(0));
    }
    // The screen the user sees beside or over the list.
    std::shared_ptr<ui::ViewController> detail() const {
        // On the phone this is the top of the list's own stack, so with nothing pushed it gives
        // the list itself.
        auto top = stack_->topViewControllerForContext(pad() ? 1 : 0);
        return top;
    }
    bool listAnswered() {
        // The list is looked up again on each turn, so the wait also covers the time before it is
        // on the stack. The result is false if the answer does not come in time.
        return harness_->runUntil([&] { return list() && list()->model()->hasAnswered(); });
    }
    void showStack() {
        // The split is the stack's child: the stack is what goes on the screen, or the split never appears.
        if (auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack_)) window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(split));
        else if (auto phone = std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_)) window_ = harness_->show(phone->navigationController());
    }
    void savePng(const std::string& name) {
        // Pumping first lets pending work finish before the picture is taken. The suffix keeps the
        // phone's and the pad's pictures from overwriting each other, since both runs pass the
        // same name.
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::ViewServices> views_;
    std::shared_ptr<testgateway::MarketsServices> markets_;
    std::shared_ptr<testgateway::MonitorServices> monitors_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2MarketsApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<ui::Window> window_;
};

TEST_P(MarketsAppScenario, TheListOpensMarketsAndComponents) {
    perform(app_->launchSegue());
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->title(), pad() ? "All Markets" : "Markets");
    showStack();
    // The sections and rows come from the list's answer, so the table is not read before this.
    ASSERT_TRUE(listAnswered());
    auto table = list()->tableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfSections(), 3u);
    EXPECT_EQ(list()->titleForHeader(*table, 0), "WORLD INDICES");
    EXPECT_EQ(list()->titleForHeader(*table, 1), "CREDIT");

    if (pad()) {
        // The first monitor opened by itself, its row selected.
        ASSERT_TRUE(harness_->runUntil([&] { return std::dynamic_pointer_cast<F2MarketsViewController>(detail()) != nullptr; }));
        auto wei = std::dynamic_pointer_cast<F2MarketsViewController>(detail());
        EXPECT_EQ(wei->viewKey(), "WEI");
        EXPECT_EQ(wei->title(), "World Equity Indices");
        EXPECT_EQ(table->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 0));
    }
    if (pad()) {
        // Landscape: the list beside the market, WEI drawn.
        harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
        auto wei = std::dynamic_pointer_cast<F2MarketsViewController>(detail());
        // A spinner that exists and has stopped is taken as the sign that the market has been
        // drawn; until then the picture would show it loading.
        EXPECT_TRUE(harness_->runUntil([&] { return wei->spinner() && !wei->spinner()->isAnimating(); }));
    }
    savePng("markets-list");
    if (!pad()) {
        // The count is taken before the row is chosen, so the wait below ends only on a request
        // that this choice caused.
        const int steps = views_->marketViewSteps("WEI");
        list()->didSelect(*table, ui::IndexPath::forRow(0, 0));
        EXPECT_TRUE(harness_->runUntil([&] { return views_->marketViewSteps("WEI") > steps; }));
        auto wei = std::dynamic_pointer_cast<F2MarketsViewController>(detail());
        ASSERT_TRUE(wei);
        // The phone titles the screen with the short name, where the pad shows "World Equity
        // Indices" for the same monitor.
        EXPECT_EQ(wei->title(), "WEI");
        EXPECT_TRUE(harness_->runUntil([&] { return wei->spinner() && !wei->spinner()->isAnimating(); }));
        harness_->advance(1);  // the push's animation
        savePng("markets-wei");
        // The home-screen widget the screen offers for its view: "WEI" as the market data widget.
        ASSERT_TRUE(harness_->runUntil([&] { return wei->stackItem()->widgetData() != nullptr; }));
        EXPECT_EQ(wei->stackItem()->widgetData()->key(), std::optional<std::string>(kMarketDataWidgetReuseIdentifier));
        EXPECT_EQ(F2MarketWidgetData::stringProperty(wei->stackItem()->widgetData(), kMarketGridWidgetViewKeyDataKey), "WEI");
        // Back to the list first, because on the phone detail() reads the top of the same stack
        // and the next screen should stand directly over the list.
        stack_->popToRootViewControllerAnimated(false);
        // The currency rates, by their short name's row.
        list()->didSelect(*table, ui::IndexPath::forRow(1, 0));
        auto fx = std::dynamic_pointer_cast<F2MarketsViewController>(detail());
        ASSERT_TRUE(fx);
        EXPECT_EQ(fx->title(), "WCR");
        // Both conditions are needed: a spinner at rest could also mean that loading has not
        // begun, and the step count rules that out.
        EXPECT_TRUE(harness_->runUntil([&] { return views_->marketViewSteps("FXGN") >= 1 && !fx->spinner()->isAnimating(); }));
        harness_->advance(1);
        savePng("markets-fxgn");
        // Any other view as the market widget, titled as the screen.
        ASSERT_TRUE(harness_->runUntil([&] { return fx->stackItem()->widgetData() != nullptr; }));
        const auto fxWidget = fx->stackItem()->widgetData();
        EXPECT_EQ(fxWidget->key(), std::optional<std::string>(kMarketWidgetReuseIdentifier));
        // The short name and the view key differ here: the row and title say WCR, while the view
        // asked for is FXGN.
        EXPECT_EQ(F2MarketWidgetData::stringProperty(fxWidget, kMarketGridWidgetViewKeyDataKey), "FXGN");
        EXPECT_EQ(F2MarketWidgetData::stringProperty(fxWidget, kMarketGridWidgetSubtitleDataKey), "WCR");
        stack_->popToRootViewControllerAnimated(false);
    }

    // A row of a component opens its screen; the pad's list marks it.
    list()->didSelect(*table, ui::IndexPath::forRow(2, 1));  // Credit → SOVR
    auto sovr = std::dynamic_pointer_cast<F2SOVRViewController>(detail());
    ASSERT_TRUE(sovr);
    EXPECT_EQ(sovr->title(), pad() ? "Sovereign Risk" : "SOVR");
    // Choosing the row also makes its monitor the current one, on the phone as on the pad.
    EXPECT_EQ(*list()->currentMonitor()->componentID, "SOVR");
}

TEST_P(MarketsAppScenario, ShortNamesAreCommands) {
    perform(app_->launchSegue());
    ASSERT_TRUE(harness_->runUntil([&] { return !app_->marketMonitorsListModel()->monitors().empty(); }));
    // The list's answer is needed as well, because its current monitor is compared below.
    ASSERT_TRUE(listAnswered());
    auto commands = context_->commandSystem();
    // A command that is taken fills in either the view key or the component, which decides the
    // kind of screen expected. One that is not taken has neither.
    struct Case {
        const char* text;
        bool taken;
        const char* viewKey;     // a market view screen
        const char* component;   // or a component's
    };
    const Case cases[] = {
        {"WCR", true, "FXGN", nullptr}, {"WEI", true, "WEI", nullptr}, {"SOVM", true, nullptr, "SOVM"},
        {"WB", true, nullptr, "WB"},     {"NOPE", false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto command = F2Command::create(c.text);
        ASSERT_TRUE(command) << c.text;
        // A text that nobody takes, such as "NOPE", gives a null segue, not an error.
        auto segue = commands->segueForCommand(command);
        EXPECT_EQ(segue != nullptr, c.taken) << c.text;
        if (!segue) continue;
        EXPECT_EQ(segue->defaultApp(), "Markets") << c.text;
        perform(segue);
        if (c.viewKey) {
            auto screen = std::dynamic_pointer_cast<F2MarketsViewController>(detail());
            ASSERT_TRUE(screen) << c.text;
            EXPECT_EQ(screen->viewKey(), c.viewKey);
            if (pad()) {
                EXPECT_EQ(list()->currentMonitor()->viewKey, std::optional<std::string>(c.viewKey)) << "refresh on: the row follows";
            }
        } else {
            // The component screens are checked through their shared grid class, so the component
            // ID of the core is what tells SOVM from WB.
            auto screen = std::dynamic_pointer_cast<F2MonSvGridViewController>(detail());
            ASSERT_TRUE(screen) << c.text;
            ASSERT_TRUE(screen->core()) << c.text;
            EXPECT_EQ(screen->core()->componentID(), c.component);
        }
        if (!pad()) {
            // Two means the list and the new screen. Without the pop, each command would leave its
            // screen behind and the count would grow from case to case.
            EXPECT_EQ(stack_->viewControllersForContext(0).size(), 2u) << c.text << ": popped to the list first";
        }
    }
    // The index map's command comes after the markets parser.
    std::vector<std::string> mapped;
    // The maker is set on the class, not on an object, and it captures the local `mapped` by
    // reference. It must therefore be cleared before this test ends, or a later IMAP command would
    // write to a vector that is gone.
    F2IMAPCommandParser::setSegueMaker([&mapped](const std::string& ticker, bool) {
        mapped.push_back(ticker);
        return F2Segue::segueWithApp("Markets");
    });
    // This is an EXPECT and not an ASSERT, so a failure still reaches the line that clears the
    // maker.
    EXPECT_TRUE(commands->segueForCommand(F2Command::create("ABC Index IMAP")));
    F2IMAPCommandParser::setSegueMaker({});
    // The maker receives the text before IMAP as its ticker and is called once.
    EXPECT_EQ(mapped, (std::vector<std::string>{"ABC Index"}));
}

TEST_P(MarketsAppScenario, SeguesByComponentAndLanding) {
    perform(app_->launchSegue());
    ASSERT_TRUE(listAnswered());
    struct Case {
        const char* component;
        // A plain function pointer is enough because the lambdas below capture nothing.
        bool (*isScreen)(const std::shared_ptr<ui::ViewController>&);
    };
    const Case cases[] = {
        {"WCDS", [](const auto& s) { return std::dynamic_pointer_cast<F2WCDSViewController>(s) != nullptr; }},
        {"CDX", [](const auto& s) { return std::dynamic_pointer_cast<F2CDXGridViewController>(s) != nullptr; }},
        {"SOVR", [](const auto& s) { return std::dynamic_pointer_cast<F2SOVRViewController>(s) != nullptr; }},
        {"WB", [](const auto& s) { return std::dynamic_pointer_cast<F2WBViewController>(s) != nullptr; }},
        {"SOVM", [](const auto& s) { return std::dynamic_pointer_cast<F2SOVMViewController>(s) != nullptr; }},
        {"OTHER", [](const auto& s) {
             // A component without a screen of its own still opens, as the general grid. The SOVR
             // and WCDS screens are ruled out by name because a screen of a derived class would
             // pass the first cast too.
             auto grid = std::dynamic_pointer_cast<F2MonSvGridViewController>(s);
             return grid && !std::dynamic_pointer_cast<F2SOVRViewController>(s) && !std::dynamic_pointer_cast<F2WCDSViewController>(s);
         }},
    };
    for (const auto& c : cases) {
        // Taken again for each case, so the check compares the selection just before and just
        // after this one segue.
        const auto before = list()->currentMonitor();
        perform(F2SegueMonSv::monSvSegueWithTitle("T", c.component, false));
        EXPECT_TRUE(c.isScreen(detail())) << c.component;
        EXPECT_EQ(list()->currentMonitor(), before) << c.component << ": refresh off leaves the selection";
    }
    // A monitor-service monitor opens with refresh on whatever is asked. The app's own model
    // answers apart from the list's.
    ASSERT_TRUE(harness_->runUntil([&] { return app_->marketMonitorsListModel()->hasAnswered(); }));
    auto cdx = app_->marketMonitorsListModel()->monitorForDisplayName("CDX");
    ASSERT_TRUE(cdx);
    perform(F2MarketsViewController::segueForMonitor(cdx, false, 1));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2CDXGridViewController>(detail()));
    if (pad()) {
        EXPECT_EQ(list()->currentMonitor()->componentID, std::optional<std::string>("CDX"));
    }
    // Without a monitor there is no segue, so a caller must check the result before running it.
    EXPECT_FALSE(F2MarketsViewController::segueForMonitor(nullptr, true));

    // The soft landing pushes over what is shown, the master hidden.
    const auto depth = stack_->viewControllersForContext(1).size();
    perform(F2MarketsViewController::segueWithTitle("Rates", "FXGN", false, 1));
    EXPECT_EQ(stack_->viewControllersForContext(1).size(), depth + 1);
}

// false is the phone and true the pad, and the names end in Phone or Pad instead of an index.
// Tests of the fixture written further down are included too, since GoogleTest puts tests and
// values together when it starts.
INSTANTIATE_TEST_SUITE_P(Idioms, MarketsAppScenario, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? std::string("Pad") : std::string("Phone"); });

// Neither default needs a login or an app, so this test does without the fixture.
TEST(MarketsDefaultsTest, LastViewedMarketOfEarlierInstallations) {
    EXPECT_EQ(ViewLibGridMarketsViewController::lastViewedMarketsKey(), "WEI");
    EXPECT_EQ(ViewLibGridMarketsViewController::lastViewedMarketsDescription(), "World Equity Indices");
}

// On the phone a row tapped in the list opens its screen; back on the list the row is no longer
// selected and no monitor is current.
TEST_P(MarketsAppScenario, ThePhoneListForgetsATappedRowWhenItComesBack) {
    // Only the phone puts the opened screen over the list, so the pad's run ends here and counts
    // as passed.
    if (pad()) return;
    auto phone = std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_);
    ASSERT_TRUE(phone);
    // The stack goes on the screen before the launch, because the test needs real table cells to
    // tap.
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(phone));
    perform(app_->launchSegue());
    ASSERT_TRUE(listAnswered());
    harness_->pump();
    auto table = list()->tableView();
    const auto path = ui::IndexPath::forRow(2, 1);  // Credit → SOVR
    const auto cell = table->cellForRow(path);
    ASSERT_TRUE(cell);
    // A real tap, unlike the direct didSelect() calls in the other tests, makes the table select
    // the row itself, and that selection is what must later be gone.
    harness_->tap(cell);
    ASSERT_TRUE(std::dynamic_pointer_cast<F2SOVRViewController>(detail()));
    ASSERT_EQ(table->indexPathForSelectedRow(), path) << "the tap selected the row";
    // The selection and the current monitor are confirmed before going back. Otherwise the last
    // two checks would pass even if nothing had ever been selected.
    ASSERT_TRUE(list()->currentMonitor());

    phone->navigationController()->popViewController(false);  // what the back button does
    // The pump gives the list its turn to come back on the screen before its state is read.
    harness_->pump();
    EXPECT_EQ(detail(), list());
    EXPECT_FALSE(list()->currentMonitor());
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

}  // namespace
