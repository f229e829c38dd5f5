// The analyst grids' provider: the sort arrow, fixed rows as header rows with their borders and
// heights, section headers across the grid, and where taps on header cells go.

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"
#include "src/analysts/ui/F2ANRDataGridDataProvider.h"
#include "src/datagrid/datagrid/F2DataGridDataHeaderSelectionDelegate.h"
#include "src/datagrid/gridview/F2GridTunables.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/analysts/ANRGridTestSupport.h"

namespace {

using namespace analysts_grid_test;

// Stands in for both delegates at once, so a tap that goes down the wrong path shows up: row
// selections are counted, header taps are kept in order. The fixture gives this one object to the
// grid view as its delegate and to the provider as its header-selection delegate. The cell
// pointers are not owned and serve for comparing identity.
struct TapRecorder : F2GridViewDelegate, F2DataGridDataHeaderSelectionDelegate {
    int rows = 0;
    std::vector<F2TableGridHeaderCell*> headers;
    void didSelectCellAtIndexPath(F2GridView&, const platform::ui::IndexPath&) override { ++rows; }
    // Declares the row callback as present, so a row count of 0 cannot be put down to a delegate
    // that said it had none.
    bool respondsToDidSelectCell() const override { return true; }
    void didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) override { headers.push_back(&cell); }
};

// Gives each test a provider, a grid view 333 wide and the recorder. The provider has no data
// until a test calls sectioned() or sets its own.
class ANRGridProviderTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed after the provider, the views and the recorder.
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2ANRDataGridDataProvider> provider = F2ANRDataGridDataProvider::create();
    std::shared_ptr<F2GridView> gridView = F2GridView::create({0, 0, 333, 200});
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();

    void SetUp() override {
        gridView->setDelegate(recorder);
        provider->setHeaderSelectionDelegate(recorder);
    }
    // Two sectors: "Tech" (row 0) heads a and b, "Banks" (row 3) heads c, d and e; the last row
    // is the fixed "Consensus" row.
    std::shared_ptr<F2ANRMarketViewData> sectioned() {
        // A one-number path holding the row's own index makes a group row, and a longer path
        // starts with the index of its group: c, in row 4, has [3,1]. Rows are counted with the
        // fixed one included, which puts Consensus at 7. Each call replaces the provider's data.
        auto data = grid({{"Tech", true, "null", 0, "[0]"},
                          {"a", true, "1", 0, "[0,1]"},
                          {"b", true, "2", 0, "[0,1]"},
                          {"Banks", true, "null", 0, "[3]"},
                          {"c", true, "3", 0, "[3,1]"},
                          {"d", true, "4", 0, "[3,1]"},
                          {"e", true, "5", 0, "[3,1]"},
                          {"Consensus", true, "6", 0, "[-1]", true}});
        provider->setData(data);
        return data;
    }
};

