// Nested arrays as grid rows, and groups that open and close over them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "src/datagrid/datasources/F2ArrayGridDataSource.h"
#include "src/datagrid/datasources/F2GridGroupAdapter.h"
#include "src/datagrid/datasources/NSArrayGridRow.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::Value;

// An array of strings is what the data source takes for one grid row, each string being a cell.
Value row(std::vector<std::string> cells) {
    Value::Array values;
    for (auto& cell : cells) values.emplace_back(std::move(cell));
    return Value(std::move(values));
}
// Wraps rows or further lists, and so builds sections as well as the nested levels inside them.
Value list(Value::Array elements) { return Value(std::move(elements)); }

class ArrayGroupDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>();
        grid_ = F2GridView::create({0, 0, 320, 480});
    }
    // Has to run before heights or any use of source_ and adapter_, which are empty until then.
    // The one source fills both arguments of the adapter.
    void use(Value data) {
        source_ = F2ArrayGridDataSource::create(std::move(data));
        adapter_ = F2GridGroupAdapter::create(source_, source_);
    }
    // Hidden rows still count in numberOfRowsForGridView and show up here with height 0, so the
    // result has an entry for every row of the section.
    std::vector<double> heights(std::size_t section = 0) {
        std::vector<double> result;
        for (std::size_t r = 0; r < adapter_->numberOfRowsForGridView(*grid_, section); ++r) {
            result.push_back(adapter_->heightForRow(*grid_, r, section));
        }
        return result;
    }

    // Members are destroyed in reverse order, so the harness goes after the fixture's references
    // to grid, source and adapter.
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2GridView> grid_;
    std::shared_ptr<F2ArrayGridDataSource> source_;
    std::shared_ptr<F2GridGroupAdapter> adapter_;
};

// [B, [B22, B111, [B1111]]]
Value nestedSection() {
    // The first row of a list heads it, and the rest of the list lies below that row. B heads the
    // section with one list under it; B22 heads that list, with B111 and the list of B1111 under
    // it.
    return list({row({"B", "1"}), list({row({"B22"}), row({"B111", "2", "3"}), list({row({"B1111"})})})});
}

