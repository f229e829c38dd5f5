/*
 * Shows small grids built from scripted rows and checks the exact frames, z-indexes and index
 * paths the layout produces. The layout tests adjust a source from rows(), pass it to showGrid(),
 * which displays the view and pumps the harness, and read the result through ShownGrid. Some then
 * scroll, open or close rows, or ask for further layout passes. The row animations are checked
 * through the lines G2GridTrace emits, and the last test covers index paths without a grid.
 */
#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "src/tables/G2Grid/G2GridTrace.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"
#include "src/tables/G2Grid/G2GridViewLayout.h"
#include "src/tables/G2Grid/G2GridViewLayoutAttributes.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::RecordingViewDelegate;
using grid_test::TreeViewSource;
using platform::ui::IndexPath;
using platform::ui::Rect;

namespace {

// Holds the view with its source and delegate, so all three stay alive while a test reads the
// layout. Items are numbered along a row before moving to the next: with three columns, item 5 is
// row 1, column 2.
struct ShownGrid {
    std::shared_ptr<G2GridView> view;
    std::shared_ptr<TreeViewSource> source;
    std::shared_ptr<RecordingViewDelegate> delegate;
    G2GridViewLayout& layout() const { return *view->collectionViewLayout(); }
    Rect cell(std::size_t section, std::size_t item) const {
        return layout().indexedCellsAttributes().at(section).cells.at(item)->frame();
    }
    void scrollTo(double x, double y) const {
        // The layout is run at once after the offset changes, so that sticky frames have caught up
        // when scrollTo returns.
        view->collectionView()->setContentOffset({x, y});
        view->collectionView()->layoutIfNeeded();
    }
};

ShownGrid showGrid(grid_test::GridScope& scope, std::shared_ptr<TreeViewSource> source,
                   std::shared_ptr<RecordingViewDelegate> delegate = std::make_shared<RecordingViewDelegate>()) {
    auto view = G2GridView::create({0, 0, 320, 480});
    // Source and delegate go in before the view is shown, so that the first layout already sees
    // the test's rows, spans and sticky settings.
    view->setDataSource(source);
    view->setDelegate(delegate);
    scope.harness().show(view);
    scope.harness().pump();
    return {view, source, delegate};
}

// The tree maps a row path to its number of children; the empty path stands for the top level.
// Tests add sub-rows themselves, as in tree[{1}] = 2 for two rows under row 1.
std::shared_ptr<TreeViewSource> rows(std::uint32_t columns, std::uint32_t topLevelRows, std::vector<double> widths = {}) {
    auto source = std::make_shared<TreeViewSource>();
    source->columns = columns;
    source->widths = std::move(widths);
    source->rowHeight = 34;
    source->tree[{}] = topLevelRows;
    return source;
}

}  // namespace

// Widths 80, 60 and 100 put the columns at 0, 80 and 140. In the second header row, spans 2 and 1
// give cells of 80 + 60 = 140 and 100 points. The header rows take 34 + 20 = 54 points, where the
// data starts, so item 5 in row 1 lies at 54 + 34 = 88.
TEST(GridLayoutTest, ColumnsAndSpanningHeaderRowsStackAboveTheData) {
    grid_test::GridScope scope;
    auto source = rows(3, 2, {80, 60, 100});
    source->headerHeights = {34, 20};
    source->headerSpans = {{1, 1, 1}, {2, 1}};
    auto delegate = std::make_shared<RecordingViewDelegate>();
    delegate->stickyColumns = 1;
    auto grid = showGrid(scope, source, delegate);
    const auto& columns = grid.layout().columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].xOffset, 0);
    EXPECT_EQ(columns[1].xOffset, 80);
    EXPECT_EQ(columns[2].xOffset, 140);
    EXPECT_TRUE(columns[0].isSticky);
    EXPECT_FALSE(columns[1].isSticky);
    EXPECT_EQ(grid.layout().contentWidth(), 240);
    const auto& headers = grid.layout().headersAttributes();
    EXPECT_EQ(headers.at(1).at(0)->frame(), Rect(0, 34, 140, 20));
    EXPECT_EQ(headers.at(1).at(1)->frame(), Rect(140, 34, 100, 20));
    EXPECT_EQ(grid.layout().totalHeightOfGridHeaders(), 54);
    EXPECT_EQ(grid.cell(0, 0), Rect(0, 54, 80, 34));
    EXPECT_EQ(grid.cell(0, 5), Rect(140, 88, 100, 34));
    // The fourth header element (running number 3) is cell 0 of header row 1.
    auto attributes = grid.layout().layoutAttributesForSupplementaryView(G2GridViewColumnHeaderViewKind, IndexPath{0, 3});
    EXPECT_EQ(attributes->frame(), Rect(0, 34, 140, 20));
}

