/*
 * Answers a grid view's size and cell queries by arithmetic, storing no table. Cells are dequeued
 * from the grid view, so their class must be registered there first.
 */
#include "src/diagnostics/screens/GridDebug/F2PerformanceTestData.h"

#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugCell.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"

std::optional<std::uint32_t> F2PerformanceTestData::numberOfSectionsInGridView(G2GridView&) { return 1; }
std::optional<std::uint32_t> F2PerformanceTestData::numberOfColumnsForBaseGridView(G2GridView&) { return kSize; }

std::uint32_t F2PerformanceTestData::numberOfSubRowsForRow(G2GridView&, const platform::ui::IndexPath& row, std::uint32_t) {
    // Only the root, the empty path, has rows; every row itself is a leaf.
    return row.length() == 0 ? kSize : 0u;
}

// The integer division makes the steps: columns 0 to 49 are 20 points wide, 50 to 99 are 40, and
// 450 to 499 are 200.
std::optional<double> F2PerformanceTestData::widthForColumn(G2GridView&, std::uint32_t column) { return 20.0 + 20.0 * (column / 50); }

std::optional<double> F2PerformanceTestData::heightForRow(G2GridView&, const platform::ui::IndexPath& row, std::uint32_t) {
    // An empty path is sized like row 0, which gives 20.
    const std::size_t first = row.length() > 0 ? row.indexAt(0) : 0;
    return 20.0 + 20.0 * static_cast<double>(first / 50);
}

std::shared_ptr<G2GridViewCell> F2PerformanceTestData::cellForItemAtGridViewIndexPath(G2GridView& gridView,
                                                                                     const G2GridViewIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2NewGridViewDebugCell>(gridView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    if (cell) cell->setText("B");
    return cell;
}
