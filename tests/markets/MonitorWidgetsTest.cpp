// The market and monitor widgets of the home beyond the grid base: the migration of older home
// commands, the last-viewed-monitor widget, the two apps' widget catalogues and the tile widget's
// first requests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/headers/F2GridColumnHeader.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/markets/Markets/F2MarketMonitorsListModel.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/markets/IBCM/F2IBCMCorePresence.h"
#include "src/markets/ui/IBCM/F2IBCMSummaryWidget.h"
#include "src/markets/ui/Markets/F2MarketsApp.h"
#include "src/markets/ui/Monitors/F2MonitorsApp.h"
#include "src/markets/ui/Widgets/F2LastViewedMonitorWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"
#include "src/markets/ui/Widgets/F2MarketGridWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetMigrationCommandParser.h"
#include "src/markets/ui/Widgets/F2MonitorAppWidgets.h"
#include "src/markets/ui/Widgets/F2MonitorsWidgetMigrationCommandParser.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/LastViewed/F2LastViewedMonitor.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/markets/MarketsServices.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

namespace ui = platform::ui;
using platform::Value;
using testgateway::MarketViews;

std::string stringProperty(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    const auto* value = data && data->properties() ? data->properties()->find(key) : nullptr;
    return value ? value->stringValue() : std::string("<none>");
}

// A coverage core that answers when told to.
class FakeCoverage final : public F2IBCMCorePresence {
public:
    bool has = false;
    // Counts the requests for a status. Asking gives no answer by itself, so a test can look at
    // the state before the answer comes.
    int refreshes = 0;
    // Held weakly, so the fake does not keep its listener alive.
    std::weak_ptr<F2IBCMCorePresenceDelegate> delegate;
    bool hasCoverageMonitor() const override { return has; }
    void refreshPresenceStatus() override { ++refreshes; }
    void setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate> d) override { delegate = std::move(d); }
    // The flag is set before the delegate is told, because the callback carries no value and the
    // listener has to read hasCoverageMonitor() for it. Without a living delegate only the flag
    // changes.
    void answer(bool coverage) {
        has = coverage;
        if (auto d = delegate.lock()) d->didGetPresenceStatusForCoverageMonitor();
    }
};

// A logged-in user against the demo view, markets and monitor services, on the pad.
class MonitorWidgetsTest : public dataservices_test::TransactionLayerScenario {
protected:
    static constexpr std::int64_t kOwner = 1443;

    // The harness is made first and released last, around the base scenario. The view services
    // must exist before the markets services, which are installed with a pointer to them. The
    // services are in place before the login, and the context is made after it.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
        TransactionLayerScenario::SetUp();
        views_ = testgateway::ViewServices::install(*gateway_);
        markets_ = testgateway::MarketsServices::install(*gateway_, views_);
        monitorServices_ = testgateway::MonitorServices::install(*gateway_);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
        // No connection status here; the test that needs a connected context makes its own and
        // replaces this one.
        context_ = makeContext(nullptr);
    }
    void TearDown() override {
        // The standard defaults outlive a test, so both keys are removed even where a test did not
        // set them.
        platform::UserDefaults::standard().remove("lastMarketsViewKey");
        platform::UserDefaults::standard().remove("lastMarketsDescKey");
        window_.reset();
        context_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }
    // Contexts made here share the transport and the manager, so a second one stands for the same
    // logged-in user and differs in its connection status alone.
    std::shared_ptr<F2UserContext> makeContext(std::shared_ptr<F2TransportConnectionStatus> status) {
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        members.transportStatus = std::move(status);
        return F2UserContext::create(std::move(members));
    }
    std::shared_ptr<F2LastViewedMonitorWidget> lastViewedWidget() {
        return F2MarketGridWidget::create<F2LastViewedMonitorWidget>(F2LastViewedMonitorWidget::lastViewedMonitorWidgetData(), context_);
    }
    // Plays the part of the home screen: the controller is put into a window, then gets its widget
    // view, and is told that the view was added and that it appeared, in that order. Tests that
    // leave this out have a widget that was created but is not on screen.
    void show(const std::shared_ptr<F2MarketGridWidget>& widget) {
        window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
        widget->setWidgetView(widget->createWidgetView());
        widget->widgetViewWasAdded();
        widget->widgetDidAppear();
    }
    // The names come in section order, so comparing the whole list also checks the number and the
    // order of the sections.
    std::vector<std::string> sectionNames(const F2AppWidgets& widgets) {
        std::vector<std::string> names;
        for (unsigned s = 0; s < widgets.sectionCount(); ++s) names.push_back(widgets.nameForSection(s));
        return names;
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::ViewServices> views_;
    std::shared_ptr<testgateway::MarketsServices> markets_;
    std::shared_ptr<testgateway::MonitorServices> monitorServices_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<ui::Window> window_;
};

