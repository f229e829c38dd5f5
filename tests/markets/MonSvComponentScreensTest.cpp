// The component screens on the demo monitor service: WCDS's movers and views, SOVR's history and
// carried options, CDX's links, WB's fixed row, sections and sorting; pictures on both idioms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/datasources/F2GridSortViewController.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2ExtendedMarketViewData.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/ui/MonSv/F2CDXGridViewController.h"
#include "src/markets/ui/MonSv/F2MonSvSettingsViewController.h"
#include "src/markets/ui/MonSv/F2SOVMViewController.h"
#include "src/markets/ui/MonSv/F2SOVRViewController.h"
#include "src/markets/ui/MonSv/F2SegueMonSv.h"
#include "src/markets/ui/MonSv/F2WBViewController.h"
#include "src/markets/ui/MonSv/F2WCDSFromCDXViewController.h"
#include "src/markets/ui/MonSv/F2WCDSViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "tests/markets/MonSvScreenSupport.h"

namespace {

using markets_test::MonSvScreenScenario;
using markets_test::waitFor;

// Base for the component screen tests. Screens are opened through the scenario, links are followed
// by calling the screen's command method, and the results are read from the navigation stack and
// from the requests the demo services recorded.
class MonSvComponentScreensTest : public MonSvScreenScenario {
protected:
    // Opens a screen and returns it once it has rows and its loading view has gone. The waits use
    // EXPECT because gtest's fatal assertions cannot be used in a function that returns a value;
    // after a timeout the test goes on with the screen as it is.
    template <class T>
    std::shared_ptr<T> shown(const std::string& title, const std::string& component) {
        auto screen = openScreen<T>(title, component);
        EXPECT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows(); }));
        EXPECT_TRUE(waitFor([&] { return !screen->modalLoadingView()->active(); }));
        return screen;
    }
    // After a link this is the screen it opened, or still the old one if the link opened nothing.
    std::shared_ptr<platform::ui::ViewController> top() { return navigation_->topViewController(); }
    // The header cell showing a column's title.
    std::shared_ptr<F2TableGridHeaderCell> headerCell(const std::string& title) {
        // The query finds the view that carries the text, which may lie deep inside the cell, so
        // the loop climbs until it meets a header cell. It ends with null if the title is not
        // found or no header cell lies above it.
        auto view = harness_->find(testing_support::ViewQuery::text(title).includingHidden());
        while (view && !std::dynamic_pointer_cast<F2TableGridHeaderCell>(view)) view = view->superview();
        return std::dynamic_pointer_cast<F2TableGridHeaderCell>(view);
    }
};

class MonSvComponentScreensPadTest : public MonSvComponentScreensTest {
protected:
    bool pad() const override { return true; }
};

TEST_F(MonSvComponentScreensTest, WCDSSendsOnlyMoversAndKeepsThemPerView) {
    // The layouts answer held back, so that the first toggle surely comes before any grid.
    services_->setDelay("layouts", 2);
    // Opened without the shown helper, which would wait for rows and so miss the time before the
    // first grid.
    auto screen = openScreen<F2WCDSViewController>("World CDS", "WCDS");
    screen->toggleMovers();  // before any grid: nothing
    EXPECT_FALSE(screen->moversOn());
    // The delay is lifted only when the layouts request has gone out. Lifted earlier, it might not
    // hold that request back at all.
    ASSERT_TRUE(waitFor([&] { return !services_->requestsOfKind("layouts").empty(); }));
    services_->setDelay("layouts", 0);
    ASSERT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows(); }));
    EXPECT_FALSE(screen->settingsDialogAdded());
    ASSERT_TRUE(screen->viewsButton());
    EXPECT_TRUE(screen->viewsButton()->isEnabled());

    screen->toggleMovers();
    EXPECT_TRUE(screen->moversOn());
    // This takes the first gridDetails request for the one the toggle sent, so it relies on the
    // opening load having made none.
    ASSERT_TRUE(waitFor([&] { return !services_->requestsOfKind("gridDetails").empty(); }));
    const std::string sent = services_->requestsOfKind("gridDetails").back();
    // The match runs to the closing bracket of the list, which proves that movers_mode is the only
    // option sent.
    EXPECT_NE(sent.find(R"("options":[{"optionId":"movers_mode","value":{"boolValue":[true]}}])"), std::string::npos);
    // The button is waited for along with the rows, because rows from the earlier grid could
    // satisfy the first half alone.
    ASSERT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows() && screen->moversButton()->isEnabled(); }));
    // The state is stored under the id of the view, not of the component, which is what lets
    // Americas stay on while EMEA is off.
    EXPECT_EQ(screen->viewsMovers().at("WCDS_AMER"), true);
    savePng("monsv-wcds-movers");

    // Another view answers with movers off: the item follows it; back in the first view, the
    // stored state wins and the grid is asked again with movers on.
    harness_->tap("Views");
    harness_->tap("EMEA");
    ASSERT_TRUE(waitFor([&] { return screen->title() == "EMEA" && screen->dataGrid()->hasDataRows(); }));
    EXPECT_FALSE(screen->moversOn());
    // Counted once EMEA has its rows, so the one extra request can only belong to the return to
    // Americas.
    const std::size_t before = services_->requestsOfKind("gridDetails").size();
    harness_->tap("Views");
    harness_->tap("Americas");
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("gridDetails").size() == before + 1; }));
    EXPECT_TRUE(screen->moversOn());
    EXPECT_NE(services_->requestsOfKind("gridDetails").back().find(R"("boolValue":[true])"), std::string::npos);
}

