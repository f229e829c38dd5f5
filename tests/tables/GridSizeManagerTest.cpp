/*
 * Checks how column widths follow from the raw sizes in the cell models. Each test feeds a grid
 * from a source with fixed raw widths and asks the size manager, mostly through sizes(), for the
 * result. A natural width is the widest data up to a cap, widened if needed by a header standing
 * over that column alone, plus padding. widthForColumn() also shares out spare grid width and
 * holds its answer until reloadData().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridConfiguration.h"
#include "src/tables/G2Grid/G2GridDataController.h"
#include "src/tables/G2Grid/G2GridDataProvider.h"
#include "src/tables/G2Grid/G2GridSizeManager.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::TestGridStyle;
using grid_test::TreeDataSource;
using platform::ui::IndexPath;

namespace {

// One top-level row whose cells have the given raw widths and types (type 1 unless given).
std::shared_ptr<TreeDataSource> oneRow(std::vector<double> rawWidths, std::vector<int> types = {}) {
    auto source = std::make_shared<TreeDataSource>();
    source->columns = static_cast<std::uint32_t>(rawWidths.size());
    source->tree[{}] = 1;
    // Both vectors are captured by value because the callback lives on in the source after oneRow
    // has returned.
    source->cell = [rawWidths, types](const G2GridViewIndexPath& p) {
        auto d = grid_test::data(p.column() < types.size() ? types[p.column()] : 1, "x");
        d->rawSize = {rawWidths.at(p.column()), 20};
        return d;
    };
    return source;
}

std::shared_ptr<G2Grid> makeGrid(const std::shared_ptr<TreeDataSource>& source, std::shared_ptr<TestGridStyle> style,
                                 double width = 320) {
    return G2Grid::create({0, 0, width, 400}, source, G2GridConfiguration::create(), std::move(style));
}

// The reference points into the grid's own manager, so the grid has to outlive it.
G2GridSizeManager& sizes(const G2Grid& grid) { return *grid.dataController()->dataProvider()->sizeManager(); }

// Expected header widths are measured with the style's font instead of being written as numbers,
// so they don't depend on one font's exact metrics.
double headerWidth(const std::string& text, double box) {
    auto font = TestGridStyle().fontHeader();
    return std::ceil(NSStringF2Sizing::sizeWithFont(text, *font, {box, 34}, platform::ui::LineBreakMode::WordWrap, 0).width);
}

}  // namespace

// The sub-row's raw 70 is less than its parent's 80, but an indent depth of 2 adds 30 points and
// makes it the widest at 100.
TEST(GridSizeManagerTest, TheFirstColumnCountsTheIndentOfEverySubRow) {
    grid_test::GridScope scope;
    auto source = std::make_shared<TreeDataSource>();
    source->columns = 1;
    source->tree[{}] = 1;
    source->tree[{0}] = 1;
    source->cell = [](const G2GridViewIndexPath& p) {
        auto d = grid_test::data(1, "x");
        d->rawSize = {p.rowPathLength() == 1 ? 80.0 : 70.0, 20};
        d->indentDepth = p.rowPathLength() == 1 ? 0 : 2;
        return d;
    };
    auto grid = makeGrid(source, std::make_shared<TestGridStyle>());
    EXPECT_EQ(sizes(*grid).maxWidthForAllSubRowsOfRow(IndexPath{}, 0, 0), 100);
}

TEST(GridSizeManagerTest, NaturalWidthsAreCappedWidenedByHeadersAndPadded) {
    grid_test::GridScope scope;
    const std::string title = "A LONGER TITLE FOR IT";
    const double titleWidth = headerWidth(title, 200);
    // The bounds keep the cases apart: the title must beat the 120-point data in the first and
    // stay under the 200-point cap in the second.
    ASSERT_GT(titleWidth, 120);
    ASSERT_LT(titleWidth, 200);
    struct Case {
        double raw;
        int type;
        std::vector<std::uint32_t> spans;  // of the header row over columns 0 and 1
        double expected;                   // natural width of column 1
    };
    const Case cases[] = {
        {120, 1, {1, 1}, titleWidth + 10},  // the single-column header is wider than the data
        {250, 1, {1, 1}, 210},              // capped at the data maximum of 200
        {120, 1, {2}, 130},                 // a header spanning two columns adds nothing, however wide
        {400, 2, {1, 1}, 310},              // multi-line columns stop at 300
    };
    for (const auto& c : cases) {
        auto source = oneRow({10, c.raw}, {1, c.type});
        source->headerSpans = {c.spans};
        // The spanning header carries the wide title itself.
        source->headerTexts = {c.spans.size() == 1 ? std::vector<std::string>{title} : std::vector<std::string>{"A", title}};
        auto style = std::make_shared<TestGridStyle>();
        style->padding = 5;
        // The maximum of 500 for type 2 lets the raw 400 through, so the expected 310 (300 + 2 ×
        // 5) must come from the multi-line limit.
        style->maxData = c.type == 2 ? 500 : 200;
        auto grid = makeGrid(source, style);
        EXPECT_EQ(sizes(*grid).widthForCellAtColumnIndex(1), c.expected) << c.raw << " type " << c.type;
    }
}

TEST(GridSizeManagerTest, AHeaderRowWithSpansMeasuresTheCellStandingOverTheColumn) {
    grid_test::GridScope scope;
    auto source = oneRow({10, 10, 10, 10});
    source->headerSpans = {{1, 2, 1}};
    source->headerTexts = {{"A", "SPAN", "LAST COLUMN TITLE"}};
    auto grid = makeGrid(source, std::make_shared<TestGridStyle>());
    // Spans 1, 2, 1 put header cell 2 over column 3; using the column number as the cell index
    // would ask for a cell 3 that isn't there. Mind the arguments: column then row here, row then
    // column in the next call.
    EXPECT_EQ(sizes(*grid).headerCellIndexOverColumn(3, 0), 2u);
    EXPECT_EQ(sizes(*grid).formattedStringForHeaderCellAtRow(0, 3), "LAST COLUMN TITLE");
    EXPECT_EQ(sizes(*grid).widthForCellAtColumnIndex(3), headerWidth("LAST COLUMN TITLE", 500) + 16);
}

TEST(GridSizeManagerTest, SpareWidthIsSharedOutAndWidthsWaitForAReload) {
    grid_test::GridScope scope;
    // Shared with the callback, so that the test can change a raw width later under the same
    // source.
    auto raw = std::make_shared<std::vector<double>>(std::vector<double>{84, 84, 94});
    auto source = std::make_shared<TreeDataSource>();
    source->columns = 3;
    source->tree[{}] = 1;
    source->cell = [raw](const G2GridViewIndexPath& p) {
        auto d = grid_test::data(1, "x");
        d->rawSize = {(*raw)[p.column()], 20};
        return d;
    };
    // With 16 points of padding the natural widths are 100, 100 and 110, together 310. At 320 the
    // spare 10 gives each column 3 whole points and leaves 1 over; at 200 there is nothing to
    // share.
    auto wide = makeGrid(source, std::make_shared<TestGridStyle>(), 320);
    auto narrow = makeGrid(source, std::make_shared<TestGridStyle>(), 200);
    std::vector<double> shown, unshared;
    for (std::uint32_t c = 0; c < 3; ++c) {
        shown.push_back(sizes(*wide).widthForColumn(*wide, c));
        unshared.push_back(sizes(*narrow).widthForColumn(*narrow, c));
    }
    EXPECT_EQ(shown, (std::vector<double>{103, 103, 113}));
    EXPECT_EQ(unshared, (std::vector<double>{100, 100, 110}));

    (*raw)[0] = 184;
    // The raw width is already 184, but the old answer stands until the reload, which then gives
    // 184 + 16 = 200.
    EXPECT_EQ(sizes(*narrow).widthForColumn(*narrow, 0), 100);
    narrow->reloadData();
    EXPECT_EQ(sizes(*narrow).widthForColumn(*narrow, 0), 200);
    scope.harness().pump();
}