TEST_F(MonitorWidgetsTest, OlderHomeCommandsBecomeMarketAndMonitorWidgets) {
    struct Case {
        const char* command;
        const char* lastMarketsKey;  // the older installation's last viewed market view, if any
        const char* key;             // the widget key, "" for none (the next parser is asked)
        const char* viewKey;
        const char* subtitle;        // "Widget title" (the tile widget's "Title")
    };
    // A command's word need not be its view key: WCR leads to "FXGN" and KTMM to "ktmm1.main". The
    // words after CUSTOM_VIEW or MONI are joined with spaces into one key, as in "KLP 815".
    // Without such words the two differ: CUSTOM_VIEW gives no widget, while MONI gives the
    // last-viewed one. MKT takes the stored market view and falls back to WEI, as a grid and not
    // as tiles.
    const Case cases[] = {
        {"WEI", nullptr, kMarketDataWidgetReuseIdentifier, "WEI", "WEI"},
        {"WCR", nullptr, kMarketWidgetReuseIdentifier, "FXGN", "WCR"},
        {"KTMM", nullptr, kMarketWidgetReuseIdentifier, "ktmm1.main", "KTMM"},
        {"WEIF", nullptr, kMarketWidgetReuseIdentifier, "WEIF", "WEIF"},
        {"GLCO", nullptr, kMarketWidgetReuseIdentifier, "GLCO", "GLCO"},
        {"MKT", nullptr, kMarketWidgetReuseIdentifier, "WEI", "World Equity Indices"},
        {"MKT", "EMEQ", kMarketWidgetReuseIdentifier, "EMEQ", "Emerging Equities"},
        {"CUSTOM_VIEW A B C", nullptr, kMarketWidgetReuseIdentifier, "A B C", "A B C"},
        {"CUSTOM_VIEW", nullptr, "", "", ""},
        {"MONI", nullptr, kLastViewedMonitorWidgetReuseIdentifier, "<none>", "Last Viewed Monitor"},
        {"MONI X", nullptr, kMonitorWidgetReuseIdentifier, "X", "X"},
        {"MONI KLP 815", nullptr, kMonitorWidgetReuseIdentifier, "KLP 815", "KLP 815"},
        {"TOP", nullptr, "", "", ""},
    };
    const auto markets = std::make_shared<F2MarketWidgetMigrationCommandParser>(context_);
    const auto monitors = std::make_shared<F2MonitorsWidgetMigrationCommandParser>(context_);
    // This title turns up in none of the expected subtitles, which come from the command or from
    // the stored description.
    const auto migration = F2WidgetMigrationContext::contextWithUserTitle("Old title");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto& defaults = platform::UserDefaults::standard();
        // The defaults carry over from case to case, so each case sets or removes both keys.
        // Otherwise the "EMEQ" of one row would still be there for the MONI rows further down.
        if (c.lastMarketsKey) {
            defaults.set("lastMarketsViewKey", Value(c.lastMarketsKey));
            defaults.set("lastMarketsDescKey", Value("Emerging Equities"));
        } else {
            defaults.remove("lastMarketsViewKey");
            defaults.remove("lastMarketsDescKey");
        }
        const auto command = F2Command::create(c.command);
        ASSERT_TRUE(command);
        auto data = markets->widgetDataForCommand(command, migration);
        // The monitors parser is asked when the markets parser declines, so an empty expected key
        // means that both declined.
        if (!data) data = monitors->widgetDataForCommand(command, migration);
        if (std::string(c.key).empty()) {
            EXPECT_FALSE(data);
            continue;
        }
        ASSERT_TRUE(data);
        EXPECT_EQ(data->key(), std::optional<std::string>(c.key));
        EXPECT_EQ(data->version(), 1);
        EXPECT_EQ(stringProperty(data, kMarketGridWidgetViewKeyDataKey), c.viewKey);
        // The tile widget keeps its title under a key of its own; the grid widgets use the
        // subtitle key.
        const bool tiles = std::string(c.key) == kMarketDataWidgetReuseIdentifier;
        EXPECT_EQ(stringProperty(data, tiles ? kMarketDataWidgetTitleDataKey : kMarketGridWidgetSubtitleDataKey), c.subtitle);
        // A search that may match only at position 0 is a test for the prefix, so it covers MONI
        // with and without arguments.
        const bool monitor = std::string(c.command).rfind("MONI", 0) == 0;
        EXPECT_EQ(data->properties()->find(kMarketGridWidgetAppIDDataKey)->intValue(), monitor ? 144 : 117);
    }
}

