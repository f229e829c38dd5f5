// The collection grid test screens of the developer menu: registered by class name, their tables
// and the performance grid's computed sizes.
#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/diagnostics/screens/Debug/F2DebugScreens.h"
#include "src/diagnostics/screens/GridDebug/F2HierarchicalData.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugCell.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugHeaderCell.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugHierarchicalHeadersViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugHierarchicalRowsViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugSimpleViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugSimpleWithStickyColumnsViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugStickyHierarchicalHeadersViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugFillAvailableWidthViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugPerformanceViewController.h"
#include "src/diagnostics/screens/GridDebug/F2PerformanceTestData.h"
#include "src/diagnostics/screens/GridDebug/RootView.h"
#include "src/diagnostics/screens/GridDebug/F2SimpleData.h"
#include "src/diagnostics/screens/KXADiagnosticsModule.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"

#include <algorithm>
#include <functional>
#include "testing/harness/ScreenHarness.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"

namespace {

// Fixture for the screens that F2DebugScreens creates by class name. SetUp registers the
// diagnostics module, so the tests can ask for a screen by its kClassName; the harness then
// displays it and runs its layout.
class GridTestScreensTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness;
    KXAModuleRegistry modules;
    void SetUp() override { registerDiagnosticsModule(modules); }
    // Registration goes through a static call and is not tied to this fixture's lifetime, so both
    // names that the tests create by are given an empty entry here.
    void TearDown() override {
        F2DebugScreens::registerScreen(F2NewGridViewDebugFillAvailableWidthViewController::kClassName, {});
        F2DebugScreens::registerScreen(F2NewGridViewDebugPerformanceViewController::kClassName, {});
    }
};

// Goes from the registered name to the laid-out grid: the content height gives the row count,
// scrolling right gives the last column, and the console gives the cells asked for.
TEST_F(GridTestScreensTest, FillAvailableWidthShowsTheLettersTable) {
    // The recorder has to be in place before the screen is shown, because the first layout already
    // asks for the cells whose lines are counted at the end.
    auto console = std::make_shared<diagnostics_test::ConsoleRecorder>();
    KXLog::setLoggingProvider(console);
    auto screen = std::dynamic_pointer_cast<F2NewGridViewDebugFillAvailableWidthViewController>(
        F2DebugScreens::create(F2NewGridViewDebugFillAvailableWidthViewController::kClassName, nullptr));
    ASSERT_TRUE(screen);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
    harness.pump();
    ASSERT_TRUE(screen->grid());
    // The screen's own table: 28 rows of 50 points; as far right as it scrolls, the third column
    // is the last.
    EXPECT_EQ(screen->grid()->gridContentSize().height, 1400);
    // An offset of 1000 is meant to lie beyond the table's right edge, so the grid comes to rest
    // at its last column.
    harness.scroll(screen->grid()->gridView(), platform::ui::Point{1000, 0});
    std::vector<std::string> shown;
    for (const auto& cell : screen->grid()->gridView()->visibleCells()) {
        if (auto market = std::dynamic_pointer_cast<G2GridCellMarketData>(cell)) shown.push_back(market->accessibilityLabel());
    }
    // Two halves of one check: "A3" proves that the third column came into view, and the last
    // character of each label proves that nothing follows it, as "A4" would fail with '4' > '3'.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "A3"), shown.end());
    for (const auto& text : shown) EXPECT_LE(text.back(), '3') << text;
    EXPECT_EQ(screen->grid()->gridViewContainer()->superview(), screen->view());
    EXPECT_FALSE(screen->grid()->gridView()->visibleCells().empty());
    // Each cell the grid asks for is shown on the console with its place.
    EXPECT_GE(console->count(" - A1"), 1u);
    // The logging provider is set through a static call, so it is cleared to keep this test's
    // recorder from receiving later output.
    KXLog::setLoggingProvider(nullptr);
}

// The topmost ancestor of a view, or the view itself when it stands alone.
TEST(RootViewTest, FollowsTheSuperviewsToTheTop) {
    auto top = platform::ui::View::create();
    auto middle = platform::ui::View::create();
    auto leaf = platform::ui::View::create();
    top->addSubview(middle);
    middle->addSubview(leaf);
    // From the leaf the walk passes through the middle view to the top; a view without a superview
    // is its own root, and null gives null.
    EXPECT_EQ(RootView::rootView(leaf), top);
    EXPECT_EQ(RootView::rootView(top), top);
    EXPECT_FALSE(RootView::rootView(nullptr));
}

// Checks the sizes on a data object of its own, passing in the grid of the displayed screen, then
// checks the cells which that screen really shows.
TEST_F(GridTestScreensTest, PerformanceGridGrowsEveryFiftyAndShowsB) {
    auto screen = std::dynamic_pointer_cast<F2NewGridViewDebugPerformanceViewController>(
        F2DebugScreens::create(F2NewGridViewDebugPerformanceViewController::kClassName, nullptr));
    ASSERT_TRUE(screen);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
    harness.pump();
    F2PerformanceTestData data;
    auto& grid = *screen->gridView();
    // The expected sizes fit 20 * (index / 50 + 1) with whole-number division: 49 gives 20, 50
    // gives 40, and 450 and 499 both give 200.
    EXPECT_EQ(data.widthForColumn(grid, 49), 20.0);
    EXPECT_EQ(data.widthForColumn(grid, 50), 40.0);
    EXPECT_EQ(data.widthForColumn(grid, 499), 200.0);
    EXPECT_EQ(data.heightForRow(grid, platform::ui::IndexPath{450}, 0), 200.0);
    // An empty index path stands for the root, so this is the number of top-level rows.
    EXPECT_EQ(data.numberOfSubRowsForRow(grid, platform::ui::IndexPath{}, 0), 500u);
    const auto cells = grid.visibleCells();
    // Without a visible cell the loop below would pass having checked nothing.
    ASSERT_FALSE(cells.empty());
    for (const auto& cell : cells) {
        auto debugCell = std::dynamic_pointer_cast<F2NewGridViewDebugCell>(cell);
        ASSERT_TRUE(debugCell);
        EXPECT_EQ(debugCell->label()->text(), "B");
    }
}