TEST_F(MonSvComponentScreensTest, SOVRShowsItsHistoryAndCarriesUserOptionsIntoLinks) {
    auto screen = openScreen<F2SOVRViewController>("Sovereign Risk", "SOVR",
                                                   {.controlsConfig = F2SegueMonSv::controlConfigForComponent("SOVR")});
    // The rows and the settings item need not arrive together, and the rest of the test uses both.
    ASSERT_TRUE(waitFor([&] { return screen->dataGrid()->hasDataRows() && screen->settingsDialogAdded(); }));
    EXPECT_TRUE(screen->viewsDialogAdded()) << "the component has two views";
    EXPECT_FALSE(screen->toggleGridControl());
    ASSERT_TRUE(screen->historicalRangeOptionDef());
    // With a historical range option defined, settings open straight on that option's items
    // instead of the list of definitions, as the check of isDefinitionList below shows.
    screen->onSettings(nullptr);
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->presentedDialog());
    ASSERT_TRUE(navigation);
    auto history = std::dynamic_pointer_cast<F2MonSvSettingsViewController>(navigation->topViewController());
    ASSERT_TRUE(history && !history->isDefinitionList());
    EXPECT_EQ(history->title(), "History");
    savePng("monsv-sovr-history");
    harness_->tap("4 Mar 2014 02:30");
    harness_->tap("Done");
    ASSERT_TRUE(waitFor([&] { return services_->requestsOfKind("gridDetails").size() >= 1; }));
    // The tapped label is the readable form of the moment. The request must carry the service's
    // own form of it, with a plus sign between day and time.
    EXPECT_NE(services_->requestsOfKind("gridDetails").back().find(R"("dateValue":["2014-03-04+02:30"])"), std::string::npos);
    ASSERT_EQ(screen->userOptions().size(), 1u);

    // The four parts of a link are the component, the layout, the grid and the title of the new
    // screen.
    screen->performControllerCommandArgs({"SOVR", "SOVR_MAIN", "SOVR_EM", "Emerging"});
    harness_->pump();
    auto linked = std::dynamic_pointer_cast<F2SOVRViewController>(top());
    // The linked screen has the same class as the first, so the cast would succeed even if nothing
    // had opened. Comparing the two pointers is what shows a new screen.
    ASSERT_TRUE(linked && linked != screen);
    EXPECT_EQ(linked->userOptions().size(), 1u);
    // The layouts are waited for because the views item depends on them: before they arrive it
    // would be missing in any case, and the next check would prove nothing.
    ASSERT_TRUE(waitFor([&] { return linked->core()->hasLayouts() && linked->dataGrid()->hasDataRows(); }));
    EXPECT_FALSE(linked->viewsDialogAdded()) << "a link within its own component shows no views";
}

