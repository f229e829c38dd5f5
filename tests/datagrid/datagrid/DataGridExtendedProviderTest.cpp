// The extended provider: sort arrows, fixed rows, section headers and what their taps report.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/datagrid/datagrid/F2DataGridDataHeaderSelectionDelegate.h"
#include "src/datagrid/datagrid/F2ExtendedDataGridDataProvider.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/datagrid/DataGridTestSupport.h"

using namespace datagrid_test;
using platform::ui::IndexPath;

namespace {

// What the taps report, with what the tapped cell showed at that moment: whether `watched` was
// highlighted, and the picture a pressed title showed.
struct TapRecorder : F2GridViewDelegate, F2DataGridDataHeaderSelectionDelegate {
    std::vector<IndexPath> rows;
    // Grows in step with `rows`, one entry per reported tap. It has to be taken inside the
    // callback, because the highlight is already gone when the tap returns.
    std::vector<bool> watchedSelected;
    // Does not own the cell: the test must hold it for as long as taps are reported. While it is
    // null, false is recorded.
    const F2TableGridHeaderCell* watched = nullptr;
    std::vector<F2TableGridHeaderCell*> headers;
    // The picture at the moment of the report, matching `headers` entry by entry. Null stands for
    // a cell without an image view as well as for one that shows no picture.
    std::vector<std::shared_ptr<platform::ui::Image>> pressedImages;
    void didSelectCellAtIndexPath(F2GridView&, const IndexPath& path) override {
        rows.push_back(path);
        watchedSelected.push_back(watched && watched->isSelected());
    }
    bool respondsToDidSelectCell() const override { return true; }
    void didSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) override {
        headers.push_back(&cell);
        pressedImages.push_back(cell.imageView() ? cell.imageView()->currentImage() : nullptr);
    }
};

// The first fixed-row cell under `view` (not inside the table header) heading `section`.
std::shared_ptr<F2TableGridFixedRowCell> sectionHeaderIn(const std::shared_ptr<platform::ui::View>& view, int section) {
    // Searches depth first and looks at each subview itself before going into its children, so the
    // nearest match on a branch wins.
    for (const auto& subview : view->subviews()) {
        // The table header shows fixed rows with the same cell class, so its whole subtree is left
        // out; one of those cells could otherwise be taken for a section header.
        if (std::dynamic_pointer_cast<F2TableGridHeaderView>(subview)) continue;
        auto fixed = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(subview);
        if (fixed && fixed->sectionNumber() == section) return fixed;
        if (auto found = sectionHeaderIn(subview, section)) return found;
    }
    // Null tells the caller one level up to go on with the next subview; at the top it means the
    // section shows no header, which the test asserts against.
    return nullptr;
}

// Tests either ask the provider directly for cells or call show() to put the same provider on the
// screen and tap. The recorder serves as both delegates: the grid reports rows to it, the provider
// reports pressed titles.
class DataGridExtendedProviderTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness;
    std::shared_ptr<FixtureModel> model = FixtureModel::plain(8, 6);
    std::shared_ptr<F2ExtendedDataGridDataProvider> provider = F2ExtendedDataGridDataProvider::create();
    // The width of 333 comes back as the minimum and maximum width of a section header. The grid
    // is not on the screen until show() gives it another frame.
    std::shared_ptr<F2GridView> grid = F2GridView::create({0, 0, 333, 200});
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();

    void SetUp() override {
        grid->setDelegate(recorder);
        provider->setHeaderSelectionDelegate(recorder);
    }
    // Rows 6 and 7 become fixed rows; sections: 0 without header (rows 1, 2), 1 headed by row 0
    // (row 3), 2 headed by row 4 (row 5).
    void useFixedRowsAndSections() {
        // Only rows 0 to 5 count as data now, and the sections below use each of them once, as a
        // header or as a row. Changes to single cells, such as a top-group flag, are made before
        // this call, which ends by handing the model to the provider.
        model->dataRowCount = 6;
        model->fixedRows = {6, 7};
        model->sections = {{std::nullopt, {1, 2}}, {0, {3}}, {4, {5}}};
        provider->setData(model);
    }
    // The grid on the screen, tall enough for every row, the provider's titles in its header.
    std::shared_ptr<F2TableGridHeaderView> show() {
        auto root = platform::ui::View::create();
        harness.show(root);
        // Replaces the 333 by 200 frame. At 520 points no row needs scrolling, so taps reach
        // section headers and fixed rows alike.
        grid->setFrame({0, 0, 320, 520});
        root->addSubview(grid);
        auto header = F2TableGridHeaderView::create({0, 0, 320, 10});
        // The data source and the header view are both in place before the reload, which fills
        // them together; the pump then lets the waiting work finish before cells are looked up.
        grid->setDataSource(provider);
        grid->setGridHeaderView(header);
        grid->reloadData();
        harness.pump();
        return header;
    }
};

