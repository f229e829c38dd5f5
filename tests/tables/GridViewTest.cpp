/*
 * Exercises a grid that shows a tree of rows as the items of a collection view. A source gives a
 * child count per row path, the view keeps a flat record of one index path per cell, and expanding
 * or collapsing a row inserts or removes entries in that record. The tests compare the record, the
 * collection view's item counts and the trace lines written on the way, so a mismatch between
 * model and screen shows up. Taps and scrolling go through the inner collection view.
 */
#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "src/tables/G2Grid/G2GridNotFound.h"
#include "src/tables/G2Grid/G2GridTrace.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewLayout.h"
#include "src/tables/G2Grid/G2GridViewLayoutAttributes.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::RecordingViewDelegate;
using grid_test::TreeViewSource;
using platform::ui::IndexPath;
using platform::ui::Rect;

namespace {

// Source and delegate are set before the view is shown, so the first layout pass already has them.
// The pump lets pending layout finish, and callers can then read attributes and counts straight
// away.
std::shared_ptr<G2GridView> showGridView(grid_test::GridScope& scope, const std::shared_ptr<TreeViewSource>& source,
                                     const std::shared_ptr<G2GridViewDelegate>& delegate) {
    auto view = G2GridView::create({0, 0, 320, 480});
    view->setDataSource(source);
    view->setDelegate(delegate);
    scope.harness().show(view);
    scope.harness().pump();
    return view;
}

// Three columns of rows [0], [1], [2]; [1] has two sub-rows, [1,0] two more, [2] one.
std::shared_ptr<TreeViewSource> threeRows() {
    auto source = std::make_shared<TreeViewSource>();
    source->columns = 3;
    source->rowHeight = 30;
    // Keys are row paths and values are the number of direct sub-rows; the empty path stands for
    // the top level.
    source->tree[{}] = 3;
    source->tree[{1}] = 2;
    source->tree[{1, 0}] = 2;
    source->tree[{2}] = 1;
    return source;
}

// Reads the record of section 0 as row names. The record runs row by row with one entry per
// column, so a step of 3 takes the first cell of each row; this holds only for sources with three
// columns. A missing section makes at() throw.
std::vector<std::string> rowsOf(const G2GridView& view) {
    std::vector<std::string> out;
    const auto& record = view.cellsIndexPathsMapping().at(0);
    for (std::size_t i = 0; i < record.size(); i += 3) out.push_back(RecordingViewDelegate::name(record[i].rowPath()));
    return out;
}

// Traces written while `act` runs, keeping those that begin with `prefix`.
std::vector<std::string> traced(const std::string& prefix, const std::function<void()>& act) {
    std::vector<std::string> lines;
    G2GridTrace::setSink([&](const std::string& line) {
        if (line.starts_with(prefix)) lines.push_back(line);
    });
    act();
    // The sink captures the local vector and the prefix by reference, so it has to be taken out
    // before they go out of scope.
    G2GridTrace::setSink(nullptr);
    return lines;
}

}  // namespace

TEST(GridViewTest, RequiredAnswersAloneGiveDefaultSizes) {
    grid_test::GridScope scope;
    auto source = std::make_shared<TreeViewSource>();
    source->tree[{}] = 2;
    auto view = showGridView(scope, source, std::make_shared<RecordingViewDelegate>());
    const auto& cells = view->collectionViewLayout()->indexedCellsAttributes().at(0).cells;
    ASSERT_EQ(cells.size(), 2u);
    // With one column, cell 1 is the second row, and its frame shows the defaults of 100 wide and
    // 60 high.
    EXPECT_EQ(cells[1]->frame(), Rect(0, 60, 100, 60));
}

// A source that answers no columns gets no items for its rows, and its rows cannot be opened.
TEST(GridViewTest, NoColumnsGiveNoItems) {
    grid_test::GridScope scope;
    auto source = threeRows();
    source->columns = 0;
    auto view = showGridView(scope, source, std::make_shared<RecordingViewDelegate>());
    EXPECT_EQ(view->numberOfItemsInSection(0), 0u);
    EXPECT_TRUE(view->visibleCells().empty());
    view->expandRow(IndexPath{1}, 0);
    scope.harness().pump();
    EXPECT_EQ(view->numberOfItemsInSection(0), 0u);
}