// The view key of the older installation is moved into the context's last viewed monitor and not
// into the widget. The widget's data therefore stays equal to the standard last-viewed data
// whatever the key was.
TEST_F(MonitorWidgetsTest, MoniAloneTakesOverTheLastViewedMarketViewButNotWei) {
    const auto monitors = std::make_shared<F2MonitorsWidgetMigrationCommandParser>(context_);
    const auto migration = F2WidgetMigrationContext::contextWithUserTitle("");
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("lastMarketsViewKey", Value("WEI"));
    // A widget is made even when there is nothing to take over; the ignored "WEI" leaves the last
    // viewed monitor empty, so the second command can still fill it.
    EXPECT_TRUE(monitors->widgetDataForCommand(F2Command::create("MONI"), migration));
    EXPECT_FALSE(context_->lastViewedMonitor()->viewKey()) << "\"WEI\" counts as none";
    defaults.set("lastMarketsViewKey", Value("KLP 815"));
    const auto data = monitors->widgetDataForCommand(F2Command::create("MONI"), migration);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isEqual(F2LastViewedMonitorWidget::lastViewedMonitorWidgetData()));
    EXPECT_EQ(context_->lastViewedMonitor()->viewKey(), "KLP 815");
}

TEST_F(MonitorWidgetsTest, TheLastViewedWidgetStartsOnTheFirstMonitorAndFollowsTheLastViewed) {
    // The user's monitors must be known to the services before the widget exists, because creating
    // it already asks for the list.
    views_->addUserWithMonitors(kUser);
    gateway_->setHoldReplies(true);  // the list's answer waits until the message has been seen
    auto widget = lastViewedWidget();
    EXPECT_EQ(widget->title(), "MONITOR");
    EXPECT_EQ(widget->subtitle(), "Last Viewed Monitor");
    EXPECT_TRUE(widget->shouldShowNoMonitorsMessage()) << "nothing viewed yet: the list is asked";
    EXPECT_TRUE(widget->isEqualToWidgetData(F2LastViewedMonitorWidget::lastViewedMonitorWidgetData()));
    EXPECT_TRUE(lastViewedWidget()->isEqualToWidgetData(widget->widgetData())) << "every such widget is the same widget";
    show(widget);
    EXPECT_FALSE(widget->marketGridView()->message()->isHidden());
    EXPECT_EQ(widget->marketGridView()->message()->text(), "No monitor selected");
    gateway_->setHoldReplies(false);

    // The first row of the first group is taken and stored as the last viewed monitor.
    ASSERT_TRUE(harness_->runUntil([&] { return widget->dataSource() != nullptr; }));
    EXPECT_EQ(context_->lastViewedMonitor()->viewKey(), MarketViews::kMonitorKey);
    EXPECT_EQ(widget->viewKey(), MarketViews::kMonitorKey);
    EXPECT_TRUE(widget->marketGridView()->message()->isHidden());
    // Both conditions matter: data can be there while a request is still running, and the info
    // line is read next.
    ASSERT_TRUE(harness_->runUntil([&] { return widget->haveData() && !widget->isLoading(); }));
    harness_->pump();
    ASSERT_TRUE(widget->dataSource()->viewData());
    EXPECT_EQ(widget->subtitle(), "Last Viewed Monitor") << "the view's name goes into the info line only";
    // A search fixed to position 0 tests the prefix, so the info line must begin with the view's
    // name in brackets and a space.
    EXPECT_EQ(widget->info().rfind("(" + widget->dataSource()->viewData()->name() + ") ", 0), 0u) << widget->info();

    // Header taps do not sort.
    auto& grid = *widget->marketGridView()->grid();
    auto header = std::dynamic_pointer_cast<F2MarketDataHeader>(grid.gridHeaderView());
    ASSERT_TRUE(header);
    // The options are noted before the tap, so the check holds for whatever sorting the view came
    // with.
    const auto before = widget->dataSource()->sortOptions();
    widget->selectedHeader(*header, *F2GridColumnHeader::create(ui::Rect{}, "Last", 0, 2, {}), 2);
    EXPECT_EQ(widget->dataSource()->sortOptions(), before);
    harness_->savePng("last-viewed-monitor-widget-pad", *widget->view());

    // Another monitor opened: the widget follows; a change of the key type alone changes nothing.
    context_->lastViewedMonitor()->setViewKey("KLP 815");
    ASSERT_TRUE(harness_->runUntil([&] { return widget->viewKey() == "KLP 815"; }));
    // The pointer is kept because the key alone would not show a reload: a data source rebuilt for
    // the same monitor would have the same key but be another object.
    const auto source = widget->dataSource();
    context_->lastViewedMonitor()->setLastKeyType(F2LastViewedMonitor::kKeyTypeCoverageMonitor);
    harness_->pump();
    EXPECT_EQ(widget->dataSource(), source);
    EXPECT_EQ(widget->viewKey(), "KLP 815");
}