TEST_F(DataGridExtendedProviderTest, SortArrowOnlyOnTheLastTrueHeaderRowAtTheSortColumn) {
    // Puts a row of captions in front of the plain titles, which thereby become header row 1. The
    // captions cover columns 0 to 1, 2 to 4 and 5.
    model->headers.insert(model->headers.begin(), {{cell(F2GridCellDataTypeTitle, "a"), 0, 2},
                                                   {cell(F2GridCellDataTypeTitle, "b"), 2, 3},
                                                   {cell(F2GridCellDataTypeTitle, "c"), 5}});
    provider->setData(model);
    // Sort options are column, option and type. With option 1, types 1 and 3 give the descending
    // arrow and type 2 the ascending one; option 2 with type 0 is ascending too, and option 0
    // shows no arrow even with type 1.
    struct Case {
        int option, type;
        const char* arrow;  // on header column 3 of row 1; null: none
    };
    for (const Case& c : {Case{1, 1, "sort_arrow_descending.png"}, Case{1, 3, "sort_arrow_descending.png"},
                          Case{2, 0, "sort_arrow_ascending.png"}, Case{1, 2, "sort_arrow_ascending.png"},
                          Case{0, 1, nullptr}}) {
        // Joins both numbers into one for the failure message: option 1 with type 3 reads 13.
        SCOPED_TRACE(c.option * 10 + c.type);
        provider->setSortOptions({3, c.option, c.type});
        auto sorted = provider->cellForHeaderColumn(*grid, 3, 1);
        if (c.arrow) {
            ASSERT_TRUE(sorted->imageView()->image());
            // Compares shared pointers, which works because asking for the same picture name gives
            // the same image object.
            EXPECT_EQ(sorted->imageView()->image(), platform::ui::Image::named(c.arrow));
        } else {
            EXPECT_FALSE(sorted->imageView()->image());
        }
        // In a row with spanning captions the index counts captions, not grid columns: 1 is the
        // second one. It covers the sorted column 3 and still gets no arrow.
        EXPECT_FALSE(provider->cellForHeaderColumn(*grid, 1, 0)->imageView()->image());  // spans 2-4
        EXPECT_FALSE(provider->cellForHeaderColumn(*grid, 2, 1)->imageView()->image());
    }
    // Sorted by the column where the spanning caption begins: only the last row's title has it.
    provider->setSortOptions({2, 1, 1});
    EXPECT_FALSE(provider->cellForHeaderColumn(*grid, 1, 0)->imageView()->image()) << "not in the first row";
    // Column 2 of the last header row is the sorted one, and option 1 with type 1 means
    // descending.
    EXPECT_EQ(provider->cellForHeaderColumn(*grid, 2, 1)->imageView()->image(), platform::ui::Image::named("sort_arrow_descending.png"));
}

