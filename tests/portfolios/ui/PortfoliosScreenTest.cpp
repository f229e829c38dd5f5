// The Portfolios app of a logged-in user against the demo portfolio service, on the phone and the
// pad: the list and its default portfolio, the commands, the portfolio's tree on the pad and drill
// levels on the phone, the refresh cycle and its failures, the grid's widths, colours and arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridColumn.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Invocation/F2PRTApp.h"
#include "src/portfolios/ui/Invocation/F2PRTSegue.h"
#include "src/portfolios/ui/Model/F2PRTListModel.h"
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"
#include "src/portfolios/ui/Model/F2TableGridPRTColumn.h"
#include "src/portfolios/ui/Model/F2TableGridPRTSection.h"
#include "src/portfolios/ui/ViewControllers/F2PRTBenchmarksViewController.h"
#include "src/portfolios/ui/ViewControllers/F2PRTListViewController.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewController.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewControllerPad.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewControllerPhone.h"
#include "src/portfolios/ui/Views/F2PRTTitleView.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/popover/F2PopoverController.h"
#include "platform/ui/PopoverController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "platform/ui/NavigationItem.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/portfolios/Model/F2PRTBenchmarksModel.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/OvenView/F2OvenPieView.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/PrambleServices.h"
#include "testing/gateway/portfolios/PortfolioServices.h"
#include "testing/harness/ScreenHarness.h"
#include "platform/ui/Image.h"
#include "tests/portfolios/PortfolioFixture.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "tests/dataservices/DataServicesTestSupport.h"
#include "tests/settings/LockTestSupport.h"

namespace {

namespace ui = platform::ui;
using testgateway::PortfolioServices;
using lock_test::SessionLockAdapter;

class PortfoliosScenario : public dataservices_test::TransactionLayerScenario, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr std::int64_t kOwner = 1541;
    bool pad() const { return GetParam(); }

    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(pad() ? testing_support::ScreenHarness::Options::pad()
                                                                          : testing_support::ScreenHarness::Options::phone());
        // The phone's benchmark and exceptions labels run from the container's left side and to
        // its right side by design, so their text meets the screen's sides there.
        if (pad()) harness_->checkLabelLayout();
        KXTheme::setTheme(F2Theme::create());
        TransactionLayerScenario::SetUp();
        services_ = PortfolioServices::install(*gateway_);
        lists_ = testgateway::PrambleServices::install(*gateway_);
        marketDataLocks_ = testgateway::MarketDataLockServices::install(*gateway_);
        services_->setMarketDataLock(marketDataLocks_);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
        lockManager_ = F2MarketDataLockManager::create(transport_);
        lockAdapter_ = std::make_shared<SessionLockAdapter>(lockManager_);
        factory_->getInstance()->setMarketDataLockAdapter(lockAdapter_);
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        members.marketDataLockManager = lockManager_;
        context_ = F2UserContext::create(std::move(members));
        app_ = std::make_shared<F2PRTApp>(context_);
        app_->setup();
        stack_ = app_->appStack();
    }
    void TearDown() override {
        for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        lastOpened_.reset();
        window_.reset();
        stack_.reset();
        app_.reset();
        context_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        if (factory_ && factory_->getInstance()) factory_->getInstance()->setMarketDataLockAdapter(nullptr);
        lockAdapter_.reset();
        lockManager_.reset();
        TransactionLayerScenario::TearDown();
        KXTheme::setTheme(nullptr);
        harness_.reset();
    }

    void perform(const std::shared_ptr<F2Segue>& segue) {
        ASSERT_TRUE(segue);
        segue->setAppStack(stack_);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
    }
    std::shared_ptr<F2PRTListViewController> list() const {
        return std::dynamic_pointer_cast<F2PRTListViewController>(stack_->rootViewControllerForContext(0));
    }
    std::shared_ptr<ui::ViewController> detail() const { return stack_->topViewControllerForContext(pad() ? 1 : 0); }
    std::shared_ptr<F2PRTViewController> portfolio() const { return std::dynamic_pointer_cast<F2PRTViewController>(detail()); }
    void showStack() {
        if (auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack_)) window_ = harness_->show(split->stackSplitViewController());
        else if (auto phone = std::dynamic_pointer_cast<F2AppStackControllerPhone>(stack_)) window_ = harness_->show(phone->navigationController());
        harness_->pump();
    }
    bool listAnswered() { return harness_->runUntil([&] { return list() && list()->model()->responseIsReady(); }); }
    // The portfolio shown once its first (or next) reply is in and the overlay has gone.
    std::shared_ptr<F2PRTViewController> opened(const std::string& key, const std::string& title) {
        if (!window_ && pad()) {
            // The pad's list opens its default portfolio first.
            showStack();
            if (!listAnswered() || !harness_->runUntil([&] { return portfolio() != nullptr; })) return nullptr;
        }
        perform(F2PRTSegue::prtWithKey(key, title));
        if (!window_) showStack();
        auto screen = portfolio();
        lastOpened_ = screen;
        if (!screen) return nullptr;
        // The shell's frame tells the stack's screens they appear; shown alone, the screen is told here.
        screen->view();
        screen->viewWillAppear(false);
        if (!harness_->runUntil([&] { return screen->viewStateModel()->tableDataModel() && screen->data(); })) return nullptr;
        harness_->advanceUntil([&] { return !screen->modalLoadingView()->active(); }, 5);
        return screen;
    }
    // The first-column texts of the visible rows, section by section.
    static std::vector<std::vector<std::string>> shownNames(F2PRTViewController& screen) {
        std::vector<std::vector<std::string>> out;
        for (const auto& section : screen.data()->visibleSections()) {
            out.emplace_back();
            for (const auto& row : section->visibleRows()) {
                const auto* prt = dynamic_cast<const F2TableGridPRTRow*>(row.get());
                out.back().push_back(prt ? prt->row()->dataCellAt(0)->displayString() : "?");
            }
        }
        return out;
    }
    static ui::IndexPath pathOf(F2PRTViewController& screen, const std::string& name) {
        const auto names = shownNames(screen);
        for (std::size_t s = 0; s < names.size(); ++s)
            for (std::size_t r = 0; r < names[s].size(); ++r)
                if (names[s][r] == name) return IndexPathF2GridView::indexPathWithGridSection(s, r, 0);
        ADD_FAILURE() << "no row " << name;
        return IndexPathF2GridView::indexPathWithGridSection(0, 0, 0);
    }
    void savePng(const std::string& name) {
        harness_->pump();
        harness_->savePng(name + (pad() ? "-pad" : "-phone"));
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<PortfolioServices> services_;
    std::shared_ptr<testgateway::PrambleServices> lists_;
    std::shared_ptr<testgateway::MarketDataLockServices> marketDataLocks_;
    std::shared_ptr<F2MarketDataLockManager> lockManager_;
    std::shared_ptr<SessionLockAdapter> lockAdapter_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2PRTApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<ui::Window> window_;
    // The portfolio screen opened last (on the pad the list may open its default one after it).
    std::shared_ptr<F2PRTViewController> lastOpened_;
};

