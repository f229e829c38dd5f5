// Market data cells inside a grid: refreshed in place they flash and fade back; taken out of the
// reuse cache elsewhere they show no trace of their earlier place.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "src/datagrid/cells/F2MarketCellContentLayer.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/GridViewTestSupport.h"

namespace {

using platform::ui::IndexPath;

// Changes of row r, column c: value 100 + r until changed.
class MarketSource : public gridview_test::FixtureSource {
public:
    std::map<std::pair<std::size_t, std::size_t>, double> values;

    double valueAt(std::size_t row, std::size_t column) {
        auto it = values.find({row, column});
        return it == values.end() ? 100.0 + static_cast<double>(row) : it->second;
    }
    std::shared_ptr<DataCell> data(std::size_t row, std::size_t column) {
        auto cell = DataCell::createDataCell();
        cell->setType(Column::CHANGE);
        const double value = valueAt(row, column);
        char text[32];
        std::snprintf(text, sizeof text, "%+.2f", value);
        cell->setDisplayString(text);
        cell->setNumericValue(value);
        return cell;
    }
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t) override {
        auto cell = F2GridViewCell::createOrDequeueFromGridView<F2MarketDataGridCell>(grid);
        // Rows further down have their own colour, so that a cell reused there shows it.
        cell->setCellTextColor(row < 100 ? UIColorF2Theme::F2amber() : UIColorF2Theme::F2white());
        cell->showData(data(row, column), false);
        return cell;
    }
    void updateCell(F2GridView&, F2GridViewCell& cell, const IndexPath& path) override {
        static_cast<F2MarketDataGridCell&>(cell).showData(data(path.indexAt(1), path.indexAt(2)), true);
    }
};

std::string textColour(const std::shared_ptr<F2GridViewCell>& cell) {
    auto market = std::dynamic_pointer_cast<F2MarketDataGridCell>(cell);
    return market && market->cellTextColor() ? UIColorF2Theme::hexString(*market->cellTextColor()) : "none";
}

TEST(CellsInGridTest, RefreshedCellsFlashAndReusedCellsStartClean) {
    auto source = std::make_shared<MarketSource>();
    source->rows = {200};
    source->columns = 3;
    gridview_test::ShownGrid shown(source, {0, 0, 300, 200});
    const IndexPath changed{0, 2, 1};
    ASSERT_TRUE(std::dynamic_pointer_cast<F2MarketDataGridCell>(shown.grid->visibleCellAtIndexPath(changed)));

    source->values[{2, 1}] = 101.5;  // from 102: down
    source->values[{4, 1}] = 110.0;  // from 104: up
    shown.grid->reloadDataForCells({{0, 2, 1}, {0, 3, 1}, {0, 4, 1}});
    EXPECT_EQ(textColour(shown.grid->visibleCellAtIndexPath({0, 2, 1})), "#ff211e");
    EXPECT_EQ(textColour(shown.grid->visibleCellAtIndexPath({0, 3, 1})), "#ff9f0f") << "unchanged text: no flash";
    EXPECT_EQ(textColour(shown.grid->visibleCellAtIndexPath({0, 4, 1})), "#7eca09");
    shown.harness->advance(1.0);
    for (std::size_t row : {2, 3, 4}) EXPECT_EQ(textColour(shown.grid->visibleCellAtIndexPath({0, row, 1})), "#ff9f0f") << row;

    // A flash still showing when its cell scrolls away does not follow the cell to its next place.
    source->values[{2, 1}] = 99.0;
    shown.grid->reloadDataForCells({changed});
    auto flashing = std::static_pointer_cast<F2MarketDataGridCell>(shown.grid->visibleCellAtIndexPath(changed));
    ASSERT_EQ(textColour(flashing), "#ff211e");
    shown.scrollTo({0, 20 * 150});
    EXPECT_EQ(shown.grid->visibleCellAtIndexPath(changed), nullptr);
    bool reused = false;
    for (const auto& path : shown.grid->indexPathsForVisibleCells()) {
        auto cell = shown.grid->visibleCellAtIndexPath(path);
        reused = reused || cell == flashing;
        EXPECT_EQ(textColour(cell), "#ffffff") << gridview_test::pathName(path);
    }
    EXPECT_TRUE(reused) << "the flashing cell was taken from the reuse cache";
    EXPECT_FALSE(flashing->originalTextColor());
    shown.harness->advance(1.0);
    EXPECT_EQ(textColour(flashing), "#ffffff") << "its pending restore does not bring the old colour back";
}

}  // namespace