TEST(GridLayoutTest, HeaderRowsWithoutCellsStillReserveTheirHeight) {
    grid_test::GridScope scope;
    auto source = rows(2, 1);
    source->headerHeights = {30};
    source->headerSpans = {{}};
    auto grid = showGrid(scope, source);
    EXPECT_EQ(grid.layout().totalHeightOfGridHeaders(), 30);
    EXPECT_EQ(grid.cell(0, 0).y(), 30);
}

// A section takes 30 for its header and 2 × 34 for its rows, 98 in all. Section 1 therefore begins
// at 98, its rows at 128 and 162, and the content ends at 196.
TEST(GridLayoutTest, SectionHeadersStandAboveTheirRowsAndQueriesFindEverySection) {
    grid_test::GridScope scope;
    auto source = rows(1, 2);
    source->sections = 2;
    source->sectionHeaderHeight = 30;
    auto delegate = std::make_shared<RecordingViewDelegate>();
    delegate->sectionHeaders = true;
    auto grid = showGrid(scope, source, delegate);
    const auto& headers = grid.layout().sectionHeadersAttributes();
    EXPECT_EQ(headers.at(0)->frame(), Rect(0, 0, 320, 30));
    EXPECT_EQ(headers.at(1)->frame(), Rect(0, 98, 320, 30));
    EXPECT_EQ(grid.cell(0, 0).y(), 30);
    EXPECT_EQ(grid.cell(0, 1).y(), 64);
    EXPECT_EQ(grid.cell(1, 0).y(), 128);
    EXPECT_EQ(grid.cell(1, 1).y(), 162);
    EXPECT_EQ(grid.layout().contentHeight(), 196);

    // The strip from y 170 to 180 lies inside the last row (162 to 196). A search that stopped
    // after section 0 would find nothing.
    auto found = grid.layout().layoutAttributesForElementsInRect({0, 170, 320, 10});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->indexPath(), (IndexPath{1, 1}));
}

TEST(GridLayoutTest, ACellsAttributesKeptOutliveTheirPassAndEachFullPassMakesNewOnes) {
    grid_test::GridScope scope;
    auto grid = showGrid(scope, rows(3, 4, {80, 60, 100}));
    auto& layout = grid.layout();
    // Holding the shared pointer keeps the first object allocated, so a new one can't land on the
    // same address and the pointer comparison below means something.
    const auto kept = layout.indexedCellsAttributes().at(0).cells.at(4);
    const auto keptNeighbour = layout.indexedCellsAttributes().at(0).cells.at(5);
    // Two full passes: the layout lets go of the first pass's attributes at the second.
    for (int pass = 0; pass < 2; ++pass) {
        layout.invalidateLayout();
        layout.prepareLayout();
    }
    const auto& now = layout.indexedCellsAttributes().at(0).cells;
    ASSERT_EQ(now.size(), 12u);
    EXPECT_NE(now[4].get(), kept.get());
    EXPECT_EQ(kept->frame(), Rect(80, 34, 60, 34));
    EXPECT_EQ(kept->frame(), now[4]->frame());
    EXPECT_EQ(kept->indexPath(), (IndexPath{0, 4}));
    EXPECT_EQ(keptNeighbour->indexPath(), (IndexPath{0, 5}));
    EXPECT_EQ(now[5]->indexPath(), (IndexPath{0, 5}));
    EXPECT_EQ(now[5]->frame(), Rect(140, 34, 100, 34));
}