TEST_P(PortfoliosScenario, TheListOpensItsPortfolios) {
    perform(app_->launchSegue());
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->title(), pad() ? "All Portfolios" : "Portfolios");
    showStack();
    ASSERT_TRUE(listAnswered());
    auto table = list()->tableView();
    ASSERT_EQ(list()->numberOfSections(*table), 2u);
    EXPECT_EQ(list()->titleForHeader(*table, 1), "SHARED PORTFOLIOS");
    if (pad()) {
        // The first portfolio of the second section opens by itself, titled by its row.
        ASSERT_TRUE(harness_->runUntil([&] { return portfolio() != nullptr; }));
        EXPECT_EQ(portfolio()->viewKey(), PortfolioServices::kDeskKey);
        EXPECT_EQ(portfolio()->portfolioName(), "Desk Tickers");
        EXPECT_EQ(table->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 1));
    } else {
        EXPECT_FALSE(portfolio());
    }
    savePng("portfolios-list");
    // A row opens its portfolio, titled by its link.
    list()->didSelect(*table, ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(harness_->runUntil([&] { return portfolio() && portfolio()->viewKey() == PortfolioServices::kTickerListKey; }));
    EXPECT_EQ(portfolio()->portfolioName(), "Tech Tickers");
    EXPECT_EQ(list()->currentPortfolio(), PortfolioServices::kTickerListKey);
    // Launching again when the stack exists pushes nothing.
    const auto before = list();
    const auto top = stack_->topViewControllerForContext(0);
    perform(app_->launchSegue());
    harness_->pump();
    EXPECT_EQ(list(), before);
    EXPECT_EQ(stack_->topViewControllerForContext(0), top);
}

TEST_P(PortfoliosScenario, AnEmptyListSaysSo) {
    services_->addUserWithoutPortfolios(kUser);
    perform(app_->launchSegue());
    showStack();
    ASSERT_TRUE(listAnswered());
    harness_->pump();
    EXPECT_FALSE(list()->errorLabel()->isHidden());
    EXPECT_EQ(list()->errorLabel()->text(), "No Portfolios found");
    EXPECT_TRUE(list()->tableView()->isHidden());
    EXPECT_FALSE(portfolio());
}

TEST_P(PortfoliosScenario, CommandsOpenTheListAndTheIndexMovers) {
    auto commands = context_->commandSystem();
    ASSERT_TRUE(commands);
    for (const char* text : {"PRT", "ABC US Equity PRT"}) EXPECT_TRUE(commands->segueForCommand(F2Command::create(text))) << text;
    EXPECT_TRUE(commands->parserForCommand(*F2Command::create("ABC Index IMOV")));
    EXPECT_FALSE(commands->parserForCommand(*F2Command::create("PRTX")));
}