TEST_F(MonSvComponentScreensTest, CDXLinksOpenByComponent) {
    // A null opens means the link must leave the current screen on top. In the table that happens
    // for a SOVR link, which is complete but not followed from here, and for a CDX link that lacks
    // its title.
    struct Case { std::vector<std::string> link; const char* opens; };
    const Case cases[] = {
        {{"SOVR", "SOVR_MAIN", "SOVR_EUROPE", "Sovereign Risk"}, nullptr},
        {{"CDX", "CDX_MAIN", "CDX_HY"}, nullptr},
        {{"WCDS", "WCDS_AMER", "WCDS_AMER_IDX", "World CDS"}, "WCDSFromCDX"},
        {{"CDX", "CDX_MAIN", "CDX_HY", "High Yield"}, "CDX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link[0]);
        // Each row starts from a newly opened screen, so one link's result cannot be mistaken for
        // the next one's.
        auto screen = shown<F2CDXGridViewController>("Credit Curves", "CDX");
        EXPECT_TRUE(screen->settingsDialogAdded());
        EXPECT_FALSE(screen->toggleGridControl());
        // The demo layout has no options of its own: give the screen one, so a link that drops
        // the current options is seen.
        screen->updateUserOptions({F2MonSvOption("period", F2MonSvOptionValueTypeString, {platform::Value("1M")})});
        // Makes sure the option has really become part of the current grid options; otherwise the
        // carrying checks below would have nothing to carry.
        ASSERT_EQ(screen->gridOptions().size(), 1u);
        screen->performControllerCommandArgs(c.link);
        harness_->pump();
        if (!c.opens) {
            EXPECT_EQ(top(), screen);
            continue;
        }
        // Wrapped in a std::string so that the text is compared and not the addresses of two
        // literals.
        if (std::string(c.opens) == "CDX") {
            auto linked = std::dynamic_pointer_cast<F2CDXGridViewController>(top());
            ASSERT_TRUE(linked && linked != screen);
            ASSERT_EQ(linked->userOptions().size(), 1u);
            EXPECT_EQ(linked->userOptions()[0].optionID, "period");
            EXPECT_EQ(linked->userOptions()[0].values, std::vector<platform::Value>{platform::Value("1M")});
        } else {
            auto linked = std::dynamic_pointer_cast<F2WCDSFromCDXViewController>(top());
            ASSERT_TRUE(linked);
            // Rows are awaited first, so that the last recorded gridDetails request belongs to the
            // linked screen.
            ASSERT_TRUE(waitFor([&] { return linked->dataGrid()->hasDataRows(); }));
            EXPECT_FALSE(linked->toggleGridControl());
            EXPECT_FALSE(linked->settingsDialogAdded());
            // Going to WCDS drops the options: the period set above must not be sent, whereas a
            // CDX link hands it on.
            EXPECT_NE(services_->requestsOfKind("gridDetails").back().find(R"("options":[])"), std::string::npos);
        }
    }
}

TEST_F(MonSvComponentScreensTest, WBShowsItsFixedRowAndSectionsAndSortsFromTheHeader) {
    auto screen = shown<F2WBViewController>("World Bonds", "WB");
    EXPECT_FALSE(screen->settingsDialogAdded());  // WB's layout brings no options
    EXPECT_FALSE(screen->viewsDialogAdded());
    auto data = screen->sortedData();
    ASSERT_TRUE(data);
    // The fixed row counts as one more header row after the ordinary ones. Its index is therefore
    // the number of ordinary rows: with one of those at index 0, "Average" would be at index 1.
    EXPECT_EQ(data->headerRows(), data->headerRowsWithoutFixedRows() + 1);
    EXPECT_EQ(data->dataForHeaderCellAtRow(data->headerRowsWithoutFixedRows(), 0)->stringValue, "Average");
    EXPECT_EQ(data->numberOfSections(), 2u);
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 0), 3u);

    // A header tap on "Yield" opens the sort dialog within groups; applying it sorts each group.
    auto header = harness_->find(testing_support::ViewQuery::text("YIELD"));
    ASSERT_TRUE(header);
    harness_->tap(header);
    ASSERT_TRUE(screen->sortViewController());
    // Columns count from 0, and column 0 holds the row labels such as "Average", so Yield is
    // column 1.
    EXPECT_EQ(screen->sortViewController()->sortOptions().sortColumn, 1);
    EXPECT_EQ(screen->sortViewController()->sortOptions().sortOption, GridSortOptionWithinGroups);
    // Plays the dialog's Apply by calling the screen directly. The screen must then let go of the
    // dialog, remember the sort type for the column and reorder the rows.
    screen->sortOptionsViewControllerDidApplySortOptions(*screen->sortViewController(),
                                                         GridSortOptions{1, GridSortOptionWithinGroups, GridSortTypeRelativeDescending});
    EXPECT_FALSE(screen->sortViewController());
    EXPECT_EQ(screen->cachedSortTypeForColumn(1), GridSortTypeRelativeDescending);
    // The data object was fetched before sorting, so the new order has to show through that same
    // object.
    for (unsigned s = 0; s < data->numberOfSections(); ++s) {
        // Starts again for each section, because rows are ordered only within their own group. The
        // large start value lets the first row pass, and equal neighbours pass too.
        double previous = 1e9;
        for (unsigned r = 0; r < data->numberOfRowsForGridView(nullptr, s); ++r) {
            // Cells are looked up by original row number, so the position on screen has to be
            // translated first. Using r directly would read the unsorted order.
            const double value = *data->dataForDataCellAtRow(data->originalRowNumberForRow(static_cast<int>(r), static_cast<int>(s)), 1)->numberValue;
            EXPECT_LE(value, previous);
            previous = value;
        }
    }
    savePng("monsv-wb-sorted");

    // A dot-plot column opens nothing; another grid resets the sort and forgets the types.
    auto range = headerCell("RANGE");
    ASSERT_TRUE(range);
    // Calls the header handler directly with the cell, so the outcome does not depend on where a
    // tap would land.
    screen->didSelectHeaderCell(*screen->dataGrid()->gridView(), *range);
    EXPECT_FALSE(screen->sortViewController());
    screen->toggleGrid(1);
    // Grid index 1 is WB_2Y. Its id is awaited together with the rows, since rows of the old grid
    // may still be showing.
    ASSERT_TRUE(waitFor([&] { return screen->refreshGridID() == "WB_2Y" && screen->dataGrid()->hasDataRows(); }));
    EXPECT_EQ(screen->sortOptions(), GridSortOptions{});
    EXPECT_FALSE(screen->hasCachedSortTypeForColumn(1));
}

