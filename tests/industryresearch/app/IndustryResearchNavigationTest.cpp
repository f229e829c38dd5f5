// The industry-research app against the test gateway: its "QJ" parser and segues, the master
// column from the sector list down to a module, the latest analysis, links and the region popover.
#include "tests/industryresearch/app/IndustryResearchAppFixture.h"

#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/ui/App/F2QJParser.h"
#include "src/industryresearch/ui/App/F2QJSegue.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSource.h"
#include "src/industryresearch/ui/ViewControllers/F2QJChapterListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJGridViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJOverviewViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJIndustryListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJLatestAnalysisViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleGroupListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJSectorListViewController.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewGridSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlChapterSection.h"
#include "src/industryresearch/ui/ViewControllers/Views/F2QJGridCell.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace {

using industryresearch_app_test::IndustryResearchAppTest;
namespace ui = platform::ui;

TEST_F(IndustryResearchAppTest, ParserTakesQJCommandsOnly) {
    auto parser = F2QJParser::initWithUserContext(userContext_);
    const auto& commands = userContext_->commandSystem();
    struct Case {
        const char* text;
        bool segue;
        bool link;  // a link segue requires its stack; the default segue runs anywhere its app is
    };
    const Case cases[] = {
        {"QJ", true, true},                   // a link of no region and no module, matching no sector
        {"QJ AUTOE RTN", true, true},
        {"ABC US Equity QJ", true, false},  // the text does not begin with the mnemonic
        {"NI AUTOS", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto command = commands->commandWithString(c.text);
        ASSERT_TRUE(command);
        const auto segue = parser->segueForCommand(command);
        EXPECT_EQ(static_cast<bool>(segue), c.segue);
        EXPECT_EQ(parser->canParseCommand(*command), c.segue);
        if (!segue) continue;
        EXPECT_EQ(segue->defaultApp(), kF2AppNameQJ);
        EXPECT_TRUE(segue->requiresDefaultApp());
        // Landing mode 1 lets a link run in whatever stack is current.
        const auto soft = parser->segueForCommandLandingMode(command, 1);
        EXPECT_EQ(soft->requiresDefaultApp(), !c.link);
    }
}

TEST_F(IndustryResearchAppTest, LaunchShowsTheDashboardAndDefersTheLatestAnalysisToTheReply) {
    // The app's own request answered, then forgotten: what the app holds at the end came back
    // from the sector list.
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(app_->dashboardHierarchy()); }));
    app_->setDashboardHierarchy(nullptr);
    perform(app_->launchSegue());
    auto sectors = top<F2QJSectorListViewController>(0);
    ASSERT_TRUE(sectors);
    EXPECT_EQ(sectors->title(), "QJ Dashboard");
    // Asked before the reply: shown when it comes.
    EXPECT_TRUE(sectors->showsDefaultDetailWhenAnswered() || top<F2QJLatestAnalysisViewController>(1));
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(top<F2QJLatestAnalysisViewController>(1)); }));
    const auto latest = top<F2QJLatestAnalysisViewController>(1);
    EXPECT_EQ(latest->title(), "All Dashboards - Latest Analysis");
    EXPECT_EQ(latest->name(), "All Industries");
    EXPECT_FALSE(sectors->showsDefaultDetailWhenAnswered());
    // The reply went back to the app for the next sector list.
    ASSERT_TRUE(app_->dashboardHierarchy());
    EXPECT_FALSE(sectors->sections().empty());
    EXPECT_EQ(app_->dashboardHierarchy()->size(), sectors->sections().size());

    auto& table = *sectors->tableView();
    ASSERT_EQ(table.numberOfSections(), 3u);  // latest analysis, "Industries", the unnamed section
    EXPECT_EQ(text(table, 0, 0), "Latest Analysis");
    EXPECT_EQ(sectors->titleForHeader(table, 1), "Industries");
    EXPECT_EQ(sectors->titleForHeader(table, 2), std::nullopt);
    EXPECT_EQ(text(table, 1, 0), "Consumer Discretionary");
    EXPECT_EQ(table.numberOfRows(1), 3u);  // "Utilities" has no industries and is listed all the same
    // The all-dashboards row follows the detail column.
    ASSERT_TRUE(table.indexPathForSelectedRow());
    EXPECT_EQ(*table.indexPathForSelectedRow(), ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitUntil([&] { return latest->tableView() && latest->tableView()->numberOfSections() > 0; }));
    harness_->savePng("qj-dashboard-pad");

    // Launching again keeps the stack as it is.
    perform(app_->launchSegue());
    EXPECT_EQ(top<F2QJSectorListViewController>(0), sectors);
}