TEST_P(PortfoliosScenario, ThePortfolioShowsItsLevels) {
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->exceptionsText(), "1 Exception");
    EXPECT_EQ(screen->selectedBenchmarkName(), "Alpha Global Equity");
    // Live, timed data: the base asks the screen for its status-bar time stamp.
    EXPECT_TRUE(static_cast<const F2ViewController&>(*screen).showsStatusBarTimestamp());
    using Names = std::vector<std::vector<std::string>>;
    if (pad()) {
        auto padScreen = std::dynamic_pointer_cast<F2PRTViewControllerPad>(screen);
        ASSERT_TRUE(padScreen);
        // "ALL SECURITIES" folded, the total, the sectors.
        EXPECT_EQ(shownNames(*screen), (Names{{"TOTAL"}, {"TOTAL"}, {"Information Technology", "Health Care", "Financials"}}));
        EXPECT_EQ(padScreen->aggregationHeaderLabel()->text(), "GICS SECTORS");
        auto title = std::dynamic_pointer_cast<F2PRTTitleView>(padScreen->navigationItem()->titleView());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->benchmarkLabel()->text(), "vs Alpha Global Equity");
        EXPECT_EQ(title->exceptionsLabel()->text(), "1 Exception");
        EXPECT_TRUE(padScreen->benchmarksItem()->isEnabled());
        // The totals cannot be selected; a sector and the all-securities row unfold.
        EXPECT_TRUE(padScreen->willSelectCellAtIndexPath(*screen->gridView(), IndexPathF2GridView::indexPathWithGridSection(0, 0, 0)));
        EXPECT_FALSE(padScreen->willSelectCellAtIndexPath(*screen->gridView(), IndexPathF2GridView::indexPathWithGridSection(1, 0, 0)));
        padScreen->didSelectCellAtIndexPath(*screen->gridView(), pathOf(*screen, "Information Technology"));
        padScreen->didSelectCellAtIndexPath(*screen->gridView(), IndexPathF2GridView::indexPathWithGridSection(0, 0, 0));
        const auto names = shownNames(*screen);
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0].size(), 8u);  // the total and the seven positions with value
        EXPECT_EQ(names[2], (std::vector<std::string>{"Information Technology", "Software", "Semiconductors", "Health Care", "Financials"}));
        // Sorted by market value, descending: the tree keeps its groups, each sorted.
        screen->setSortOptions({1, 1, 1});
        screen->reloadGridWithFlash(false);
        savePng("portfolio-tree-sorted");
        const auto header = screen->cellForHeaderColumn(*screen->gridView(), 1, 0);
        EXPECT_TRUE(header->imageView()->image());
        // A refresh of the same parameters keeps the groups open.
        screen->refresh(true);
        ASSERT_TRUE(harness_->runUntil([&] { return services_->steps(PortfolioServices::kGrowthKey) >= 2; }));
        harness_->pump();
        EXPECT_EQ(shownNames(*screen)[2].size(), 5u);
        // The heat map: "Heatmap" shows it, a second touch of it does nothing.
        padScreen->toggleControl()->setSelectedSegment(1);
        padScreen->toggleFromSwitch();
        EXPECT_FALSE(screen->pieView()->isHidden());
        padScreen->toggleFromSwitch();
        EXPECT_FALSE(screen->pieView()->isHidden());
        EXPECT_TRUE(screen->gridView()->isHidden());
        savePng("portfolio-heatmap");
        padScreen->toggleControl()->setSelectedSegment(0);
        padScreen->toggleFromSwitch();
        EXPECT_FALSE(screen->gridView()->isHidden());
        savePng("portfolio-tree");
    } else {
        auto phone = std::dynamic_pointer_cast<F2PRTViewControllerPhone>(screen);
        ASSERT_TRUE(phone);
        EXPECT_EQ(shownNames(*screen), (Names{{"TOTAL"}, {"Information Technology", "Health Care", "Financials"}}));
        EXPECT_EQ(phone->benchmarksLabel()->text(), "Benchmark Alpha Global Equity");
        savePng("portfolio-levels-top");
        // A sector drills in; its aggregate on top stays; Back drills out.
        phone->didSelectCellAtIndexPath(*screen->gridView(), pathOf(*screen, "Information Technology"));
        EXPECT_EQ(shownNames(*screen), (Names{{"Information Technology"}, {"Software", "Semiconductors"}}));
        EXPECT_TRUE(phone->segmentedControl()->isHidden());
        phone->didSelectCellAtIndexPath(*screen->gridView(), pathOf(*screen, "Software"));
        EXPECT_EQ(shownNames(*screen)[1], (std::vector<std::string>{"ABC CORP", "MSX SYSTEMS"}));
        phone->didSelectCellAtIndexPath(*screen->gridView(), pathOf(*screen, "Software"));  // the aggregate on top: stays
        EXPECT_EQ(phone->currentNode()->name(), "Software");
        savePng("portfolio-levels-drilled");
        // A refresh keeps the level while it exists.
        screen->refresh(true);
        ASSERT_TRUE(harness_->runUntil([&] { return services_->steps(PortfolioServices::kGrowthKey) >= 2; }));
        harness_->pump();
        EXPECT_EQ(phone->currentNode()->name(), "Software");
        phone->didTapBack();
        phone->didTapBack();
        EXPECT_EQ(phone->currentNode(), phone->rootNode());
        EXPECT_FALSE(phone->segmentedControl()->isHidden());
        // Each view keeps its own sort.
        screen->setSortOptions({1, 1, 1});
        screen->reloadGridWithFlash(false);
        phone->setShowingHoldings(true);
        EXPECT_EQ(screen->sortOptions(), (GridSortOptions{}));
        EXPECT_EQ(shownNames(*screen)[0].size(), 7u);  // every position with value, the exception too
        phone->setShowingHoldings(false);
        EXPECT_EQ(screen->sortOptions(), (GridSortOptions{1, 1, 1}));
        harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
        savePng("portfolio-levels-landscape");
        harness_->rotate(platform::DeviceOrientation::Portrait);
    }
}