TEST_F(MonitorWidgetsTest, ALastViewedWidgetWithoutMonitorsKeepsItsMessage) {
    // This user has no monitors: the list answers without groups.
    auto widget = lastViewedWidget();
    show(widget);
    // The message is also shown before any answer, so the checks count only after the list has
    // answered and the pump has let the widget react.
    ASSERT_TRUE(harness_->runUntil([&] { return widget->monitorsListModel()->responseIsReady(); }));
    harness_->pump();
    EXPECT_FALSE(widget->dataSource());
    // An answer without monitors leaves all as it was: no data source, a visible message and no
    // stored key. The lookup of a first monitor in this model finds none either.
    EXPECT_FALSE(widget->marketGridView()->message()->isHidden());
    EXPECT_FALSE(context_->lastViewedMonitor()->viewKey());
    EXPECT_FALSE(F2LastViewedMonitorWidget::lastViewedMonitorIndexPathFromModel(*widget->monitorsListModel()));
}

TEST_F(MonitorWidgetsTest, TheMonitorsCatalogueListsLastViewedCoverageAndTheUsersMonitors) {
    views_->addUserWithMonitors(kUser);
    auto coverage = std::make_shared<FakeCoverage>();
    auto catalogue = F2MonitorAppWidgets::create(context_, coverage);
    // Making the catalogue asks for the coverage status once. The fake has not answered yet, so no
    // coverage section can appear.
    EXPECT_EQ(coverage->refreshes, 1);
    // The unnamed section with the last-viewed widget does not depend on the list, so it is there
    // at once.
    EXPECT_EQ(sectionNames(*catalogue), std::vector<std::string>{""});
    const auto first = catalogue->widgetForSection(0, 0);
    EXPECT_EQ(first->title(), std::optional<std::string>("Last Viewed Monitor"));
    EXPECT_TRUE(first->data()->isEqual(F2LastViewedMonitorWidget::lastViewedMonitorWidgetData()));

    ASSERT_TRUE(harness_->runUntil([&] { return catalogue->monitorsListModel()->responseIsReady(); }));
    harness_->pump();
    EXPECT_EQ(sectionNames(*catalogue), (std::vector<std::string>{"", "My Monitors", "Shared"}));
    // Section 0 is the unnamed one, so this is the second monitor of "My Monitors".
    const auto global = catalogue->widgetForSection(1, 1);
    EXPECT_EQ(global->title(), std::optional<std::string>("Global 2000"));
    EXPECT_EQ(global->data()->key(), std::optional<std::string>(kMonitorWidgetReuseIdentifier));
    EXPECT_EQ(stringProperty(global->data(), kMarketGridWidgetViewKeyDataKey), "MONITOR TICKERLIST:USR:1");

    // The answer reaches the catalogue during this call, so its sections are read without a pump.
    // The new section goes between the unnamed one and the user's groups and moves those down by
    // one.
    coverage->answer(true);
    EXPECT_EQ(sectionNames(*catalogue), (std::vector<std::string>{"", "Investment Banking", "My Monitors", "Shared"}));
    const auto summary = catalogue->widgetForSection(1, 0);
    EXPECT_EQ(summary->title(), std::optional<std::string>("Coverage Dashboard"));
    EXPECT_TRUE(summary->data()->isEqual(F2IBCMSummaryWidget::createWidgetData()));
    // The status can also be withdrawn: a later negative answer removes the section and the groups
    // move back up.
    coverage->answer(false);
    EXPECT_EQ(sectionNames(*catalogue), (std::vector<std::string>{"", "My Monitors", "Shared"}));

    // The app offers the catalogue and makes the three widgets by key.
    auto app = std::make_shared<F2MonitorsApp>(context_);
    ASSERT_EQ(app->appWidgets().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2MonitorAppWidgets>(app->appWidgets().front()));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2LastViewedMonitorWidget>(app->createWidgetController(F2LastViewedMonitorWidget::lastViewedMonitorWidgetData(), context_)));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2IBCMSummaryWidget>(app->createWidgetController(F2IBCMSummaryWidget::createWidgetData(), context_)));
    // A key the app does not know gives no controller, so callers must expect null.
    EXPECT_FALSE(app->createWidgetController(F2WidgetData::dataWithApp(std::string("Monitors"), std::string("Other"), 1), context_));
}