TEST_F(IndustryResearchAppTest, SectorIndustryAndModuleListsLeadToAGrid) {
    perform(app_->launchSegue());
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(top<F2QJLatestAnalysisViewController>(1)); }));
    harness_->tap("Consumer Discretionary");
    auto industries = top<F2QJIndustryListViewController>(0);
    ASSERT_TRUE(industries);
    EXPECT_EQ(industries->title(), "Consumer Discretionary");
    auto& rows = *industries->tableView();
    // Latest analysis, own industries, then one group per sub-sector (flattened below it).
    ASSERT_EQ(rows.numberOfSections(), 3u);
    EXPECT_EQ(text(rows, 1, 0), "Autos, Global");
    EXPECT_EQ(text(rows, 1, 1), "Autos, Europe");
    EXPECT_EQ(text(rows, 1, 3), "Retail, Global");
    EXPECT_EQ(industries->titleForHeader(rows, 1), "Consumer Discretionary");  // two own industries
    EXPECT_EQ(industries->titleForHeader(rows, 2), "Leisure");
    EXPECT_EQ(text(rows, 2, 1), "Cruises, North America");

    harness_->tap("Autos, Europe");
    auto modules = top<F2QJModuleGroupListViewController>(0);
    ASSERT_TRUE(modules);
    EXPECT_EQ(modules->title(), "Autos, Europe");
    ASSERT_TRUE(waitUntil([&] { return !modules->modules().empty(); }));
    ASSERT_TRUE(modules->navigationItem()->rightBarButtonItem());  // three regions: "Change Region"
    EXPECT_EQ(modules->navigationItem()->rightBarButtonItem()->title(), "Europe");

    const auto before = requestCount("viewDataRequest");
    harness_->tap("Returns");
    auto module = top<F2QJModuleViewController>(1);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->title(), "Autos, Europe - Returns");
    auto grid = std::dynamic_pointer_cast<F2QJGridViewController>(module->childViewController());
    ASSERT_TRUE(grid);
    ASSERT_TRUE(waitUntil([&] { return grid->grid()->hasData(); }));
    // One request on appearing; the loading overlay goes with the first data.
    EXPECT_EQ(requestCount("viewDataRequest"), before + 1);
    EXPECT_FALSE(grid->loadingView());
    EXPECT_NE(lastRequest("viewDataRequest").find("\"KQAUTO\""), std::string::npos);
    // The list highlights the module shown.
    const auto selected = modules->tableView()->indexPathForSelectedRow();
    ASSERT_TRUE(selected);
    EXPECT_EQ(text(*modules->tableView(), selected->section(), selected->row()), "Returns");
    // That was the tap's own selection; a fresh reply to the list finds the module shown again.
    modules->tableView()->deselectRow(*selected, false);
    const auto layouts = requestCount("layoutRequest");
    modules->refresh(true);
    ASSERT_TRUE(waitUntil([&] { return requestCount("layoutRequest") > layouts && modules->tableView()->indexPathForSelectedRow(); }));
    const auto reselected = modules->tableView()->indexPathForSelectedRow();
    EXPECT_EQ(text(*modules->tableView(), reselected->section(), reselected->row()), "Returns");
    harness_->pump();
    harness_->savePng("qj-module-grid-pad");
    harness_->tap("Filter");
    ASSERT_TRUE(harness_->find(testing_support::ViewQuery::text("Number of Periods")));
    harness_->savePng("qj-grid-filter-pad");
    // An option row opens its list inside the popover; picking a value goes back to the filter.
    harness_->tap("Currency");
    ASSERT_TRUE(harness_->find(testing_support::ViewQuery::text("EUR")));
    harness_->tap("EUR");
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(harness_->find(testing_support::ViewQuery::text("Number of Periods"))); }));
    harness_->tap("Period");
    ASSERT_TRUE(harness_->find(testing_support::ViewQuery::text("Quarterly")));
    harness_->tap("Quarterly");
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(harness_->find(testing_support::ViewQuery::text("Number of Periods"))); }));
    harness_->tap("Apply");
    // Applying sends a forced request of the chosen values.
    EXPECT_TRUE(waitUntil([&] { return requestCount("viewDataRequest") == before + 2; }));
    EXPECT_NE(lastRequest("viewDataRequest").find("\"currency\":\"EUR\""), std::string::npos);
    EXPECT_NE(lastRequest("viewDataRequest").find("\"periodType\":\"Q\""), std::string::npos);

    // The overview module: its sections under their headers.
    harness_->tap("Industry Overview");
    ASSERT_TRUE(waitUntil([&] { return top<F2QJModuleViewController>(1) && top<F2QJModuleViewController>(1) != module; }));
    auto overview = std::dynamic_pointer_cast<F2QJOverviewViewController>(top<F2QJModuleViewController>(1)->childViewController());
    ASSERT_TRUE(overview);
    ASSERT_TRUE(waitUntil([&] { return !overview->dataSource()->isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return requestCount("chaptersRequest") > 0; }));
    harness_->runUntil([] { return false; }, 0.5);
    harness_->savePng("qj-overview-pad");
    // The chapter module: its chapter paged bit by bit.
    harness_->tap("Industry Primer");
    ASSERT_TRUE(waitUntil([&] {
        auto shown = top<F2QJModuleViewController>(1);
        auto chapters = shown ? std::dynamic_pointer_cast<F2QJChapterListViewController>(shown->childViewController()) : nullptr;
        return chapters && !chapters->chapters().empty();
    }));
    harness_->runUntil([] { return false; }, 0.5);
    harness_->savePng("qj-chapter-list-pad");
}