TEST_P(PortfoliosScenario, TheGridMeasuresColoursAndFlashes) {
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    auto& grid = *screen->gridView();
    const auto& columns = screen->data()->columns();
    double total = 0;
    for (const auto& column : columns) total += column->width();
    EXPECT_GE(total + 0.5, grid.bounds().size.width);  // the columns fill the grid (the cap: GridWidthsColoursArrowsAndLabelsOfATable)
    // Profit columns: positive in green.
    std::size_t pnl = 0;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c]->title() == "P&L") pnl = c;
    ASSERT_GT(pnl, 0u);
    const auto names = shownNames(*screen);
    const std::size_t groups = names.size() - 1;
    for (std::size_t r = 0; r < names[groups].size(); ++r) {
        auto cell = std::dynamic_pointer_cast<F2MarketDataGridCell>(screen->cellForRow(grid, r, pnl, groups));
        ASSERT_TRUE(cell);
        const auto row = std::dynamic_pointer_cast<F2TableGridPRTRow>(screen->rowAtPath(IndexPathF2GridView::indexPathWithGridSection(groups, r, 0)));
        const auto* column = dynamic_cast<const F2TableGridPRTColumn*>(columns[pnl].get());
        ASSERT_TRUE(column);
        const double value = row->row()->dataCellAt(static_cast<int>(column->columnIndex()))->numericValue();
        if (value > 0) {
            EXPECT_EQ(cell->cellTextColor(), std::optional<ui::Color>(UIColorF2Theme::F2green())) << names[groups][r];
        }
    }
    // A refresh of the same shape updates the visible cells in place: a mark left on a shown cell
    // stays, which rebuilding the cell would wipe. One of another shape rebuilds them.
    harness_->pump();
    const auto shownPath = IndexPathF2GridView::indexPathWithGridSection(groups, 0, pnl);
    const auto marked = grid.visibleCellAtIndexPath(shownPath);
    ASSERT_TRUE(marked);
    marked->setAccessibilityIdentifier("marked");
    const auto before = screen->data();
    screen->refresh(true);
    ASSERT_TRUE(harness_->runUntil([&] { return screen->data() != before; }));
    harness_->pump();
    ASSERT_TRUE(screen->data()->isSimilarToTable(*before));
    EXPECT_EQ(grid.visibleCellAtIndexPath(shownPath).get(), marked.get());
    EXPECT_EQ(marked->accessibilityIdentifier(), "marked");
    services_->removeSector(PortfolioServices::kGrowthKey, "Financials");
    const auto similar = screen->data();
    screen->refresh(true);
    ASSERT_TRUE(harness_->runUntil([&] { return screen->data() != similar && !screen->data()->isSimilarToTable(*similar); }));
    harness_->pump();
    const auto rebuilt = grid.visibleCellAtIndexPath(shownPath);
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt->accessibilityIdentifier(), "marked");
}

TEST_P(PortfoliosScenario, FailuresAndTheRefreshCycle) {
    // An empty portfolio says so and stops the timer's refreshes until a forced one.
    auto closed = opened(PortfolioServices::kClosedKey, "Closed Fund");
    ASSERT_FALSE(closed);
    auto screen = lastOpened_;
    ASSERT_TRUE(screen);
    ASSERT_TRUE(harness_->runUntil([&] { return screen->refreshDidFail(); }));
    EXPECT_EQ(screen->modalLoadingView()->loadingLabel()->text(), F2PRTViewController::kEmptyPortfolioText);
    savePng("portfolio-empty");
    const auto sent = services_->requests().size();
    screen->refresh(false);
    harness_->pump();
    EXPECT_EQ(services_->requests().size(), sent);
    screen->applicationDidBecomeActive();  // becoming active forces one
    ASSERT_TRUE(harness_->runUntil([&] { return services_->requests().size() > sent; }));

    // A server text of code 101 is shown as it came; the background closes the session.
    auto growth = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(growth);
    services_->scriptError(101, "Portfolio session expired");
    growth->refresh(true);
    ASSERT_TRUE(harness_->runUntil([&] { return growth->refreshDidFail(); }));
    EXPECT_EQ(growth->modalLoadingView()->loadingLabel()->text(), "Portfolio session expired");
    harness_->enterBackground();
    ASSERT_TRUE(harness_->runUntil([&] { return !services_->closedSessions().empty(); }));
    EXPECT_EQ(services_->closedSessions().front().substr(0, 2), "S-");
}

TEST_P(PortfoliosScenario, LockedMarketDataCoversThePortfolio) {
    // Market data at the user's desktop: the view is refused, the screen says so over everything
    // and shows no positions.
    marketDataLocks_->setAtDesktop(kUser, true);
    if (pad()) {
        showStack();
        ASSERT_TRUE(listAnswered());
    }
    perform(F2PRTSegue::prtWithKey(PortfolioServices::kGrowthKey, "Growth"));
    if (!window_) showStack();
    auto screen = portfolio();
    ASSERT_TRUE(screen);
    screen->view();
    screen->viewWillAppear(false);
    ASSERT_TRUE(harness_->runUntil([&] { return lockManager_->status() == 1; }));
    harness_->advanceUntil([&] { return !screen->modalLoadingView()->active(); }, 5);
    EXPECT_FALSE(screen->viewStateModel()->tableDataModel());
    EXPECT_FALSE(screen->data());
    EXPECT_FALSE(screen->refreshDidFail());
    const auto denied = screen->deniedView();
    ASSERT_TRUE(denied);
    EXPECT_TRUE(denied->superview() && denied->alpha() > 0);
    // It covers the grid and the heat map: it is the view's frontmost child.
    ASSERT_FALSE(screen->view()->subviews().empty());
    EXPECT_EQ(screen->view()->subviews().back().get(), static_cast<ui::View*>(denied.get()));
    savePng("portfolio-locked");

    // The market data taken back from the desktop (the password given, the terminal locked): the
    // portfolio asks again at once and shows its positions.
    bool unlocked = false;
    lockManager_->passwordEntered(kPassword, [&unlocked](bool success, const std::optional<std::string>&) { unlocked = success; });
    ASSERT_TRUE(harness_->runUntil([&] { return unlocked && screen->data() != nullptr; }));
    EXPECT_TRUE(screen->viewStateModel()->tableDataModel());
    // The denied view fades out and leaves.
    EXPECT_TRUE(harness_->advanceUntil([&] { return !denied->superview(); }, 5));
}

