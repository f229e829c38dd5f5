// The developer menu's "Grid debug" screen: grouped rows that open and close on a tap.
#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/datagrid/datasources/F2GridGroupAdapter.h"
#include "src/datagrid/griddebug/F2GridDebugViewController.h"
#include "src/datagrid/griddebug/KXADataGridModule.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/diagnostics/screens/Debug/F2DebugScreens.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Registration has to come first, because the screen is created by its class name alone. The taps
// run in sequence on one screen, each starting from the state the last one left.
TEST(GridDebugScreenTest, RegisteredForTheMenuAndGroupsOpenAndCloseOnTaps) {
    testing_support::ScreenHarness harness;
    KXAModuleRegistry modules;
    registerDataGridModule(modules);
    auto screen = std::dynamic_pointer_cast<F2GridDebugViewController>(
        F2DebugScreens::create(F2GridDebugViewController::kClassName, nullptr));
    ASSERT_TRUE(screen);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(screen));
    harness.pump();
    auto& grid = *screen->grid();
    grid.layoutIfNeeded();
    auto& groups = *screen->groupedDataSource();

    // Section 1: B1 (row 0) heads B22 (row 1), which heads B111 (row 2) and B1111 (row 3).
    auto visible = [&] {
        std::string shown;
        for (std::size_t row = 0; row < 4; ++row) shown += groups.isVisilbeRow(row, 1) ? '1' : '0';
        return shown;
    };
    EXPECT_EQ(grid.sections().size(), 4u);
    EXPECT_EQ(visible(), "1000");
    // Opening or closing a group changes the rows, so the layout is brought up to date before the
    // cell is looked up. A failed ASSERT leaves only this lambda; the test itself goes on.
    auto tapRow = [&](std::size_t row) {
        grid.layoutIfNeeded();
        auto cell = grid.visibleCellAtIndexPath({1, row, 0});
        ASSERT_TRUE(cell);
        harness.tap(cell);
        harness.advance(1);
        EXPECT_FALSE(cell->isHighlighted());
    };
    tapRow(0);
    EXPECT_EQ(visible(), "1100");
    tapRow(1);
    EXPECT_EQ(visible(), "1111");
    // Closing the outer group also hides the rows of the still open inner one.
    tapRow(0);
    EXPECT_EQ(visible(), "1000");
    // The registry is reached through static calls and not owned by this test, so the entry is
    // replaced by an empty one at the end.
    F2DebugScreens::registerScreen(F2GridDebugViewController::kClassName, {});
}

}  // namespace