TEST_F(IndustryResearchAppTest, LinksRebuildTheMasterColumn) {
    perform(app_->launchSegue());
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(top<F2QJLatestAnalysisViewController>(1)); }));
    struct Case {
        const char* command;
        std::size_t masterScreens;  // sector list included
        const char* industryTitle;
        const char* moduleListTitle;
        bool module;
    };
    const Case cases[] = {
        {"QJ AUTOE RTN", 3, "Consumer Discretionary", "Autos, Europe", true},
        {"QJ AUTO", 3, "Consumer Discretionary", "Autos, Global", true},  // no region: the first listed
        {"QJ HOTLG", 3, "Consumer Discretionary", "Hotels, Global", true},  // a sub-sector's industry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        perform(segueFor(c.command));
        const auto master = stack().viewControllersForContext(0);
        ASSERT_EQ(master.size(), c.masterScreens);
        EXPECT_EQ(master[1]->title(), c.industryTitle);
        EXPECT_EQ(master[2]->title(), c.moduleListTitle);
        EXPECT_EQ(static_cast<bool>(top<F2QJModuleViewController>(1)), c.module);
    }
    // The module screen made from a link settles its module with the layout the list forwards.
    perform(segueFor("QJ AUTOE RTN"));
    auto module = top<F2QJModuleViewController>(1);
    ASSERT_TRUE(module);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(module->module()); }));
    EXPECT_EQ(module->module()->tail(), "RTN");
    EXPECT_EQ(module->region()->region(), 2);

    // A link followed while the dashboard's own reply is still due keeps its module when the
    // reply comes (the deferred default detail does not replace it).
    auto sectors = std::dynamic_pointer_cast<F2QJSectorListViewController>(stack().rootViewControllerForContext(0));
    ASSERT_TRUE(sectors);
    qj_->setFault("silent");
    sectors->requestIndustries(true);
    sectors->showDefaultDetailScreen();
    EXPECT_TRUE(sectors->showsDefaultDetailWhenAnswered());
    qj_->setFault("");
    perform(segueFor("QJ AUTOE RTN"));
    module = top<F2QJModuleViewController>(1);
    sectors->requestIndustries(true);
    ASSERT_TRUE(waitUntil([&] { return !sectors->query(); }));
    harness_->pump();
    EXPECT_EQ(top<F2QJModuleViewController>(1), module);

    // A region the industry does not offer: the industry list changes to the sector, no module opens.
    const auto shown = top<F2QJModuleViewController>(1);
    perform(segueFor("QJ AUTOA"));
    EXPECT_EQ(top<F2QJModuleViewController>(1), shown);
}