TEST_P(PortfoliosScenario, BenchmarksAndOptions) {
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    auto benchmarks = screen->benchmarksViewController();
    ASSERT_TRUE(harness_->runUntil([&] { return screen->benchmarksModel()->hasData(); }));
    benchmarks->view();
    benchmarks->viewWillAppear(false);
    auto& table = *benchmarks->benchmarksView();
    benchmarks->update();
    ASSERT_EQ(benchmarks->numberOfSections(table), 3u);
    EXPECT_EQ(benchmarks->titleForHeader(table, 0), "Default");
    EXPECT_EQ(benchmarks->titleForHeader(table, 1), "BENCHMARK");
    EXPECT_EQ(benchmarks->titleForHeader(table, 2), "Indices");
    EXPECT_EQ(F2PRTBenchmarksViewController::sectionTitleForSourceName("Alpha Benchmarks"), "Alpha Benchmarks");
    EXPECT_EQ(benchmarks->cellForRow(table, ui::IndexPath::forRow(0, 0))->textLabel()->text(), "Alpha Global Equity");
    // Choosing "ABC Index" records it for the next request, which closing the screen starts.
    // A refresh on its way takes no new request (the choice would wait for the timer's): choose
    // between refreshes.
    const auto idle = [&] { return harness_->runUntil([&] { return !screen->viewStateModel()->dataProvider()->loading(); }); };
    ASSERT_TRUE(idle());
    ASSERT_TRUE(screen->viewStateModel()->viewState()->parameters_);
    const std::string session = screen->viewStateModel()->viewState()->parameters_->sessionId();
    benchmarks->willSelect(table, ui::IndexPath::forRow(0, 2));
    screen->onSettingsChanged();
    ASSERT_TRUE(harness_->runUntil([&] { return screen->selectedBenchmarkName() == std::optional<std::string>("ABC Index"); })) << [&] {
        std::string out;
        for (const auto& r : services_->requests()) {
            out += std::to_string(r.functionId) + " " + r.viewKey;
            for (const auto& [k, v] : r.arguments) out += " " + k + "=" + v;
            out += "\n";
        }
        return out + (screen->viewStateModel()->dataProvider()->loading() ? "loading" : "idle");
    }();
    // The portfolio's session closed once (on the pad the default portfolio shown first may close
    // its own when it goes).
    const auto closed = services_->closedSessions();
    EXPECT_EQ(std::count(closed.begin(), closed.end(), session), 1);
    // The default again.
    ASSERT_TRUE(idle());
    benchmarks->willSelect(table, ui::IndexPath::forRow(0, 0));
    screen->onSettingsChanged();
    ASSERT_TRUE(harness_->runUntil([&] { return screen->selectedBenchmarkName() == std::optional<std::string>("Alpha Global Equity"); }));
    auto options = screen->settingsViewController();
    EXPECT_EQ(options->title(), "Options");
    // On the pad the benchmarks open in a popover from the item at the top right.
    if (!pad()) return;
    auto anchor = ui::View::create(ui::Rect{screen->view()->bounds().size.width - 120, 0, 100, 1});
    screen->view()->addSubview(anchor);
    screen->showBenchmark(anchor);
    ASSERT_TRUE(harness_->runUntil([&] { return harness_->find(testing_support::ViewQuery::text("Alpha Global Equity")) != nullptr; }));
    savePng("portfolio-benchmarks");
}

