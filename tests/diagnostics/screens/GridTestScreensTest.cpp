// The collection grid test screens of the developer menu: registered by class name, their tables
// and the performance grid's computed sizes.
#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "src/diagnostics/screens/Debug/F2DebugScreens.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugCell.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugFillAvailableWidthViewController.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugPerformanceViewController.h"
#include "src/diagnostics/screens/GridDebug/F2PerformanceTestData.h"
#include "src/diagnostics/screens/GridDebug/F2SimpleData.h"
#include "src/diagnostics/screens/KXADiagnosticsModule.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

class GridTestScreensTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness;
    KXAModuleRegistry modules;
    void SetUp() override { registerDiagnosticsModule(modules); }
    void TearDown() override {
        F2DebugScreens::registerScreen(F2NewGridViewDebugFillAvailableWidthViewController::kClassName, {});
        F2DebugScreens::registerScreen(F2NewGridViewDebugPerformanceViewController::kClassName, {});
    }
};

TEST_F(GridTestScreensTest, FillAvailableWidthShowsTheLettersTable) {
    auto screen = std::dynamic_pointer_cast<F2NewGridViewDebugFillAvailableWidthViewController>(
        F2DebugScreens::create(F2NewGridViewDebugFillAvailableWidthViewController::kClassName, nullptr));
    ASSERT_TRUE(screen);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
    harness.pump();
    const auto table = F2SimpleData::lettersTable(3);
    ASSERT_EQ(table.size(), 28u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(table[6][2], "G3");
    EXPECT_EQ(table[27][2], "G3");
    ASSERT_TRUE(screen->grid());
    EXPECT_EQ(screen->grid()->gridViewContainer()->superview(), screen->view());
    EXPECT_FALSE(screen->grid()->gridView()->visibleCells().empty());
}

TEST_F(GridTestScreensTest, PerformanceGridGrowsEveryFiftyAndShowsB) {
    auto screen = std::dynamic_pointer_cast<F2NewGridViewDebugPerformanceViewController>(
        F2DebugScreens::create(F2NewGridViewDebugPerformanceViewController::kClassName, nullptr));
    ASSERT_TRUE(screen);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
    harness.pump();
    F2PerformanceTestData data;
    auto& grid = *screen->gridView();
    EXPECT_EQ(data.widthForColumn(grid, 49), 20.0);
    EXPECT_EQ(data.widthForColumn(grid, 50), 40.0);
    EXPECT_EQ(data.widthForColumn(grid, 499), 200.0);
    EXPECT_EQ(data.heightForRow(grid, platform::ui::IndexPath{450}, 0), 200.0);
    EXPECT_EQ(data.numberOfSubRowsForRow(grid, platform::ui::IndexPath{}, 0), 500u);
    const auto cells = grid.visibleCells();
    ASSERT_FALSE(cells.empty());
    for (const auto& cell : cells) {
        auto debugCell = std::dynamic_pointer_cast<F2NewGridViewDebugCell>(cell);
        ASSERT_TRUE(debugCell);
        EXPECT_EQ(debugCell->label()->text(), "B");
    }
}

}  // namespace