TEST_F(IndustryResearchAppTest, RegionPopoverSwitchesTheIndustryInPlace) {
    perform(app_->launchSegue());
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(top<F2QJLatestAnalysisViewController>(1)); }));
    perform(segueFor("QJ AUTOE RTN"));
    auto modules = top<F2QJModuleGroupListViewController>(0);
    ASSERT_TRUE(modules);
    ASSERT_TRUE(waitUntil([&] { return !modules->modules().empty(); }));
    const auto layouts = requestCount("layoutRequest");
    harness_->tap(modules->navigationItem()->rightBarButtonItem()->title());
    ASSERT_TRUE(harness_->find(testing_support::ViewQuery::text("Change Region")));
    harness_->savePng("qj-change-region-pad");
    harness_->tap("North America");
    EXPECT_EQ(modules->title(), "Autos, North America");
    EXPECT_EQ(modules->navigationItem()->rightBarButtonItem()->title(), "North America");
    ASSERT_TRUE(waitUntil([&] { return !modules->modules().empty(); }));
    EXPECT_GT(requestCount("layoutRequest"), layouts);
    EXPECT_NE(lastRequest("layoutRequest").find("NOAM"), std::string::npos);
}

TEST_F(IndustryResearchAppTest, LoadingErrorOnlyWithAnEmptyList) {
    // The app's own request (sent at its setup) is answered before any fault: a first sector list
    // starts with the app's sections when the app has them, and that is the case's choice here,
    // never the order of two replies in flight.
    ASSERT_TRUE(waitUntil([&] { return !app_->currentRequest(); }));
    const auto sections = app_->dashboardHierarchy();
    ASSERT_TRUE(sections);
    // An app whose own request fails has no sections to hand on.
    qj_->setFault("errorResponse");
    auto failing = std::make_shared<F2QJApp>(userContext_);
    failing->setup();
    ASSERT_TRUE(waitUntil([&] { return !failing->currentRequest(); }));
    EXPECT_FALSE(failing->dashboardHierarchy());

    // A failing first request says so when the list starts empty, not when it starts with the
    // app's sections.
    for (const bool appHasSections : {false, true}) {
        SCOPED_TRACE(appHasSections ? "the app has sections" : "the app has none");
        app_->setDashboardHierarchy(appHasSections ? sections : nullptr);
        auto first = F2QJSectorListViewController::create(userContext_);
        EXPECT_EQ(first->sections().empty(), !appHasSections);
        ASSERT_TRUE(waitUntil([&] { return !first->query(); }));
        harness_->pump();
        EXPECT_EQ(ui::AlertView::visibleAlerts().size(), appHasSections ? 0u : 1u);
        ui::AlertView::cancelAll();
    }
    app_->setDashboardHierarchy(nullptr);
    auto sectors = F2QJSectorListViewController::create(userContext_);
    ASSERT_TRUE(waitUntil([&] { return !sectors->query(); }));
    ui::AlertView::cancelAll();
    // With sections on show a failure is silent.
    qj_->setFault("");
    sectors->requestIndustries(true);
    ASSERT_TRUE(waitUntil([&] { return !sectors->sections().empty(); }));
    qj_->setFault("errorResponse");
    sectors->requestIndustries(true);
    ASSERT_TRUE(waitUntil([&] { return !sectors->query(); }));
    harness_->pump();
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

// A user whose market data is locked: a grid's -5 hands over to the lock manager, whose "Market
// Data Locked" overlay covers the grid screen (its loading overlay gone); an overview's grid section
// shows the same overlay in its cell.
TEST_F(IndustryResearchAppTest, LockedMarketDataCoversTheGrids) {
    qj_->setFault("locked");
    perform(app_->launchSegue());
    perform(segueFor("QJ AUTOE RTN"));
    std::shared_ptr<F2QJGridViewController> grid;
    ASSERT_TRUE(waitUntil([&] {
        auto module = top<F2QJModuleViewController>(1);
        grid = module ? std::dynamic_pointer_cast<F2QJGridViewController>(module->childViewController()) : nullptr;
        return static_cast<bool>(grid);
    }));
    ASSERT_TRUE(waitUntil([&] { return locks_->status() == F2MarketDataLockStatusLocked; }));
    harness_->advance(KXDeniedView::kFadeDuration + 0.5);
    EXPECT_FALSE(grid->grid()->hasData());
    EXPECT_TRUE(!grid->loadingView() || !grid->loadingView()->superview());
    ASSERT_TRUE(grid->deniedView());
    EXPECT_TRUE(grid->deniedView()->superview());
    EXPECT_EQ(grid->deniedView()->alpha(), 1);
    harness_->require(testing_support::ViewQuery::text("MARKET DATA LOCKED"));
    harness_->savePng("qj-grid-locked-pad");

    perform(segueFor("QJ AUTOE OVW"));
    std::shared_ptr<F2QJOverviewViewController> overview;
    std::shared_ptr<F2QJOverviewGridSection> section;
    ASSERT_TRUE(waitUntil([&] {
        auto module = top<F2QJModuleViewController>(1);
        overview = module ? std::dynamic_pointer_cast<F2QJOverviewViewController>(module->childViewController()) : nullptr;
        if (!overview) return false;
        const auto& sections = overview->dataSource()->sections();
        for (const auto& each : sections)
            if (auto found = std::dynamic_pointer_cast<F2QJOverviewGridSection>(each)) section = found;
        return section && section->cell()->deniedView() && section->cell()->deniedView()->superview();
    }));
    EXPECT_TRUE(section->needMarketDataLock());
    EXPECT_FALSE(section->dataGrid()->hasData());
    harness_->runUntil([] { return false; }, 0.3);
    harness_->savePng("qj-overview-locked-pad");
}

// The overview's own query string: its headlines, then the exhibits of their stories, shown as one
// chapter under the query's title.
TEST_F(IndustryResearchAppTest, OverviewQueryShowsItsHeadlinesAsExhibits) {
    perform(app_->launchSegue());
    perform(segueFor("QJ AUTOE OVW"));
    std::shared_ptr<F2QJOverviewSqrlChapterSection> section;
    ASSERT_TRUE(waitUntil([&] {
        auto module = top<F2QJModuleViewController>(1);
        auto overview = module ? std::dynamic_pointer_cast<F2QJOverviewViewController>(module->childViewController()) : nullptr;
        if (!overview) return false;
        for (const auto& each : overview->dataSource()->sections())
            if (auto found = std::dynamic_pointer_cast<F2QJOverviewSqrlChapterSection>(each)) section = found;
        return section && section->chapter() && !section->chapter()->bits().empty() && !section->isLoading();
    }));
    EXPECT_EQ(requestCount("bulkSuidBitRequest"), 1u);
    const auto& first = section->chapter()->bits().front();
    ASSERT_TRUE(first->suid());
    EXPECT_EQ(first->suid()->rfind("NEWSDEMO", 0), 0u);
    EXPECT_EQ(first->imageId(), 3302);
    EXPECT_EQ(section->numberOfRowsInSection(), 1);
    EXPECT_EQ(section->titleForHeaderInSection(), "Overview");
    harness_->runUntil([] { return false; }, 1.0);
    harness_->savePng("qj-overview-exhibits-pad");
}

// "QJ AUTOG" names no module: the module list shows the overview group's rows (its own overview,
// then its top news), the module screen the group's segments with none chosen; the list's
// "Overview" row opens the overview.
TEST_F(IndustryResearchAppTest, TheOverviewGroupListsItsOverviewAndItsNews) {
    perform(app_->launchSegue());
    perform(segueFor("QJ AUTOG"));
    auto modules = top<F2QJModuleGroupListViewController>(0);
    ASSERT_TRUE(modules);
    ASSERT_TRUE(waitUntil([&] { return !modules->modules().empty(); }));
    auto& rows = *modules->tableView();
    EXPECT_EQ(modules->titleForHeader(rows, 0), "Overview");
    ASSERT_EQ(rows.numberOfRows(0), 2u);
    EXPECT_EQ(text(rows, 0, 0), "Overview");
    EXPECT_EQ(text(rows, 0, 1), "Top News");
    auto linked = top<F2QJModuleViewController>(1);
    ASSERT_TRUE(linked);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(linked->module()); }));
    EXPECT_EQ(linked->title(), "Autos, Global - Overview");
    EXPECT_EQ(linked->subModuleSelector()->items().size(), 2u);
    EXPECT_FALSE(linked->childViewController());

    harness_->tap("Overview");
    ASSERT_TRUE(waitUntil([&] { return top<F2QJModuleViewController>(1) && top<F2QJModuleViewController>(1) != linked; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2QJOverviewViewController>(top<F2QJModuleViewController>(1)->childViewController()));
    harness_->runUntil([] { return false; }, 0.5);
    harness_->savePng("qj-overview-group-pad");
}

}  // namespace