INSTANTIATE_TEST_SUITE_P(Idioms, PortfoliosScenario, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace

namespace {

// The grid's header cell of a column, as the person sees it.
std::shared_ptr<F2TableGridHeaderCell> shownHeaderCell(testing_support::ScreenHarness& harness, std::size_t column) {
    for (const auto& view : harness.findAll(ui::input::ViewQuery::where(
             [](const ui::View& v) { return dynamic_cast<const F2TableGridHeaderCell*>(&v) != nullptr; }, "a header cell")))
        if (auto cell = std::dynamic_pointer_cast<F2TableGridHeaderCell>(view); cell && cell->colNumber() == column) return cell;
    return nullptr;
}

TEST_P(PortfoliosScenario, PadSortPopoverReopensAfterATapOutsideIt) {
    if (!pad()) GTEST_SKIP() << "the sort screen is a popover on the pad only";
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    harness_->pump();
    auto header = shownHeaderCell(*harness_, 1);
    ASSERT_TRUE(header) << harness_->dumpTree();
    harness_->tap(header);
    auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    savePng("portfolio-sort-popover");
    // Closed by the person tapping beside it: the next tap on a header opens it again at once.
    popover->padPopover()->tapOutside();
    harness_->pump();
    ASSERT_FALSE(F2PopoverController::visiblePopover());
    harness_->tap(shownHeaderCell(*harness_, 1));
    EXPECT_TRUE(F2PopoverController::visiblePopover());
}

TEST_P(PortfoliosScenario, PadTotalsRowTakesTheGridsColours) {
    if (!pad()) GTEST_SKIP() << "the phone's totals row keeps its own cell";
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    harness_->pump();
    const auto background = screen->gridView()->backgroundColor();
    // The all-securities row, the total under the aggregation header, a sector: one look, white
    // names on the grid's background.
    for (std::size_t section : {0u, 1u, 2u})
        for (std::size_t column : {0u, 1u}) {
            SCOPED_TRACE("section " + std::to_string(section) + ", column " + std::to_string(column));
            auto cell = std::dynamic_pointer_cast<F2MarketDataGridCell>(
                screen->gridView()->visibleCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(section, 0, column)));
            ASSERT_TRUE(cell);
            // Outside the first column each figure takes its own colour, as in every row.
            if (column == 0) {
                EXPECT_EQ(cell->cellTextColor(), ui::Color::whiteColor());
            }
            EXPECT_EQ(cell->backgroundColor(), background);
        }
    savePng("portfolio-tree-totals");
}

TEST_P(PortfoliosScenario, PadSwitchAndRotationThroughTheScreen) {
    if (!pad()) GTEST_SKIP() << "the pad's action bar";
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    auto padScreen = std::dynamic_pointer_cast<F2PRTViewControllerPad>(screen);
    ASSERT_TRUE(padScreen);
    auto control = padScreen->toggleControl();
    // The switch fills its holder on the action bar.
    EXPECT_EQ(control->frame().origin, (ui::Point{0, 0}));
    const auto& left = padScreen->stackItem()->leftActionItems();
    ASSERT_TRUE(left && left->size() == 1);
    auto holder = left->front();
    EXPECT_EQ(control->superview(), holder);
    EXPECT_EQ(holder->bounds().size, control->frame().size);
    // The shell's frame draws the action bar; here the holder is put on a window of its own.
    auto bar = ui::View::create({0, 0, holder->frame().size.width, holder->frame().size.height});
    bar->addSubview(holder);
    auto barWindow = harness_->show(bar);
    // Touching "Heatmap" shows the heat map; touching it again leaves it; "Table" comes back.
    const auto touchSegment = [&](std::size_t segment) {
        const auto size = control->bounds().size;
        harness_->tapAt(control, ui::Point{size.width * (segment + 0.5) / 2, size.height / 2});
        harness_->pump();
    };
    touchSegment(1);
    EXPECT_FALSE(screen->pieView()->isHidden());
    EXPECT_TRUE(screen->gridView()->isHidden());
    touchSegment(1);
    EXPECT_FALSE(screen->pieView()->isHidden());
    touchSegment(0);
    EXPECT_FALSE(screen->gridView()->isHidden());
    EXPECT_EQ(control->selectedSegment(), 0u);
    // "showHeatmap" from the grid moves the switch with it; from the heat map it does nothing.
    padScreen->showHeatmap(nullptr);
    EXPECT_FALSE(screen->pieView()->isHidden());
    EXPECT_EQ(control->selectedSegment(), 1u);
    padScreen->showHeatmap(nullptr);
    EXPECT_FALSE(screen->pieView()->isHidden());
    touchSegment(0);
    // The turn lays the action bar out for the orientation it goes to, with the list beside in
    // landscape: events and news lose their titles there and get them back in portrait.
    const auto titledItems = [&] {
        const auto& items = padScreen->stackItem()->rightActionItems();
        return items && items->size() == 4 && !(*items)[2]->title().empty() && !(*items)[3]->title().empty();
    };
    EXPECT_TRUE(titledItems());
    auto split = F2SplitViewController::f2SplitViewController(screen->view());
    ASSERT_TRUE(split);
    // The list beside in both orientations, and the screen still standing the other way when
    // told: only the orientation given can tell the layout which way it goes.
    split->setLandscapeLayout(1);
    split->setPortraitLayout(1);
    ui::Screen::main().setInterfaceOrientation(ui::InterfaceOrientation::Portrait);
    padScreen->willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft, 0.3);
    EXPECT_FALSE(titledItems());
    ui::Screen::main().setInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft);
    padScreen->willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation::Portrait, 0.3);
    EXPECT_TRUE(titledItems());
    ui::Screen::main().clearInterfaceOrientation();
}