TEST_F(ArrayGroupDataSourceTest, NestedRowsHaveSubRowsDepthsAndParents) {
    use(list({nestedSection()}));
    EXPECT_EQ(source_->numberOfRowsForGridView(*grid_, 0), 4u);
    // The widest row sets the column count: B111 has three cells.
    EXPECT_EQ(source_->numberOfColumnsForGridView(*grid_, 0), 3u);
    std::vector<std::string> names;
    std::vector<std::size_t> subRows, depths;
    for (std::size_t r = 0; r < 4; ++r) {
        names.push_back(F2ArrayGridDataSource::descriptionOf(source_->valueForRow(r, 0, 0)));
        subRows.push_back(source_->numberOfSubRowsForRow(r, 0));
        depths.push_back(adapter_->hierarchyDepthForRow(r, 0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B", "B22", "B111", "B1111"}));
    // Direct children are counted here, so B has 1, while totalSubrowsForRow further down counts
    // every level and gives 3.
    EXPECT_EQ(subRows, (std::vector<std::size_t>{1, 2, 0, 0}));
    EXPECT_EQ(depths, (std::vector<std::size_t>{0, 1, 2, 2}));
    EXPECT_EQ(adapter_->parentIndexOfRow(1, 0), 0u);
    // The parent of B1111 is row 1, not the row just above it: B111 in row 2 has the same depth.
    EXPECT_EQ(adapter_->parentIndexOfRow(3, 0), 1u);
    EXPECT_EQ(adapter_->totalSubrowsForRow(0, 0), 3u);
    // Depth 0 has no parent index to return, so asking for one throws; callers have to look at the
    // depth first.
    try {
        adapter_->parentIndexOfRow(0, 0);
        FAIL() << "a row of depth 0 has no parent";
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "Tried to get the parent of a row with no parents. Row:0 in section:0");
    }
    // A cell of a row shorter than the widest reads "(null)"; cells learn their depth.
    auto cell = adapter_->cellForRow(*grid_, 1, 2, 0);
    ASSERT_TRUE(cell);
    // Row 1 is B22 with a single cell, so column 2 lies past its end.
    EXPECT_EQ(cell->textLabel()->text(), "(null)");
    EXPECT_EQ(cell->hierarchyDepth(), 1u);
    EXPECT_EQ(cell->identifier(), F2ArrayGridDataSource::kCellIdentifier);
}

TEST_F(ArrayGroupDataSourceTest, OpeningAndClosingShowsAndHidesTheRowsBelow) {
    use(list({nestedSection()}));
    const double h = F2ArrayGridDataSource::kRowHeight;
    EXPECT_EQ(heights(), (std::vector<double>{h, 0, 0, 0}));

    const auto paths = adapter_->setExpanded(true, 0, 0);
    // The returned paths name all three rows below row 0, although just row 1 gains height: rows 2
    // and 3 stay hidden while their own parent is closed.
    EXPECT_EQ(paths, (std::vector<platform::ui::IndexPath>{{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}));
    EXPECT_EQ(heights(), (std::vector<double>{h, h, 0, 0}));
    adapter_->setExpanded(true, 1, 0);
    EXPECT_EQ(heights(), (std::vector<double>{h, h, h, h}));
    adapter_->setExpanded(false, 0, 0);
    EXPECT_EQ(heights(), (std::vector<double>{h, 0, 0, 0}));
    // Closing row 0 hides row 1 but leaves it marked as open. A row's height therefore depends on
    // all its ancestors, not on its direct parent alone.
    EXPECT_TRUE(adapter_->isRowExpanded(1, 0));

    // A row without sub-rows has no paths to report, yet its open state is still recorded.
    EXPECT_TRUE(adapter_->setExpanded(true, 3, 0).empty());
    EXPECT_TRUE(adapter_->isRowExpanded(3, 0));
    adapter_->collapseAllRows();
    adapter_->expandAllRows(*grid_);
    EXPECT_EQ(heights(), (std::vector<double>{h, h, h, h}));
}

TEST_F(ArrayGroupDataSourceTest, AFlatSectionIsHeadedByItsFirstRowAndEqualRowsShareTheFirstPlace) {
    use(list({list({row({"A"}), row({"B"}), row({"C"})}), list({row({"X"}), row({"A"}), row({"Y"})})}));
    // The section has no inner list, so A heads it directly and B and C are its two sub-rows.
    EXPECT_EQ(source_->numberOfSubRowsForRow(0, 0), 2u);
    EXPECT_EQ(adapter_->hierarchyDepthForRow(2, 0), 1u);
    EXPECT_EQ(heights(0), (std::vector<double>{F2ArrayGridDataSource::kRowHeight, 0, 0}));
    // Row 1 of section 1 equals the head of section 0: found there first.
    EXPECT_EQ(source_->numberOfSubRowsForRow(1, 1), 2u);
}

TEST(NSArrayGridRowTest, ReadsRowsAndListsOfNestedArrays) {
    const Value section = nestedSection();
    EXPECT_FALSE(NSArrayGridRow::isGridRow(section));
    EXPECT_TRUE(NSArrayGridRow::isGridRow(row({"x"})));
    // An empty array is no row, as it has no cell to show.
    EXPECT_FALSE(NSArrayGridRow::isGridRow(list({})));
    EXPECT_EQ(NSArrayGridRow::rowCount(section), 4u);
    // Rows inside a list are counted, so a lone row gives 0; its cells are not rows.
    EXPECT_EQ(NSArrayGridRow::rowCount(row({"x", "y"})), 0u);
    EXPECT_EQ(NSArrayGridRow::maxColumns(section), 3u);
    EXPECT_EQ(NSArrayGridRow::flatten(section).size(), 4u);
    // Four rows have the indexes 0 to 3, so 4 is the first one past the end and gives no value.
    EXPECT_FALSE(NSArrayGridRow::rowAtIndex(section, 4).has_value());
    // The parent is the list that holds the row, not the row heading it. The row passed in is
    // built anew, so it is found by equality.
    EXPECT_EQ(NSArrayGridRow::parentOfObject(list({section}), row({"B", "1"})), section);
    // A row does not count as the parent of its cells.
    EXPECT_FALSE(NSArrayGridRow::parentOfObject(row({"B"}), Value("B")).has_value());
}

}  // namespace
