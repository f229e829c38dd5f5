/*
 * Checks how a grid's header view lays out, recycles, pins and selects its cells, and where a
 * single header cell puts its arrow and title. The header tests share one path: fill in heights
 * and widths on the source, call show(), then read frames and cells back from the header. When a
 * test changes the heights later, it calls reloadData() itself, because that is the step that
 * rebuilds the cells. The arrow test builds its cells directly and needs no grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"
#include "src/datagrid/gridview/F2GridDelegateProxy.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/TableGridHeaderFixture.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

struct HeaderGrid {
    ScreenHarness harness{ScreenHarness::Options::phone()};
    std::shared_ptr<TableGridHeaderFixture> source = std::make_shared<TableGridHeaderFixture>();
    std::shared_ptr<F2GridView> grid;
    // Starts at 200 by 10 on purpose: the first test expects 300 by 50, so the final size can only
    // come from the reload.
    std::shared_ptr<F2TableGridHeaderView> header = F2TableGridHeaderView::create(Rect(0, 0, 200, 10));

    // Set the source's heights and widths before calling this, since the reload here builds the
    // cells from them. The grid pointer is null until then.
    void show() {
        auto root = View::create();
        harness.show(root);
        grid = F2GridView::create(Rect(0, 0, 200, 300));
        root->addSubview(grid);
        grid->setDataSource(source);
        grid->setGridHeaderView(header);
        grid->reloadData();
        harness.pump();
    }
};

}  // namespace

TEST(F2TableGridHeaderView, RowsStackAndCellsCloseGapsOfMissingColumns) {
    HeaderGrid g;
    g.source->headerHeights = std::vector<double>{20, 30};
    // The first row adds up to 200 and the second to 300, so the rows differ in width as well as
    // in their number of usable columns.
    g.source->headerWidths = {{100, 0, 100}, {150, 150}};
    g.show();
    auto& header = *g.header;
    EXPECT_EQ(header.frame().size, (Size{300, 50}));  // the grid's content width, the rows' heights
    // Two cells come from the first row, where the zero-width column gets none, and two from the
    // second.
    ASSERT_EQ(header.cells().size(), 4u);
    EXPECT_EQ(header.cellForColumn(0, 0)->frame(), Rect(0, 0, 100, 20));
    EXPECT_EQ(header.cellForColumn(2, 0)->frame(), Rect(100, 0, 100, 20));  // column 1 had no width
    EXPECT_EQ(header.cellForColumn(1, 0), nullptr);
    // The column comes first in the lookup, then the row. The x of 150 is the width of the cell
    // before it, the y of 20 the height of the row above.
    EXPECT_EQ(header.cellForColumn(1, 1)->frame(), Rect(150, 20, 150, 30));
    EXPECT_EQ(header.cellForColumn(1, 1)->gridView(), g.grid);
    EXPECT_EQ(header.cellForColumn(1, 1)->gridViewHeader(), g.header);
    EXPECT_EQ(header.accessibilityIdentifier(), "Header");
    const auto& cell = *header.cellForColumn(2, 0);
    EXPECT_EQ(cell.accessibilityLabel(), "h0.2");
    EXPECT_EQ(cell.accessibilityTraits(), accessibility_trait::kButton | accessibility_trait::kHeader);
}

TEST(F2TableGridHeaderView, AReloadPoolsTheOldCellsAndHandsOutTheFirstAgain) {
    HeaderGrid g;
    g.source->headerHeights = std::vector<double>{20};
    g.source->headerWidths = {{100, 100, 100}};
    g.show();
    const auto first = g.header->cellForColumn(0, 0);
    // Limits are set here so that the NaN check after dequeuing proves they were cleared, not
    // merely never set.
    first->setMinWidth(10);
    first->setMaxWidth(20);

    g.source->headerHeights.reset();  // the data source stops answering
    g.grid->reloadData();
    EXPECT_EQ(g.header->frame().height(), 0);
    EXPECT_TRUE(g.header->cells().empty());
    EXPECT_EQ(g.header->reusePoolSize(), 3u);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(first->gridView(), nullptr);

    // Dequeuing hands out the front of the pool without removing it, so two calls in a row give
    // the same cell. The cell comes back with blank text and NaN limits, which stand for no limit.
    auto dequeued = g.header->dequeHeaderCell();
    EXPECT_EQ(dequeued, first);
    EXPECT_EQ(g.header->dequeHeaderCell(), first);  // stays pooled until placed
    EXPECT_EQ(dequeued->textLabel()->text(), "");
    EXPECT_TRUE(std::isnan(dequeued->minWidth()) && std::isnan(dequeued->maxWidth()));

    // Placed again, the pooled cells serve the new layout and no new ones are made.
    g.source->headerHeights = std::vector<double>{20};
    // Three cells are needed and three are pooled, so the source's count of made cells stays at 3
    // and the pool ends empty.
    g.grid->reloadData();
    EXPECT_EQ(g.header->cells().size(), 3u);
    EXPECT_EQ(g.source->made.size(), 3u);
    EXPECT_EQ(g.header->reusePoolSize(), 0u);
}

TEST(F2TableGridHeaderView, ThePinnedFirstCellShrinksBetweenItsLimits) {
    struct Case {
        double offset;
        bool limits;
        bool sticky;
        Rect first;
    };
    // The x follows the offset, which keeps the cell at the visible left edge, and the width gives
    // up what was scrolled: 100 - 30 = 70. At 70 only 30 would be left, so the minimum of 60
    // holds. Without limits the cell moves but keeps its 100, and without stickiness it stays at
    // 0. Columns of 300 in a 200-point grid leave 100 points to scroll, enough for each offset
    // here.
    const Case cases[] = {
        {0, true, true, Rect(0, 0, 100, 20)},    {30, true, true, Rect(30, 0, 70, 20)},
        {70, true, true, Rect(70, 0, 60, 20)},   {30, false, true, Rect(30, 0, 100, 20)},
        {30, true, false, Rect(0, 0, 100, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " limits " << c.limits << " sticky " << c.sticky);
        // A fresh grid for each case keeps offset, limits and stickiness from carrying over.
        HeaderGrid g;
        g.source->headerHeights = std::vector<double>{20};
        g.source->headerWidths = {{100, 100, 100}};
        g.show();
        g.grid->setStickyColumn(c.sticky);
        auto first = g.header->cellForColumn(0, 0);
        if (c.limits) {
            first->setMinWidth(60);
            first->setMaxWidth(100);
        }
        // As when a finger starts dragging: the grid's direction lock then lets the offset move.
        g.grid->delegateProxy()->willBeginDragging(*g.grid);
        g.grid->setContentOffset(Point{c.offset, 0});
        g.harness.pump();
        EXPECT_EQ(first->frame(), c.first);
    }
}

TEST(F2TableGridHeaderCell, OneSelectionAtATimeAndTheDataSourceMayRefuse) {
    HeaderGrid g;
    g.source->headerHeights = std::vector<double>{20};
    g.source->headerWidths = {{100, 100, 100}};
    g.show();
    auto first = g.header->cellForColumn(0, 0), second = g.header->cellForColumn(1, 0);
    auto touch = Touch::create(Point{10, 10});
    // Selection happens as the touch begins, while the report to the data source waits for the
    // touch to end.
    first->touchesBegan({touch}, nullptr);
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(first->selectedBackgroundView()->alpha(), 1);
    auto other = Touch::create(Point{110, 10});
    second->touchesBegan({other}, nullptr);
    EXPECT_FALSE(second->isSelected());  // another cell is selected
    second->touchesEnded({other}, nullptr);
    first->touchesEnded({touch}, nullptr);
    // Only the first cell was reported: the second one's touch was turned down at its start, so
    // its end adds nothing.
    ASSERT_EQ(g.source->selected.size(), 1u);
    EXPECT_EQ(g.source->selected[0], first.get());
    EXPECT_EQ(g.header->selectedCell(), first);  // the data source deselects when it is done
    // Selection outlives the touch, so it has to be cleared here before another cell can be tried.
    first->setSelected(false);
    EXPECT_EQ(first->selectedBackgroundView()->alpha(), 0);

    auto cancelled = Touch::create(Point{110, 10});
    // A cancelled touch leaves no selection and no report; the count of 1 at the end of the test
    // covers this too.
    second->touchesBegan({cancelled}, nullptr);
    second->touchesCancelled({cancelled}, nullptr);
    EXPECT_FALSE(second->isSelected());

    g.source->allowSelect = false;
    auto refused = Touch::create(Point{210, 10});
    auto third = g.header->cellForColumn(2, 0);
    third->touchesBegan({refused}, nullptr);
    third->touchesEnded({refused}, nullptr);
    EXPECT_FALSE(third->isSelected());
    EXPECT_EQ(g.source->selected.size(), 1u);
}

TEST(F2TableGridHeaderCell, TheArrowSitsBesideTheTitleOrCentredWithoutOne) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto arrow = [](double width) { return Image::create(static_cast<int>(width), 10); };
    // Arrow positions are relative to the content view. Without a title a 16-point arrow sits at
    // (60 - 16) / 2 = 22, and a 30-point image is shown 20 wide at (60 - 20) / 2 = 20. With a
    // title it moves to the right end, 60 - 16 = 44, and the label's 39 leaves a gap of 5. With no
    // image the label gets all 60. A labelWidth of -1 skips the label check.
    struct Case {
        std::string title;
        double arrowWidth, shownArrowWidth, arrowX, labelWidth;
    };
    // A 70-point cell with paddings 4 and 6: a 60-point content view.
    const Case cases[] = {{"", 16, 16, 22, -1}, {"", 30, 20, 20, -1}, {"Last", 16, 16, 44, 39}, {"Last", 0, 0, 60, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.arrowWidth));
        auto cell = F2TableGridHeaderCell::create(Rect(0, 0, 70, 26));
        cell->setPaddingHorizontalLeft(4);
        cell->setPaddingHorizontalRight(6);
        cell->textLabel()->setText(c.title);
        if (c.arrowWidth > 0) cell->imageView()->setImage(arrow(c.arrowWidth));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->contentView()->frame(), Rect(4, 0, 60, 26));
        EXPECT_EQ(cell->imageView()->frame().width(), c.shownArrowWidth);
        EXPECT_EQ(cell->imageView()->frame().x(), c.arrowX);
        if (c.labelWidth >= 0) {
            EXPECT_EQ(cell->textLabel()->frame(), Rect(0, 0, c.labelWidth, 26));
        }
        // The border ignores the paddings: it takes the last point of the whole cell, 70 - 1 = 69.
        EXPECT_EQ(cell->borderView()->frame(), Rect(69, 0, 1, 26));
    }
}