TEST_P(PortfoliosScenario, PhoneRefreshThatDropsTheGroupBringsBackTheTopControls) {
    if (pad()) GTEST_SKIP() << "drill levels are the phone's";
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    auto phone = std::dynamic_pointer_cast<F2PRTViewControllerPhone>(screen);
    ASSERT_TRUE(phone);
    harness_->tap(screen->gridView()->visibleCellAtIndexPath(pathOf(*screen, "Financials")));
    harness_->pump();
    ASSERT_EQ(phone->currentNode()->name(), "Financials");
    ASSERT_TRUE(phone->segmentedControl()->isHidden());
    // The group is sold between two refreshes: the screen lands on the top level with its controls.
    services_->removeSector(PortfolioServices::kGrowthKey, "Financials");
    screen->refresh(true);
    ASSERT_TRUE(harness_->runUntil([&] { return services_->steps(PortfolioServices::kGrowthKey) >= 2; }));
    harness_->pump();
    EXPECT_EQ(phone->currentNode(), phone->rootNode());
    EXPECT_EQ(shownNames(*screen), (std::vector<std::vector<std::string>>{{"TOTAL"}, {"Information Technology", "Health Care"}}));
    for (const auto& control : {std::static_pointer_cast<ui::View>(phone->segmentedControl()),
                                std::static_pointer_cast<ui::View>(phone->benchmarksLabel()),
                                std::static_pointer_cast<ui::View>(phone->exceptionsLabel())})
        EXPECT_FALSE(control->isHidden());
    EXPECT_DOUBLE_EQ(screen->gridView()->frame().origin.y, phone->segmentedControl()->frame().origin.y + phone->segmentedControl()->frame().size.height);
    EXPECT_TRUE(phone->navigationItem()->leftBarButtonItems().empty());
    savePng("portfolio-levels-group-dropped");
}

TEST_P(PortfoliosScenario, PhoneLandscapeInsetFollowsTheSystemVersion) {
    if (pad()) GTEST_SKIP() << "the phone's container";
    struct Case {
        const char* version;
        double inset;
    };
    auto screen = std::dynamic_pointer_cast<F2PRTViewControllerPhone>(opened(PortfolioServices::kGrowthKey, "Growth"));
    ASSERT_TRUE(screen);
    for (const Case& c : {Case{"6.1", 0}, Case{"7.0", 20}}) {
        SCOPED_TRACE(c.version);
        platform::Device::current().setSystemVersion(c.version);
        F2DeviceSystemVersionResetForTesting();
        // The phone's stack here keeps its screens upright, so the interface turns by itself and
        // the screen is shown again, as after a turn.
        ui::Screen::main().setInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft);
        screen->viewWillAppear(false);
        EXPECT_DOUBLE_EQ(screen->gridContainerView()->frame().origin.y, c.inset);
        EXPECT_DOUBLE_EQ(screen->gridContainerView()->frame().size.height, screen->view()->bounds().size.height - c.inset);
        ui::Screen::main().setInterfaceOrientation(ui::InterfaceOrientation::Portrait);
        screen->viewWillAppear(false);
        EXPECT_DOUBLE_EQ(screen->gridContainerView()->frame().origin.y, 0);
    }
    ui::Screen::main().clearInterfaceOrientation();
    platform::Device::current().setSystemVersion("12.0");
    F2DeviceSystemVersionResetForTesting();
}