TEST_F(DataGridExtendedProviderTest, APressedTitleShowsOnlyItsOwnArrow) {
    provider->setData(model);
    auto header = show();
    // Sorts by column 0 first and then by column 1, so that the cell of the first title has
    // carried an arrow before. Both its normal and its pressed picture must be cleared when it is
    // used again.
    provider->setSortOptions({0, 1, 0});
    grid->reloadData();
    provider->setSortOptions({1, 1, 0});  // the first title's cell is reused without its arrow
    grid->reloadData();
    harness.pump();

    auto former = header->cellForColumn(0, 0);
    ASSERT_TRUE(former);
    harness.tap(former);
    ASSERT_EQ(recorder->headers.size(), 1u);
    EXPECT_EQ(recorder->headers[0], former.get());
    EXPECT_EQ(recorder->pressedImages[0], nullptr) << "no arrow of the earlier sort";
    // Takes the selection off by hand, so the second tap starts with no title pressed.
    former->setSelected(false, false);

    harness.tap(header->cellForColumn(1, 0));
    ASSERT_EQ(recorder->pressedImages.size(), 2u);
    // While pressed, a title shows the "_selected" variant of its arrow. Option 1 with type 0
    // sorts ascending.
    EXPECT_EQ(recorder->pressedImages[1], platform::ui::Image::named("sort_arrow_ascending_selected.png"));
}

TEST_F(DataGridExtendedProviderTest, FixedRowsAreHeaderRowsOfDataRowHeightWithTheirBorders) {
    // The flag makes fixed row 7 a short one, and the explicit border in row 6 must survive the
    // borders the provider gives out itself. Both are set before the model is handed over.
    model->rows[7][0]->isInTopGroup = true;
    model->rows[6][3]->cellBorder = F2GridCellBorderNone;
    useFixedRowsAndSections();
    // One row of titles plus the two fixed rows. Their heights are 26 for the titles, 34 for the
    // plain row 6 and 20 for the top-group row 7.
    EXPECT_EQ(provider->numberOfHeaderRows(), 3u);
    EXPECT_DOUBLE_EQ(*provider->heightForHeaderRow(*grid, 0), 26.0);
    EXPECT_DOUBLE_EQ(*provider->heightForHeaderRow(*grid, 1), 34.0);
    EXPECT_DOUBLE_EQ(*provider->heightForHeaderRow(*grid, 2), 20.0);

    // Header row 0 holds the titles, so header row 1 is the first fixed row, model row 6.
    auto first = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(provider->cellForHeaderColumn(*grid, 0, 1));
    auto other = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(provider->cellForHeaderColumn(*grid, 2, 1));
    auto kept = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(provider->cellForHeaderColumn(*grid, 3, 1));
    ASSERT_TRUE(first && other && kept);
    // The first column gets 22 and the others 20. Column 3 keeps F2GridCellBorderNone, because the
    // model set a border of its own there.
    EXPECT_EQ(first->gridViewCell()->cellBorder(), 22u);
    EXPECT_EQ(other->gridViewCell()->cellBorder(), 20u);
    EXPECT_EQ(kept->gridViewCell()->cellBorder(), F2GridCellBorderNone);
    // The provider remembers the cells it made for each fixed row. Columns 0, 2 and 3 were asked
    // for, so three are listed for row 6.
    EXPECT_EQ(provider->fixedRowCellsForFixedRowNumber(6).size(), 3u);
    EXPECT_DOUBLE_EQ(other->minWidth(), provider->widthForColumn(*grid, 2));
    // Model row 0 as a fixed row gets the top line too.
    auto top = provider->fixedRowCellViewForColumn(*grid, 0, 0);
    auto topOther = provider->fixedRowCellViewForColumn(*grid, 1, 0);
    // Row 0 adds 8 to both values: 22 becomes 30 in the first column and 20 becomes 28 in the
    // others.
    EXPECT_EQ(top->gridViewCell()->cellBorder(), 30u);
    EXPECT_EQ(topOther->gridViewCell()->cellBorder(), 28u);

    provider->setData(model);
    // New data drops the remembered cells, even when it is the same model object, so no cell of an
    // earlier load is handed out.
    EXPECT_TRUE(provider->fixedRowCellsForFixedRowNumber(6).empty());
}

