// Pictures for a person to look at: the "WEI" demo right after a refresh, its changed cells in
// their rise and fall colours, and the "MONITOR 1001" monitor of the monitors application.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "src/datagrid/cells/F2FlashRandom.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketDataSourceDelegate.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServicesWriter.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

using testgateway::MarketViews;

// Builds a view the way a server reply would arrive: the demo view is written to bytes, and the
// response object parses them back into view data. The tests thus run through the real parser
// instead of filling the model by hand.
std::shared_ptr<ViewData> demoGridView(MarketViews& views, const std::string& key) {
    testgateway::ViewServicesWriter out("0|");
    views.writeView(out, key);
    const auto bytes = out.take();
    ViewLibResponse response(nullptr, true);
    response.initWithPayload(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "");
    return response.viewData();
}

struct ChangedCells : F2MarketDataSourceDelegate {
    // One entry per notice from the source. An entry without a value names no particular cells,
    // which differs from an empty list, so tests check has_value() before reading it.
    std::vector<std::optional<std::vector<platform::ui::IndexPath>>> updates;
    void newDataAvailableInDataSource(F2MarketDataSource&, const std::optional<std::vector<platform::ui::IndexPath>>& cells,
                                      platform::Date) override {
        updates.push_back(cells);
    }
};

// A demo market view in a pad-sized grid with its column header.
class DataGridPictureTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::pad()};
    MarketViews views;
    std::shared_ptr<ChangedCells> changes = std::make_shared<ChangedCells>();
    std::shared_ptr<F2MarketDataSource> source;
    std::shared_ptr<F2GridView> grid;

    // The theme is global to the process, so TearDown takes it away again; otherwise tests run
    // later in the same process would see the pad theme.
    void SetUp() override { KXTheme::setTheme(F2ThemePad::create()); }
    void TearDown() override { KXTheme::setTheme(nullptr); }

    // Brings a demo view onto the screen. The source is filled before the grid exists, and the
    // header comes after both because it is created with the source and the grid.
    void show(const std::string& key, std::int32_t applicationId) {
        source = F2MarketDataSource::create(key, applicationId, {});
        source->setDelegate(changes);
        harness.pump();  // offline: the first load fails, the demo replies are handed over by the test
        market_test::deliverView(*source->rawData(), demoGridView(views, key));
        auto root = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 768, 1024});
        grid = F2GridView::create(root->bounds());
        grid->setDataSource(source);
        grid->setGridHeaderView(F2MarketDataHeader::create(0, nullptr, source, grid));
        root->addSubview(grid);
        harness.show(root);
        // The grid is loaded only once it is on the screen, and the pump lets that reload finish
        // before a test looks up cells.
        grid->reloadData();
        harness.pump();
    }
};

TEST_F(DataGridPictureTest, WorldIndicesMidFlash) {
    // A fixed seed makes the random part of the flashing repeat, so each run gives the same
    // picture.
    F2FlashRandom::seed(7);
    show(MarketViews::kWorldIndicesKey, MarketViews::kMarketsApplicationId);
    // Delivers the same view a second time, which stands for the refresh. Cells that differ from
    // the first delivery are the ones that flash.
    market_test::deliverView(*source->rawData(), demoGridView(views, MarketViews::kWorldIndicesKey), 1001);
    // One notice for the first delivery and one for the refresh. Only the second has to name its
    // cells, and the list must not be empty, or the loop below would check nothing.
    ASSERT_EQ(changes->updates.size(), 2u);
    ASSERT_TRUE(changes->updates[1].has_value());
    const auto& changed = *changes->updates[1];
    ASSERT_FALSE(changed.empty());
    // Reloads just the changed cells; these are the ones the flash colours are looked for in.
    grid->reloadDataForCells(changed);
    harness.pump();

    const auto rise = UIColorF2Theme::colorWithHex(0x124D13);
    const auto fall = UIColorF2Theme::colorWithHex(0x741919);
    std::size_t flashing = 0;
    for (const auto& path : changed) {
        auto cell = std::dynamic_pointer_cast<F2MarketDataGridCell>(grid->visibleCellAtIndexPath(path));
        // A changed cell may be out of view or of another class, so the cast can give null. Such
        // cells are passed over, and it is enough that one visible cell shows a flash colour.
        if (cell && (cell->backgroundColor() == rise || cell->backgroundColor() == fall)) ++flashing;
    }
    EXPECT_GT(flashing, 0u);
    EXPECT_TRUE(std::filesystem::exists(harness.savePng("datagrid-wei-flash")));

    // After the longest hold every cell is back on the grid's background.
    harness.advance(F2MarketDataGridCell::kFlashFadeIn + F2MarketDataGridCell::kFlashRandomHold + 0.1);
    // Walks through the same paths again and looks each cell up afresh; those that are not visible
    // are skipped.
    for (const auto& path : changed) {
        auto cell = grid->visibleCellAtIndexPath(path);
        if (cell) {
            EXPECT_NE(cell->backgroundColor(), rise);
        }
    }
}

TEST_F(DataGridPictureTest, Monitor) {
    show(MarketViews::kMonitorKey, MarketViews::kMonitorsApplicationId);
    // Only a rough check that the monitor has content before its picture is saved; how it looks is
    // left to the person who opens the file.
    EXPECT_GE(grid->sections().size(), 1u);
    EXPECT_FALSE(grid->indexPathsForVisibleCells().empty());
    EXPECT_TRUE(std::filesystem::exists(harness.savePng("datagrid-monitor-1001")));
}

}  // namespace