TEST_F(MonSvComponentScreensTest, WBLinksOpenOnlyWhenEverythingIsGiven) {
    struct Case { std::vector<std::string> link; const char* opens; };
    // The two SOVM links differ only in the title, and an empty title counts as not given. CDX has
    // no screen of its own from here and gets the plain grid screen, called "base" in this table.
    const Case cases[] = {
        {{"SOVM", "SOVM_MAIN", "SOVM_G7", ""}, nullptr},
        {{"SOVM", "SOVM_MAIN", "SOVM_G7", "G7"}, "SOVM"},
        {{"WB", "WB_MAIN", "WB_2Y", "2 Year"}, "WB"},
        {{"CDX", "CDX_MAIN", "CDX_HY", "High Yield"}, "base"},
    };
    for (const Case& c : cases) {
        // The title is part of the trace because the component alone would not tell the two SOVM
        // rows apart.
        SCOPED_TRACE(c.link[0] + " " + c.link[3]);
        auto screen = shown<F2WBViewController>("World Bonds", "WB");
        screen->performControllerCommandArgs(c.link);
        harness_->pump();
        auto opened = top();
        if (!c.opens) {
            EXPECT_EQ(opened, screen);
        } else if (std::string(c.opens) == "SOVM") {
            EXPECT_TRUE(std::dynamic_pointer_cast<F2SOVMViewController>(opened));
        } else if (std::string(c.opens) == "WB") {
            EXPECT_TRUE(std::dynamic_pointer_cast<F2WBViewController>(opened) && opened != screen);
        } else {
            // The first cast also accepts classes derived from the grid screen, so the second is
            // needed to rule out the one with sorting.
            auto base = std::dynamic_pointer_cast<F2MonSvGridViewController>(opened);
            EXPECT_TRUE(base && !std::dynamic_pointer_cast<F2MonSvGridViewControllerWithSort>(opened));
        }
    }
}

TEST_F(MonSvComponentScreensPadTest, PadScreensAndTheSortPopoverToggle) {
    auto wcds = shown<F2WCDSViewController>("World CDS", "WCDS");
    // The movers item is the stack item's toolbar item and also shows in the composite toolbar
    // under a pinned list.
    const auto& items = wcds->stackItem()->toolbarItems();
    ASSERT_EQ(items.size(), 1u);
    // Both must be the same object, so that switching or disabling the button reaches the one in
    // the toolbar.
    EXPECT_EQ(items[0]->customView(), wcds->moversButton());
    EXPECT_TRUE(wcds->moversButton()->itemAppearsInCompositeToolbar());
    savePng("monsv-wcds");
    auto wb = shown<F2WBViewController>("World Bonds", "WB");
    savePng("monsv-wb");
    auto header = harness_->find(testing_support::ViewQuery::text("YIELD"));
    ASSERT_TRUE(header);
    harness_->tap(header);
    ASSERT_TRUE(wb->sortViewController());
    savePng("monsv-wb-sort-popover");
    // A second tap closes the dialog instead of opening another.
    wb->didSelectHeaderCell(*wb->dataGrid()->gridView(), *headerCell("YIELD"));
    // Checks that the handler works as a toggle: called while its dialog is open, it leaves the
    // screen with none.
    EXPECT_FALSE(wb->sortViewController());
}

}  // namespace