TEST_F(MonitorWidgetsTest, TheMarketsCatalogueOffersTheStoredMonitorsAsTilesAndGrids) {
    auto app = std::make_shared<F2MarketsApp>(context_);
    // One catalogue only: each one's model also asks the gateway, and the answer it keeps would
    // fill a second catalogue made a moment later.
    const auto first = app->appWidgets();
    ASSERT_EQ(first.size(), 1u);
    // The catalogue builds on the stored list, and at this point nothing has been stored.
    EXPECT_EQ(first.front()->sectionCount(), 0u) << "no stored monitors list yet";

    // The app's own model asks for the list; its answer is kept, so a new catalogue has it.
    app->setup();
    ASSERT_TRUE(harness_->runUntil([&] { return app->marketMonitorsListModel()->hasAnswered(); }));
    // Asked for after the answer has come, since this is a new catalogue that starts from the
    // stored list, unlike the one above.
    const auto catalogue = app->appWidgets().front();
    const auto names = sectionNames(*catalogue);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "World Indices");
    // One section can mix both kinds: World Equity Indices is offered as the tile widget and World
    // Currency Rates as a grid on "FXGN".
    ASSERT_EQ(catalogue->widgetCountForSection(0), 2u);
    const auto wei = catalogue->widgetForSection(0, 0);
    EXPECT_EQ(wei->title(), std::optional<std::string>("World Equity Indices"));
    EXPECT_EQ(wei->data()->key(), std::optional<std::string>(kMarketDataWidgetReuseIdentifier));
    const auto wcr = catalogue->widgetForSection(0, 1);
    EXPECT_EQ(wcr->data()->key(), std::optional<std::string>(kMarketWidgetReuseIdentifier));
    EXPECT_EQ(stringProperty(wcr->data(), kMarketGridWidgetViewKeyDataKey), "FXGN");
    EXPECT_EQ(stringProperty(wcr->data(), kMarketGridWidgetSubtitleDataKey), "World Currency Rates");
    // The monitor-service components' groups are there without prototypes.
    ASSERT_GE(names.size(), 2u);
    // The group keeps its place and its name in the catalogue but counts no widgets, so code going
    // through the sections must expect an empty one.
    EXPECT_EQ(names[1], "Credit");
    EXPECT_EQ(catalogue->widgetCountForSection(1), 0u);
}

// With the connection up at creation the view is asked once more while the first request is
// still out: the view provider drops that second ask, so the gateway sees a single request.
TEST_F(MonitorWidgetsTest, TheTileWidgetMadeWhileConnectedSendsOneRequest) {
    // The connection must be up before the widget is made, because this case is about creation
    // while connected. The status object is therefore started and awaited first and then put into
    // a new context.
    auto status = F2TransportConnectionStatus::create();
    status->runningStateDidStart();
    ASSERT_TRUE(harness_->runUntil([&] { return status->connectionStatus() == F2TransportConnectionStatus::Connected; }));
    context_ = makeContext(status);
    ASSERT_TRUE(context_->isConnected());
    // Requests are counted per view key, and the difference to this number is what the widget
    // itself caused.
    const int before = views_->marketViewSteps(MarketViews::kWorldIndicesKey);
    auto widget = F2MarketDataWidget::create(
        F2MarketDataWidget::widgetDataWithViewKey(MarketViews::kWorldIndicesKey, 117, 0, std::nullopt, std::nullopt), context_);
    ASSERT_TRUE(harness_->runUntil([&] { return widget->haveData(); }));
    // The first request has been answered by now. The extra second gives a second one time to
    // reach the gateway, where it would raise the count to before + 2.
    harness_->advance(1);
    EXPECT_EQ(views_->marketViewSteps(MarketViews::kWorldIndicesKey), before + 1);
}