// Columns of 200 give 600 points of content in a 320-point view. At offset 50 the sticky column
// covers 50 to 250 and overlaps column 1, which still starts at 200. That is why its cells and
// header need the higher z-index: 40 over 30, and 80 over 70.
TEST(GridLayoutTest, StickyColumnsAndTheirHeadersFollowAHorizontalScroll) {
    grid_test::GridScope scope;
    auto source = rows(3, 3, {200, 200, 200});
    source->headerHeights = {34};
    source->headerSpans = {{1, 2}};
    auto delegate = std::make_shared<RecordingViewDelegate>();
    delegate->stickyColumns = 1;
    auto grid = showGrid(scope, source, delegate);
    grid.scrollTo(50, 0);
    const auto& layout = grid.layout();
    auto sticky = layout.indexedCellsAttributes()[0].cells[3];
    EXPECT_EQ(sticky->frame().x(), 50);
    EXPECT_EQ(sticky->zIndex(), 40);
    EXPECT_EQ(layout.indexedCellsAttributes()[0].cells[4]->frame().x(), 200);
    EXPECT_EQ(layout.indexedCellsAttributes()[0].cells[4]->zIndex(), 30);
    EXPECT_EQ(layout.headersAttributes()[0][0]->frame().x(), 50);
    EXPECT_EQ(layout.headersAttributes()[0][0]->zIndex(), 80);
    EXPECT_EQ(layout.headersAttributes()[0][1]->frame().x(), 200);
    EXPECT_EQ(layout.headersAttributes()[0][1]->zIndex(), 70);
    // Cell frames and section bounds stay from the full pass.
    EXPECT_EQ(layout.indexedCellsAttributes()[0].cells[3]->initialPosition().x(), 0);
}

// Section 0 is 26 + 30 × 34 = 1046 high, so section 1 starts at 34 + 1046 = 1080, far beyond an
// offset of 100. The column header settles at 100 and the section header right below it, at 100 +
// 34 = 134.
TEST(GridLayoutTest, StickyHeadersFollowAVerticalScrollAndSectionHeadersKeepInsideTheContent) {
    grid_test::GridScope scope;
    auto source = rows(2, 30, {300, 300});
    source->sections = 2;
    source->sectionHeaderHeight = 26;
    source->headerHeights = {34};
    source->headerSpans = {{1, 1}};
    auto delegate = std::make_shared<RecordingViewDelegate>();
    delegate->sectionHeaders = true;
    delegate->stickySectionHeaders = true;
    delegate->stickyColumnHeaders = true;
    auto grid = showGrid(scope, source, delegate);
    const auto& layout = grid.layout();
    EXPECT_EQ(layout.sectionHeadersAttributes()[0]->initialPosition().y(), 34);
    grid.scrollTo(0, 100);
    EXPECT_EQ(layout.headersAttributes()[0][0]->frame().y(), 100);
    EXPECT_EQ(layout.sectionHeadersAttributes()[0]->frame().y(), 134);
    EXPECT_EQ(layout.sectionHeadersAttributes()[0]->zIndex(), 60);
    // Section 1 starts far below: it keeps its place.
    EXPECT_EQ(layout.sectionHeadersAttributes()[1]->frame().y(), layout.sectionHeadersAttributes()[1]->initialPosition().y());

    // Offset 300 is 20 past the last full screen (600 − 320 = 280). A header still 320 wide would
    // end at 620, outside the content.
    grid.scrollTo(300, 100);
    EXPECT_EQ(layout.sectionHeadersAttributes()[0]->frame().x(), 300);
    EXPECT_EQ(layout.sectionHeadersAttributes()[0]->frame().width(), 300);  // content 600 − offset 300
}