TEST_F(ANRGridProviderTest, TheSortArrowShowsTheKnownSortTypesOnTheSortedColumn) {
    sectioned();
    struct Case {
        GridSortOptions sort;
        const char* arrow;  // on header column 2; null: none
        const char* highlighted;
    };
    // Absolute and relative sorts share an arrow, so direction alone picks the image. The last
    // three cases show none: sorting switched off, a type outside the known ones, and a column of
    // -1.
    const Case cases[] = {
        {{2, GridSortOptionAllRows, GridSortTypeAbsoluteDescending}, "sort_arrow_descending.png", "sort_arrow_descending_selected.png"},
        {{2, GridSortOptionWithinGroups, GridSortTypeRelativeDescending}, "sort_arrow_descending.png", "sort_arrow_descending_selected.png"},
        {{2, GridSortOptionAllRows, GridSortTypeRelativeAscending}, "sort_arrow_ascending.png", "sort_arrow_ascending_selected.png"},
        {{2, GridSortOptionAllRows, GridSortTypeAbsoluteAscending}, "sort_arrow_ascending.png", "sort_arrow_ascending_selected.png"},
        {{2, GridSortOptionNone, GridSortTypeAbsoluteDescending}, nullptr, nullptr},
        {{2, GridSortOptionAllRows, 5}, nullptr, nullptr},
        {{-1, GridSortOptionAllRows, 1}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Packs column, option and type into one number, so that a failure tells which case it
        // came from.
        SCOPED_TRACE(c.sort.sortColumn * 100 + c.sort.sortOption * 10 + c.sort.sortType);
        provider->setSortOptions(c.sort);
        // Asked for anew after the options change, because the arrow is checked on the cell that
        // the provider hands out.
        auto sorted = provider->cellForHeaderColumn(*gridView, 2, 0);
        ASSERT_TRUE(sorted && sorted->imageView());
        if (c.arrow) {
            EXPECT_EQ(sorted->imageView()->image(), platform::ui::Image::named(c.arrow));
            EXPECT_EQ(sorted->imageView()->highlightedImage(), platform::ui::Image::named(c.highlighted));
        } else {
            // The image view itself exists, as asserted above; what is missing is its image.
            EXPECT_FALSE(sorted->imageView()->image());
        }
        EXPECT_FALSE(provider->cellForHeaderColumn(*gridView, 1, 0)->imageView()->image());
    }
}

TEST_F(ANRGridProviderTest, FixedRowsAreHeaderRowsWithBordersAndTheirRowsHeight) {
    auto data = sectioned();
    ASSERT_EQ(data->headerRows(), 2);
    // Header row 0 holds the titles, so header row 1 is the first fixed row. It maps back to row
    // 7, its place in the reply.
    const int fixedRow = data->rowNumForFixedRowFromHeaderRowNum(1);
    EXPECT_EQ(fixedRow, 7);

    // A fixed row has its own height: here a group row's, unlike the data rows after the group's.
    {
        // Consensus sits at index 3 and has the path [3], which makes it a group row and a fixed
        // row at once.
        auto tall = grid({{"Tech", true, "null", 0, "[0]"},
                          {"a", true, "1", 0, "[0,1]"},
                          {"b", true, "2", 0, "[0,1]"},
                          {"Consensus", true, "6", 0, "[3]", true}});
        provider->setData(tall);
        ASSERT_EQ(tall->rowNumForFixedRowFromHeaderRowNum(1), 3);
        EXPECT_DOUBLE_EQ(*provider->heightForHeaderRow(*gridView, 1), kF2GridTunableFirstGroupDataRowHeght);
        // Were the two heights equal, the check above would pass even if the row's own height were
        // ignored.
        EXPECT_NE(kF2GridTunableFirstGroupDataRowHeght, kF2GridTunableDataRowHeght);
        // Brings back the eight-row grid, since the border cases below ask for row 7.
        data = sectioned();
    }

    struct Case {
        unsigned column, row, border;
    };
    // The expected borders add up from 20: column 0 adds 2 and row 0 adds 8, so column 0 of row 0
    // has 20 + 2 + 8 = 30.
    for (const Case& c : {Case{1, 7, 20u}, Case{0, 7, 22u}, Case{1, 0, 28u}, Case{0, 0, 30u}}) {
        auto cell = provider->fixedRowCellViewForColumn(*gridView, c.column, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->gridViewCell()->cellBorder(), c.border) << c.column << " " << c.row;
        EXPECT_DOUBLE_EQ(cell->minWidth(), provider->widthForColumn(*gridView, c.column));
    }
    // The arguments are column, then header row. Past the title row the provider must answer with
    // the fixed-row cell type, so the cast checks the type as well.
    auto header = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(provider->cellForHeaderColumn(*gridView, 0, 1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->gridViewCell()->text(), "Consensus");
    // A fixed row refuses selection while a title accepts it; the touch test below shows that both
    // still report their taps.
    EXPECT_FALSE(provider->shouldSelectHeaderCell(*gridView, *header));
    EXPECT_TRUE(provider->shouldSelectHeaderCell(*gridView, *provider->cellForHeaderColumn(*gridView, 1, 0)));
}

TEST_F(ANRGridProviderTest, SectionHeadersSpanTheGridAndReportNothing) {
    auto data = sectioned();
    const std::size_t sections = provider->numberOfSectionsInGridView(*gridView);
    ASSERT_EQ(sections, data->numberOfSections());
    std::size_t headed = 0;
    for (std::size_t s = 0; s < sections; ++s) {
        auto view = provider->headerViewForSection(*gridView, s);
        // A view has to be there exactly when the model says that the section has a header, so
        // both a missing and a surplus one fail.
        EXPECT_EQ(static_cast<bool>(view), data->sectionHasHeaderView(static_cast<unsigned>(s))) << s;
        auto header = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(view);
        if (!header) continue;
        ++headed;
        // Equal minimum and maximum widths pin the header to the grid's 333, whatever the columns
        // measure.
        EXPECT_DOUBLE_EQ(header->minWidth(), 333.0);
        EXPECT_DOUBLE_EQ(header->maxWidth(), 333.0);
        EXPECT_FALSE(header->gridView());  // belongs to no grid: a touch only highlights it
        // The height comes from the group row behind the section: section 1 leads to row 3, Banks,
        // and not to row 1.
        EXPECT_DOUBLE_EQ(provider->heightForSectionHeader(*gridView, s),
                         provider->adjustedHeightForDataRow(static_cast<unsigned>(data->rowNumForSection(static_cast<int>(s)))));
    }
    // Tech and Banks. The count also keeps the loop from passing with no header checked at all.
    EXPECT_EQ(headed, 2u);
    // Rows read through the row map, in their sections.
    EXPECT_EQ(provider->cellForRow(*gridView, 0, 0, 0)->text(), "a");
    EXPECT_EQ(provider->numberOfRowsForGridView(*gridView, 0), data->numberOfRowsForGridView(nullptr, 0));

}

// A touch on a header cell, fixed row or title, as the grid shows them: the grid asks this
// provider, which hands it to the header-selection delegate only, once.
TEST_F(ANRGridProviderTest, TouchedHeaderCellsGoToTheHeaderSelectionDelegateOnly) {
    sectioned();
    // Set before the grid loads, so that the cells taken from the header view below are made with
    // header selection on.
    provider->setEnableHeaderSelection(true);
    auto root = platform::ui::View::create();
    harness.show(root);
    root->addSubview(gridView);
    auto header = F2TableGridHeaderView::create({0, 0, 333, 10});
    gridView->setDataSource(provider);
    gridView->setGridHeaderView(header);
    // Comes after the data source and the header view are set, since the cells touched below are
    // fetched from that header view and not from the provider.
    gridView->reloadData();
    harness.pump();
    auto fixed = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(header->cellForColumn(0, 1));
    auto title = header->cellForColumn(1, 0);
    ASSERT_TRUE(fixed && title);
    for (const auto& cell : {std::static_pointer_cast<F2TableGridHeaderCell>(fixed), title}) {
        // Uses the cell's centre converted out of its own coordinates, so the cell has to be laid
        // out on the screen by now. Beginning and ending with the same touch makes it a tap.
        auto touch = platform::ui::Touch::create(cell->convertPoint(cell->bounds().center(), nullptr));
        cell->touchesBegan({touch}, nullptr);
        cell->touchesEnded({touch}, nullptr);
    }
    // Comparing the whole list checks the order and the count together: a tap reported twice, or
    // not at all, changes its length.
    EXPECT_EQ(recorder->headers, (std::vector<F2TableGridHeaderCell*>{fixed.get(), title.get()}));
    // The tap must leave no selection behind on the fixed row.
    EXPECT_FALSE(fixed->isSelected());
    EXPECT_EQ(recorder->rows, 0);
}

}  // namespace