// A table made here, shown by the screen: the first column's cap, an uncapped totals text, the
// sort arrow's 12 points, the profit colours and the cells' accessibility.
TEST_P(PortfoliosScenario, GridWidthsColoursArrowsAndLabelsOfATable) {
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    auto& grid = *screen->gridView();
    const std::string longText(80, 'W');
    // Source columns: the name, five coloured ones, a note, then wide-titled figures that make
    // the grid wider than the screen (so no share is added to any column).
    std::vector<prt_test::FixtureColumn> sourceColumns = {{"NAME", "Name"},          {"P&L", "P&L", Column::REAL},
                                                          {"DAY CHG", "Day", Column::REAL}, {"CHG PCT", "Pct", Column::REAL},
                                                          {"+/-", "Diff", Column::REAL},    {"CTR] X", "Ctr", Column::REAL},
                                                          {"NOTE", "Note"}};
    constexpr int kFirstFiller = 7, kFillers = 8;
    for (int i = 0; i < kFillers; ++i) sourceColumns.push_back({"A RATHER LONG FIGURE TITLE " + std::to_string(i), "F", Column::REAL});
    const auto rowOf = [&](const std::string& name, const std::string& coloured, const std::string& note) {
        prt_test::FixtureRow row{{name, coloured, coloured, coloured, coloured, coloured, note}};
        for (int i = 0; i < kFillers; ++i) row.cells.push_back("1");
        return row;
    };
    auto source = prt_test::fixtureTable(sourceColumns, {rowOf("TOTAL", "0", longText), rowOf(longText, "0", "x"), rowOf("B", "0.01", "x"),
                                                         rowOf("C", "-1", "x")});
    auto table = F2TableGrid::create();
    // Grid order differs from source order: each column reads its own source index.
    std::vector<std::uint32_t> order = {0};
    for (int i = 0; i < kFillers; ++i) order.push_back(static_cast<std::uint32_t>(kFirstFiller + i));
    for (std::uint32_t i : {6u, 1u, 2u, 3u, 4u, 5u}) order.push_back(i);
    for (auto index : order) table->appendColumn(F2TableGridPRTColumn::columnWithTitle(sourceColumns[index].name, index));
    auto totals = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeParent);
    totals->appendRow(F2TableGridPRTRow::rowWithDataRow(source->rows()[0]));
    auto groups = F2TableGridPRTSection::create();
    for (std::size_t r = 1; r < 4; ++r) groups->appendRow(F2TableGridPRTRow::rowWithDataRow(source->rows()[r]));
    table->appendSection(totals);
    table->appendSection(groups);
    const auto gridColumnOf = [&](std::uint32_t index) { return static_cast<std::size_t>(std::find(order.begin(), order.end(), index) - order.begin()); };

    screen->setSortOptions({kFirstFiller, 0, 0});  // cleared, though the column is still named
    screen->reloadGridWithTable(table, false);
    const auto& columns = table->columns();
    double total = 0;
    for (const auto& column : columns) total += column->width();
    ASSERT_GT(total, grid.bounds().size.width);
    const double cap = pad() ? 320 : 160;
    EXPECT_DOUBLE_EQ(columns[0]->width(), cap);                  // the long name, capped
    EXPECT_GT(columns[gridColumnOf(6)]->width(), cap + 100);     // the long totals note, not capped
    EXPECT_FALSE(screen->cellForHeaderColumn(grid, 1, 0)->imageView()->image());
    const float unsorted = columns[1]->width();
    const float neighbour = columns[2]->width();

    // A sort on the column: 12 more points and its arrow, by sort type.
    const struct {
        std::int32_t sortType;
        const char* image;
        const char* highlighted;
    } arrows[] = {{0, "sort_arrow_ascending.png", "sort_arrow_ascending_selected.png"},
                  {1, "sort_arrow_descending.png", "sort_arrow_descending_selected.png"},
                  {2, "sort_arrow_ascending.png", "sort_arrow_ascending_selected.png"},
                  {3, "sort_arrow_descending.png", "sort_arrow_descending_selected.png"}};
    for (const auto& arrow : arrows) {
        SCOPED_TRACE(arrow.sortType);
        screen->setSortOptions({kFirstFiller, 1, arrow.sortType});
        screen->setColumnWidths(*table);
        EXPECT_FLOAT_EQ(columns[1]->width(), unsorted + 12);
        EXPECT_FLOAT_EQ(columns[2]->width(), neighbour);
        const auto header = screen->cellForHeaderColumn(grid, 1, 0);
        EXPECT_EQ(header->imageView()->image(), ui::Image::named(arrow.image));
        EXPECT_EQ(header->imageView()->highlightedImage(), ui::Image::named(arrow.highlighted));
        EXPECT_FALSE(screen->cellForHeaderColumn(grid, 2, 0)->imageView()->image());
    }
    screen->setSortOptions({});
    screen->setColumnWidths(*table);

    // Green only above 0 and only for the profit titles; otherwise the figure's own colour.
    const struct {
        std::uint32_t index;
        bool profit;
    } coloured[] = {{1, true}, {2, true}, {3, false}, {4, true}, {5, true}};
    const struct {
        std::size_t row;
        double value;
    } values[] = {{0, 0}, {1, 0.01}, {2, -1}};
    for (const auto& column : coloured)
        for (const auto& value : values) {
            SCOPED_TRACE(sourceColumns[column.index].name + " " + std::to_string(value.value));
            auto cell = std::dynamic_pointer_cast<F2MarketDataGridCell>(screen->cellForRow(grid, value.row, gridColumnOf(column.index), 1));
            ASSERT_TRUE(cell);
            const auto& data = source->rows()[value.row + 1]->dataCellAt(static_cast<int>(column.index));
            const auto expected = column.profit && value.value > 0 ? UIColorF2Theme::F2green() : F2MarketDataSource::textColorForDataCell(*data);
            EXPECT_EQ(cell->cellTextColor(), std::optional<ui::Color>(expected));
        }
    EXPECT_NE(F2MarketDataSource::textColorForDataCell(*source->rows()[2]->dataCellAt(3)), UIColorF2Theme::F2green());

    // Accessibility: the name cell has the column's identifier, the link trait only and is found
    // by its name; a figure is labelled by its column and updates frequently.
    using namespace platform::ui::accessibility_trait;
    auto name = screen->cellForRow(grid, 1, 0, 1);
    EXPECT_EQ(name->accessibilityIdentifier(), "NAME");
    EXPECT_EQ(name->accessibilityLabel(), "B");
    EXPECT_EQ(name->accessibilityTraits(), kLink);
    EXPECT_EQ(name->accessibilityValue(), "B");
    auto figure = screen->cellForRow(grid, 1, gridColumnOf(1), 1);
    EXPECT_EQ(figure->accessibilityIdentifier(), "P&L");
    EXPECT_EQ(figure->accessibilityLabel(), "P&L");
    EXPECT_EQ(figure->accessibilityTraits(), kLink | kUpdatesFrequently);
}

// The screen turns (the phone too, but not upside down) and measures its columns again for the
// grid's new width.
TEST_P(PortfoliosScenario, TheScreenTurnsAndMeasuresItsColumnsAgain) {
    auto screen = opened(PortfolioServices::kGrowthKey, "Growth");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->supportedInterfaceOrientations(),
              pad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown);
    if (!pad()) return;  // the phone's stack here keeps its screens upright
    harness_->pump();
    auto& grid = *screen->gridView();
    const auto totalWidth = [&] {
        double total = 0;
        for (const auto& column : screen->data()->columns()) total += column->width();
        return total;
    };
    const double portrait = grid.bounds().size.width;
    const double portraitTotal = totalWidth();  // the texts' widths, or the grid's when wider
    ASSERT_GE(portraitTotal + 0.5, portrait);
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    const double landscape = grid.bounds().size.width;
    ASSERT_GT(landscape, portraitTotal + 10);  // wider than the columns: they are widened to fill it
    EXPECT_NEAR(totalWidth(), landscape, 1);
    harness_->rotate(platform::DeviceOrientation::Portrait);
    harness_->pump();
    ASSERT_NEAR(grid.bounds().size.width, portrait, 0.5);
    EXPECT_NEAR(totalWidth(), portraitTotal, 1);
}

}  // namespace
