#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/uihelpers/KXTableGrid/KXTableGridProtocol.h"

class KXTableGridCell;
namespace platform::ui {
class View;
}
namespace testing_support {
class ScreenHarness;
}

// Shows `view` at its own frame inside a window's root view (a window's root takes the window's size).
void showInRoot(testing_support::ScreenHarness& harness, const std::shared_ptr<platform::ui::View>& view);

// A table grid data source of fixed shape: cells read "r<row>c<column>", spans and heading-view
// rows are chosen per test, and taps are recorded.
struct TableGridFixture : KXTableGridProtocol {
    int rows = 20;
    std::vector<double> widths{80, 60, 60};
    int headingRows = 0;
    int fixedColumns = 0;
    std::map<std::pair<int, int>, int> spans;  // (row, column) → span
    std::vector<int> headingViewRows;          // rows shown as one full-width heading view
    bool flashEveryCell = false;
    std::vector<int> asked;                     // row indices asked, in order
    std::vector<std::pair<int, int>> selections;  // (column, row) reported

    int numberOfRowsForTableGrid(KXTableGrid&) override { return rows; }
    int numberOfColumnsForTableGrid(KXTableGrid&) override { return static_cast<int>(widths.size()); }
    int numberOfHeadingRowsForTableGrid(KXTableGrid&) override { return headingRows; }
    int numberOfFixedColumnsForTableGrid(KXTableGrid&) override { return fixedColumns; }
    double tableGridWidthForColumn(KXTableGrid&, int column) override { return widths[static_cast<std::size_t>(column)]; }
    void tableGridCellSelectedAtIndex(KXTableGrid&, int column, int row) override { selections.emplace_back(column, row); }
    std::shared_ptr<KXTableGridRow> tableGridRowAtIndex(KXTableGrid& grid, int index) override;
};