// Below the 32-point header the rows stand at 32, 66 and 100. Opening row 1 places its sub-rows at
// 100 and 134, and both start their slide 68 points higher, the height of the two together: at 32
// and 66.
TEST(GridLayoutTest, OpenedRowsSlideInAndClosedRowsSlideOutBehindTheRowAbove) {
    grid_test::GridScope scope;
    auto source = rows(1, 3);
    source->headerHeights = {32};
    source->headerSpans = {{1}};
    source->tree[{1}] = 2;
    auto grid = showGrid(scope, source);
    std::vector<std::string> lines;
    // The sink captures a local vector by reference, so it has to be removed before that vector
    // goes out of scope.
    G2GridTrace::setSink([&](const std::string& line) { lines.push_back(line); });
    grid.view->expandRow(IndexPath{1}, 0);
    G2GridTrace::setSink(nullptr);
    EXPECT_EQ(grid.cell(0, 2).y(), 100);
    EXPECT_EQ(grid.cell(0, 3).y(), 134);
    std::vector<std::string> stored;
    for (const auto& line : lines) {
        if (line.starts_with("INITIAL ATTRIBUTES STORED: ")) stored.push_back(line);
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"INITIAL ATTRIBUTES STORED: {length = 2, path = 0 - 2}: {0, 32} 10",
                                                "INITIAL ATTRIBUTES STORED: {length = 2, path = 0 - 3}: {0, 66} 10"}));

    // Closing it slides both up behind the row above the first of them (100 − 34).
    lines.clear();
    G2GridTrace::setSink([&](const std::string& line) {
        if (line.starts_with("FINAL ATTRIBUTES STORED:")) lines.push_back(line);
    });
    grid.view->collapseRow(IndexPath{1}, 0);
    G2GridTrace::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"FINAL ATTRIBUTES STORED:   {length = 2, path = 0 - 2}: {0, 66} 10",
                                               "FINAL ATTRIBUTES STORED:   {length = 2, path = 0 - 3}: {0, 66} 10"}));
}

TEST(GridLayoutTest, ClosedRowsUnderAShorterRowAllSlideToTheSameLine) {
    // The opened row is 20 high and its sub-rows 34: the line they slide to (20 − 34) lies above
    // the content's top, and every closed row still goes there, not only the first.
    grid_test::GridScope scope;
    auto source = rows(1, 2);
    source->rowHeights = {20};
    source->tree[{0}] = 2;
    auto grid = showGrid(scope, source);
    grid.view->expandRow(IndexPath{0}, 0);
    EXPECT_EQ(grid.cell(0, 1).y(), 20);
    EXPECT_EQ(grid.cell(0, 2).y(), 54);
    std::vector<std::string> lines;
    G2GridTrace::setSink([&](const std::string& line) {
        if (line.starts_with("FINAL ATTRIBUTES STORED:")) lines.push_back(line);
    });
    grid.view->collapseRow(IndexPath{0}, 0);
    G2GridTrace::setSink(nullptr);
    // Without the count, an empty list would pass the loop below unchecked.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_TRUE(line.ends_with(": {0, -14} 10")) << line;
}

// Descent is strict: {1, 2} lies under {1} but not under itself. A grid index path is built from
// column, row path and section, but its description prints them in the reverse order.
TEST(GridLayoutTest, GridIndexPathsCompareHashAndDescribe) {
    const IndexPath one{1};
    EXPECT_TRUE((IndexPath{1, 2}).isDescendantOf(one));
    EXPECT_FALSE((IndexPath{1, 2}).isDescendantOf(IndexPath{1, 2}));
    EXPECT_FALSE((IndexPath{1, 2}).isDescendantOf(IndexPath{2}));
    EXPECT_TRUE(isParentOf(one, IndexPath{1, 2, 3}));

    G2GridViewIndexPath a(2, IndexPath{3}, 0);
    G2GridViewIndexPath b(2, IndexPath{3}, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a, G2GridViewIndexPath(2, IndexPath{3}, 1));
    EXPECT_EQ(a.description(), "0 {length = 1, path = 3} 2");
    // Rows decide before columns: row {1} comes before its sub-row {1, 0} although its column, 2,
    // is the larger.
    EXPECT_LT(G2GridViewIndexPath::compare(G2GridViewIndexPath(2, IndexPath{1}, 0), G2GridViewIndexPath(0, IndexPath{1, 0}, 0)), 0);
    const std::size_t indexes[] = {4, 1};
    EXPECT_EQ(G2GridViewIndexPath::gridViewIndexPathForColumn(1, indexes, 2, 0).rowPath(), (IndexPath{4, 1}));
}