TEST_F(DataGridExtendedProviderTest, SectionsMapRowsAndHeadersSpanTheGrid) {
    // Row 4 heads section 2, so this flag decides the look and height of that section's header.
    model->rows[4][0]->isInTopGroup = true;
    useFixedRowsAndSections();
    EXPECT_EQ(provider->numberOfSectionsInGridView(*grid), 3u);
    EXPECT_EQ(provider->numberOfRowsForGridView(*grid, 0), 2u);
    // The arguments are row, column and section. Row 1 of section 0 is model row 2, and below, row
    // 0 of section 2 is model row 5.
    EXPECT_EQ(provider->cellForRow(*grid, 1, 2, 0)->text(), "r2c2");
    EXPECT_EQ(provider->cellForRow(*grid, 0, 1, 2)->text(), "r5c1");
    // Section 0 names no header row, so there is no view for it.
    EXPECT_FALSE(provider->headerViewForSection(*grid, 0));
    auto header = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(provider->headerViewForSection(*grid, 2));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->sectionNumber(), 2);
    // Equal minimum and maximum widths pin the header to the full width of the grid, whatever its
    // text needs.
    EXPECT_DOUBLE_EQ(header->minWidth(), 333.0);
    EXPECT_DOUBLE_EQ(header->maxWidth(), 333.0);
    EXPECT_EQ(header->gridViewCell()->text(), "R4C0");  // a top-group row, upper-cased
    EXPECT_DOUBLE_EQ(provider->heightForSectionHeader(*grid, 2), 20.0);
    // Section 1 is headed by the plain row 0 and keeps the normal height, while section 2 is short
    // because of its top-group row.
    EXPECT_DOUBLE_EQ(provider->heightForSectionHeader(*grid, 1), 34.0);
}

TEST_F(DataGridExtendedProviderTest, TapsOnSectionHeadersFixedRowsAndTitles) {
    useFixedRowsAndSections();
    auto section = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(provider->headerViewForSection(*grid, 2));
    auto fixed = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(provider->cellForHeaderColumn(*grid, 0, 1));
    auto title = provider->cellForHeaderColumn(*grid, 1, 0);
    // Section headers and fixed rows share a class and both refuse selection as header cells; only
    // real titles accept it. A tap on a section header is reported as a row instead.
    EXPECT_FALSE(provider->shouldSelectHeaderCell(*grid, *section));
    EXPECT_FALSE(provider->shouldSelectHeaderCell(*grid, *fixed));
    EXPECT_TRUE(provider->shouldSelectHeaderCell(*grid, *title));


    // The same cells as the grid shows them, tapped.
    auto header = show();
    // Looks up the cell the grid itself shows. The `section` cell made above was never put into
    // the grid, so it cannot be tapped.
    auto shownSection = sectionHeaderIn(grid, 2);
    ASSERT_TRUE(shownSection);
    // Has to be set before the tap, since the recorder reads the highlight during the report.
    recorder->watched = shownSection.get();
    harness.tap(shownSection);
    ASSERT_EQ(recorder->rows.size(), 1u);
    // A section header reports its section with the special header row and column 0, which a
    // controller can resolve to the model row that heads the section.
    EXPECT_EQ(recorder->rows[0], IndexPathF2GridView::indexPathWithGridSection(2, kF2GridSectionHeaderRow, 0));
    EXPECT_TRUE(recorder->watchedSelected[0]) << "highlighted while it reports";
    EXPECT_FALSE(shownSection->isSelected());

    // A fixed row is no section header: nothing is reported (it would run section 0's command).
    auto shownFixed = header->cellForColumn(0, 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<F2TableGridFixedRowCell>(shownFixed));
    harness.tap(shownFixed);
    // Still the one entry from the section header, so the tap on the fixed row added nothing.
    EXPECT_EQ(recorder->rows.size(), 1u);
    EXPECT_FALSE(shownFixed->isSelected());
    EXPECT_TRUE(recorder->headers.empty());

    auto shownTitle = header->cellForColumn(1, 0);
    harness.tap(shownTitle);
    // A title goes to the header delegate alone: the row count stays at one while `headers` gets
    // its first entry.
    EXPECT_EQ(recorder->rows.size(), 1u);
    ASSERT_EQ(recorder->headers.size(), 1u);
    EXPECT_EQ(recorder->headers[0], shownTitle.get());
}

}  // namespace