// Runs one set of checks over five screens, then checks the sample header and tree data directly,
// without a screen.
TEST_F(GridTestScreensTest, EveryCollectionGridScreenShowsItsData) {
    using Make = std::function<std::shared_ptr<F2NewGridViewDebugGridViewController>()>;
    // Each maker returns the shared base type, so one loop can drive all five; the screens are
    // constructed directly here, not by registered name.
    const std::vector<std::pair<const char*, Make>> screens = {
        {"simple", [] { return std::make_shared<F2NewGridViewDebugSimpleViewController>(nullptr); }},
        {"sticky", [] { return std::make_shared<F2NewGridViewDebugSimpleWithStickyColumnsViewController>(nullptr); }},
        {"headers", [] { return std::make_shared<F2NewGridViewDebugHierarchicalHeadersViewController>(nullptr); }},
        {"sticky headers", [] { return std::make_shared<F2NewGridViewDebugStickyHierarchicalHeadersViewController>(nullptr); }},
        {"rows", [] { return std::make_shared<F2NewGridViewDebugHierarchicalRowsViewController>(nullptr); }},
    };
    for (const auto& [name, make] : screens) {
        SCOPED_TRACE(name);
        auto screen = make();
        harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
        harness.pump();
        ASSERT_TRUE(screen->grid());
        const auto cells = screen->grid()->gridView()->visibleCells();
        EXPECT_FALSE(cells.empty());
        // The grids have no style of their own: their cells still show their values.
        std::size_t shown = 0, marketCells = 0;
        for (const auto& cell : cells) {
            // Cells of other types are skipped, so only value cells enter the two counts.
            auto market = std::dynamic_pointer_cast<G2GridCellMarketData>(cell);
            if (!market) continue;
            ++marketCells;
            if (!market->accessibilityLabel().empty()) ++shown;
        }
        // Needed beside the next check: with no value cells at all, 0 == 0 would pass.
        EXPECT_GT(marketCells, 0u);
        EXPECT_EQ(shown, marketCells) << "every value cell shows its text";
    }

    const auto headers = F2SimpleData::threeHeaderRows();
    ASSERT_EQ(headers.size(), 3u);
    // The single cell of the first row carries 8, the same number as the third row has cells; "B4"
    // is the fourth cell of the second row and carries 2.
    EXPECT_EQ(headers[0], (std::vector<F2SimpleData::HeaderCell>{{8, "A1"}}));
    EXPECT_EQ(headers[1][3], (F2SimpleData::HeaderCell{2, "B4"}));
    EXPECT_EQ(headers[2].size(), 8u);

    F2HierarchicalData tree;
    auto& grid = *G2Grid::create();
    using platform::ui::IndexPath;
    // Each index path names a row by its position at every level: the root has three rows, row 0
    // has two children, {0, 0} is a leaf and {0, 1} has one child, which makes {0, 1, 0} a valid
    // path below.
    EXPECT_EQ(tree.numberOfSubRowsForRow(grid, IndexPath{}, 0), 3u);
    EXPECT_EQ(tree.numberOfSubRowsForRow(grid, IndexPath{0}, 0), 2u);
    EXPECT_EQ(tree.numberOfSubRowsForRow(grid, IndexPath{0, 0}, 0), 0u);
    EXPECT_EQ(tree.numberOfSubRowsForRow(grid, IndexPath{0, 1}, 0), 1u);
    EXPECT_EQ(tree.cellDataAtIndexPath(grid, G2GridViewIndexPath(7, IndexPath{0, 1, 0}, 0))->stringValue, "107");
    EXPECT_EQ(tree.cellDataAtIndexPath(grid, G2GridViewIndexPath(0, IndexPath{1, 1}, 0))->stringValue, "B21");
    // The root path names no row, yet the call must still return a data object, since its
    // stringValue is read through the pointer.
    EXPECT_EQ(tree.cellDataAtIndexPath(grid, G2GridViewIndexPath(0, IndexPath{}, 0))->stringValue, "");
}

// The cell starts at 120 by 40 and is resized after its text is set, so a label that kept its
// creation size would fail the size check.
TEST_F(GridTestScreensTest, TheHeaderCellCentresItsTextOverItsWholeWidth) {
    auto cell = F2NewGridViewDebugHeaderCell::create(platform::ui::Rect(0, 0, 120, 40));
    cell->setText("Header");
    cell->setFrame(platform::ui::Rect(0, 0, 240, 60));
    // Runs the pending layout at once, so the label's frame can be read without a harness or a
    // pump.
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->label()->text(), "Header");
    EXPECT_EQ(cell->label()->superview(), cell->contentView());
    EXPECT_EQ(cell->label()->frame().size, (platform::ui::Size{240, 60})) << "the label follows the cell";
    EXPECT_EQ(cell->label()->textAlignment(), platform::ui::TextAlignment::Center);
}

}  // namespace