// What the transport does when it runs again: tell its running-state observers, from its own thread.
void transportStartsRunning(TarvoTransport& transport) {
    // The list is taken on the calling thread and used by reference on the other one, which is
    // sound because the join keeps this function from returning first. After the return the
    // observers have been called, but work they passed on to another thread can still be pending,
    // so callers pump or wait afterwards.
    const auto observers = transport.observersFor<TarvoTransportStateRunningObserver>();
    std::thread([&] {
        for (const auto& observer : observers) observer->runningStateDidStart();
    }).join();
}

// Counts the requests for the list of monitors, which is itself a view with the key "Monitors";
// requests for a single monitor's view are left out.
std::size_t monitorsListRequests(const testgateway::ViewServices& views) {
    std::size_t count = 0;
    for (const auto& request : views.requests())
        if (request.viewKey == "Monitors") ++count;
    return count;
}

// A widget whose first list request failed tries again when the connection comes back, even while
// it is not on screen (its home screen covered by another one), and then shows the first monitor.
TEST_F(MonitorWidgetsTest, ALastViewedWidgetOffScreenRetriesTheListWhenTheConnectionComesBack) {
    views_->addUserWithMonitors(kUser);
    // Set before the widget is created, since creation sends the list request that is meant to
    // fail.
    views_->scriptError(4, "Service unavailable");
    auto widget = lastViewedWidget();
    ASSERT_TRUE(harness_->runUntil([&] { return monitorsListRequests(*views_) == 1u; }));
    // Waiting for the request first is needed: a provider that has not started is not loading
    // either, and the test would go on before the failure had happened.
    ASSERT_TRUE(harness_->runUntil([&] { return !widget->monitorsListModel()->dataProvider()->loading(); }));
    harness_->pump();
    ASSERT_FALSE(widget->dataSource()) << "the failed list gave no monitor";
    // The widget was never passed to show(), so it stands for one whose home screen is covered.
    ASSERT_FALSE(widget->isVisible());

    transportStartsRunning(*transport_);
    ASSERT_TRUE(harness_->runUntil([&] { return widget->dataSource() != nullptr; }));
    // More than one is enough here; what matters is that the list was asked for again, and the key
    // below shows that the answer was used.
    EXPECT_GT(monitorsListRequests(*views_), 1u);
    EXPECT_EQ(widget->viewKey(), MarketViews::kMonitorKey);
    EXPECT_EQ(context_->lastViewedMonitor()->viewKey(), MarketViews::kMonitorKey);

    // With a monitor the connection's return asks for no list.
    const auto asked = monitorsListRequests(*views_);
    transportStartsRunning(*transport_);
    harness_->pump();
    EXPECT_EQ(monitorsListRequests(*views_), asked);
}

// A shown tile widget asks for its view again when the connection comes back.
TEST_F(MonitorWidgetsTest, AShownTileWidgetReloadsWhenTheConnectionComesBack) {
    auto widget = F2MarketDataWidget::create(
        F2MarketDataWidget::widgetDataWithViewKey(MarketViews::kWorldIndicesKey, 117, 0, std::nullopt, std::nullopt), context_);
    // The widget is shown with the same calls in the same order as in show(), which takes grid
    // widgets and so is not used for this one.
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
    widget->setWidgetView(widget->createWidgetView());
    widget->widgetViewWasAdded();
    widget->widgetDidAppear();
    // Every ask made so far answered (the one at appearing included), so the next step is a new ask.
    const auto& provider = widget->dataSource()->rawData()->dataProvider();
    ASSERT_TRUE(harness_->runUntil([&] { return widget->haveData() && !provider->loading(); }));
    harness_->pump();
    // Taken after the earlier asks have settled, so that a late step of theirs cannot pass for the
    // reload.
    const int before = views_->marketViewSteps(MarketViews::kWorldIndicesKey);

    transportStartsRunning(*transport_);
    // The restart is reported from another thread and the request goes out some time later, so the
    // count is waited for instead of being read at once.
    ASSERT_TRUE(harness_->runUntil([&] { return views_->marketViewSteps(MarketViews::kWorldIndicesKey) == before + 1; }));
}

}  // namespace