TEST(GridViewTest, ExpandingInsertsDirectSubRowsOnceAndCollapsingHidesEveryDescendant) {
    grid_test::GridScope scope;
    auto view = showGridView(scope, threeRows(), std::make_shared<RecordingViewDelegate>());
    auto added = traced("ADD INDEX PATH: ", [&] { view->expandRow(IndexPath{1}, 0); });
    // Two direct sub-rows times three columns give 6 insertions. Rows [0] and [1] hold items 0 to
    // 5, so the first new item is 6.
    EXPECT_EQ(added.size(), 6u);
    EXPECT_EQ(added.front(), "ADD INDEX PATH: {length = 2, path = 0 - 6}");
    ASSERT_EQ(view->cellsIndexPathsMapping()[0].size(), 15u);
    // Item 9 is the first cell of row 9 / 3 = 3 in the order [0], [1], [1,0], [1,1], [2].
    EXPECT_EQ(view->gridViewIndexPathWith(IndexPath{0, 9}), G2GridViewIndexPath(0, IndexPath{1, 1}, 0));
    EXPECT_EQ(view->numberOfItemsInSection(0), 15u);

    // Expanding an open row again adds nothing.
    EXPECT_TRUE(traced("ADD INDEX PATH: ", [&] { view->expandRow(IndexPath{1}, 0); }).empty());
    EXPECT_EQ(view->cellsIndexPathsMapping()[0].size(), 15u);

    view->expandRow(IndexPath{1, 0}, 0);
    EXPECT_EQ(rowsOf(*view), (std::vector<std::string>{"[0]", "[1]", "[1,0]", "[1,0,0]", "[1,0,1]", "[1,1]", "[2]"}));
    auto removed = traced("REMOVE INDEX PATH: ", [&] { view->collapseRow(IndexPath{1}, 0); });
    // Four rows disappear, [1,0], [1,0,0], [1,0,1] and [1,1], at three cells each.
    EXPECT_EQ(removed.size(), 12u);
    EXPECT_EQ(rowsOf(*view), (std::vector<std::string>{"[0]", "[1]", "[2]"}));
    EXPECT_TRUE(traced("REMOVE INDEX PATH: ", [&] { view->collapseRow(IndexPath{1}, 0); }).empty());

    view->expandRow(IndexPath{2}, 0);
    EXPECT_EQ(rowsOf(*view), (std::vector<std::string>{"[0]", "[1]", "[2]", "[2,0]"}));
    EXPECT_EQ(view->numberOfItemsInSection(0), 12u);

    view->reloadData();
    scope.harness().pump();
    EXPECT_EQ(view->numberOfItemsInSection(0), 9u);
    // Reloading closes the open rows: 12 items fall back to 9, and a path inside a closed row maps
    // to the not-found item.
    EXPECT_EQ(view->collectionViewIndexPathWith(G2GridViewIndexPath(0, IndexPath{2, 0}, 0)).item(), kG2GridNotFound);
}

TEST(GridViewTest, ATapSelectsAndDeselectsTheWholeRow) {
    grid_test::GridScope scope;
    auto delegate = std::make_shared<RecordingViewDelegate>();
    auto view = showGridView(scope, threeRows(), delegate);
    view->collectionView()->tapItem(IndexPath{0, 4});
    auto selected = view->indexPathsForSelectedItems();
    std::sort(selected.begin(), selected.end());
    // Item 4 is the middle cell of row [1], whose cells are 3 to 5. The selection is sorted first,
    // so the check does not depend on the order in which cells were selected.
    EXPECT_EQ(selected, (std::vector<IndexPath>{{0, 3}, {0, 4}, {0, 5}}));
    view->collectionView()->tapItem(IndexPath{0, 5});
    EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"select [1]", "deselect [1]"}));

    // Without an answer to should-select nothing can be selected.
    auto silent = showGridView(scope, threeRows(), std::make_shared<G2GridViewDelegate>());
    silent->collectionView()->tapItem(IndexPath{0, 4});
    EXPECT_TRUE(silent->indexPathsForSelectedItems().empty());
}

TEST(GridViewTest, TheHeaderRecordKeepsOneEntryPerHeaderCellWhileScrolling) {
    grid_test::GridScope scope;
    auto source = threeRows();
    source->columns = 5;
    source->widths = {120, 120, 120, 120, 120};
    source->tree[{}] = 40;
    source->headerHeights = {20, 20};
    source->headerSpans = {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
    auto view = showGridView(scope, source, std::make_shared<RecordingViewDelegate>());
    // The columns total 600 points in a 320 point view, so the diagonal steps, ending at offset
    // (150, 600), keep changing which cells are on screen. Laying out at each step gives repeated
    // passes a chance to add duplicate header entries.
    for (int step = 1; step <= 30; ++step) {
        view->collectionView()->setContentOffset({step * 5.0, step * 20.0});
        view->collectionView()->layoutIfNeeded();
    }
    EXPECT_EQ(view->headersIndexPathsMapping().size(), 10u);
    // Header cells are numbered across and then down: column 2 of header row 1 is 1 * 5 + 2 = 7.
    EXPECT_EQ(view->headerIndexPathForCellIndex(2, 1), (IndexPath{0, 7}));
}
