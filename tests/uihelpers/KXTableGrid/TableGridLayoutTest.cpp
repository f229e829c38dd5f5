#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/input/Gestures.h"
#include "src/uihelpers/KXTableGrid/KXTableGrid.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"
#include "src/uihelpers/KXTableGrid/KXTableGridRow.h"
#include "src/uihelpers/KXTableGrid/KXTableGridScrollView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/uihelpers/KXTableGrid/TableGridFixture.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

struct Shown {
    ScreenHarness harness;
    std::shared_ptr<TableGridFixture> source = std::make_shared<TableGridFixture>();
    std::shared_ptr<KXTableGrid> grid;

    explicit Shown(ScreenHarness::Options options = ScreenHarness::Options::phone()) : harness(options) {}

    void show(Rect frame = Rect(0, 0, 150, 200)) {
        grid = KXTableGrid::create(frame);
        showInRoot(harness, grid);
        grid->setDelegate(source);
        harness.pump();
    }
};

}  // namespace

TEST(KXTableGrid, BandsAndContentSizesFollowTheFixedColumnsAndHeadings) {
    struct Case {
        int headingRows, fixedColumns;
        bool suppress;
        bool topBandShown;
        double innerX, innerWidth, scrollContentWidth;
    };
    // Widths 80, 60, 60 in a grid 150 wide.
    const Case cases[] = {
        {0, 0, false, false, 0, 150, 199},  // no bands: the body covers the whole width
        {1, 1, false, true, 80, 70, 119},
        {1, 1, true, true, 80, 70, 69},      // limited to the visible width
        {1, 3, false, false, 200, 50, -1},  // every column fixed: no heading band, no sideways scroll
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headingRows << " heading, " << c.fixedColumns << " fixed, suppress " << c.suppress);
        Shown shown;
        shown.source->headingRows = c.headingRows;
        shown.source->fixedColumns = c.fixedColumns;
        shown.grid = KXTableGrid::create(Rect(0, 0, 150, 200));
        shown.grid->setSuppressHorizontalScrolling(c.suppress);
        showInRoot(shown.harness, shown.grid);
        shown.grid->setDelegate(shown.source);
        shown.harness.pump();
        auto& grid = *shown.grid;
        EXPECT_EQ(grid.topScroll()->superview().get() == &grid, c.topBandShown);
        const double heading = c.headingRows * 30.0;
        EXPECT_EQ(grid.mainScroll()->frame(), Rect(0, heading, 150, 200 - heading));
        EXPECT_EQ(grid.innerScroll()->frame(), Rect(c.innerX, 0, c.innerWidth, (20 - c.headingRows) * 30.0));
        EXPECT_DOUBLE_EQ(grid.innerScroll()->contentSize().width, c.scrollContentWidth);
        EXPECT_EQ(grid.mainScroll()->contentSize(), (Size{149, (20 - c.headingRows) * 30.0}));
        if (c.topBandShown) {
            EXPECT_EQ(grid.topScroll()->frame(), Rect(80, 0, 70, heading));
        }
    }
}

TEST(KXTableGrid, CellsGoToTheBandOfTheirColumnAndSpansStopAtTheLastColumn) {
    Shown shown;
    shown.source->headingRows = 1;
    shown.source->fixedColumns = 1;
    shown.source->spans[{0, 1}] = 2;  // heading row: one cell over the two scrolling columns
    shown.source->spans[{2, 1}] = 3;  // starts at the last-but-one column: covers only two
    shown.show();
    auto& grid = *shown.grid;

    auto headingFixed = grid.cellAtIndex(0, 0);
    auto headingWide = grid.cellAtIndex(1, 0);
    EXPECT_EQ(headingFixed->superview().get(), &grid);
    EXPECT_EQ(headingFixed->frame(), Rect(0, 0, 80, 30));
    EXPECT_EQ(headingWide->superview(), grid.topScroll());
    EXPECT_EQ(headingWide->frame(), Rect(0, 0, 120, 30));
    EXPECT_EQ(grid.cellAtIndex(2, 0)->superview(), nullptr);  // covered by the span

    auto fixed = grid.cellAtIndex(0, 2);
    EXPECT_EQ(fixed->superview(), grid.mainScroll());
    EXPECT_EQ(fixed->frame(), Rect(0, 30, 80, 30));  // body row 2 is the second body row
    EXPECT_EQ(grid.cellAtIndex(1, 2)->superview(), grid.innerScroll());
    EXPECT_EQ(grid.cellAtIndex(1, 2)->frame(), Rect(0, 30, 120, 30));
    EXPECT_EQ(grid.cellAtIndex(2, 1)->frame(), Rect(60, 0, 60, 30));
    EXPECT_EQ(grid.cellAtIndex(3, 1), nullptr);  // beyond the row's cells
    EXPECT_EQ(grid.cellAtIndex(0, 19), nullptr);  // off screen: no views

    // The label sits inside padding and spacing; the background is inset by the spacing.
    EXPECT_EQ(fixed->label()->frame(), Rect(4, 0, 72, 30));
    EXPECT_EQ(fixed->backgroundView()->frame(), Rect(1, 0, 78, 29));
}

TEST(KXTableGrid, HeadingViewRowsSpanTheGridAndTheOffsetMovesAllThreeViews) {
    Shown shown;
    shown.source->headingRows = 1;
    shown.source->fixedColumns = 1;
    shown.source->headingViewRows = {3};
    shown.show();
    auto& grid = *shown.grid;
    auto heading = grid.visibleRows().at(3)->headingView();
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->superview(), grid.mainScroll());
    EXPECT_EQ(heading->frame(), Rect(0, 60, 150, 30));
    EXPECT_EQ(grid.mainScroll()->subviews().at(1), heading);

    grid.setContentOffset(Point{40, 90});
    EXPECT_EQ(grid.contentOffset(), (Point{40, 90}));
    EXPECT_EQ(grid.topScroll()->contentOffset(), (Point{40, 0}));
    EXPECT_EQ(grid.mainScroll()->contentOffset(), (Point{0, 90}));

    // Scrolling the heading band carries the body along, and back.
    grid.topScroll()->setContentOffset(Point{10, 0});
    EXPECT_EQ(grid.innerScroll()->contentOffset(), (Point{10, 0}));
    grid.innerScroll()->setContentOffset(Point{25, 0});
    EXPECT_EQ(grid.topScroll()->contentOffset(), (Point{25, 0}));
}

TEST(KXTableGrid, RowsThatLeaveTheBodyArePooledAndComeBackReset) {
    Shown shown;
    shown.source->rows = 100;
    shown.source->headingViewRows = {0};  // the row leaves as a heading-view row
    shown.show(Rect(0, 0, 200, 90));  // three body rows fit
    auto& grid = *shown.grid;
    EXPECT_EQ(grid.visibleRows().size(), 4u);  // rows 0 to 3 (the fourth touches the edge)
    grid.reloadData(true);
    auto first = grid.visibleRows().at(0);
    ASSERT_TRUE(first->isHeading());
    first->cellAtColumn(0)->flash();
    EXPECT_TRUE(first->cellAtColumn(0)->isFlashing());
    first->cellAtColumn(1)->setSpanColumns(2);
    first->cellAtColumn(0)->highlight(true);

    grid.setContentOffset(Point{0, 31});
    shown.harness.pump();
    // Row 0 left the body; the data source took it from the pool for row 4, reset.
    EXPECT_EQ(grid.visibleRows().count(0), 0u);
    EXPECT_EQ(grid.visibleRows().at(4), first);
    EXPECT_EQ(grid.reusableRowCount(), 0u);
    EXPECT_FALSE(first->isHeading());
    for (const auto& cell : first->cells()) {
        EXPECT_EQ(cell->spanColumns(), 1);
        EXPECT_FALSE(cell->isHighlighted());
        EXPECT_FALSE(cell->isFlashing());
    }
    EXPECT_EQ(first->cellAtColumn(1)->frame(), Rect(80, 120, 60, 30));
    EXPECT_EQ(grid.dequeueReusableRow(), nullptr);

    // Far down, only the rows on screen have views, taken from the pool first: no new row is made.
    std::set<KXTableGridRow*> made;
    for (const auto& [index, row] : grid.visibleRows()) made.insert(row.get());
    grid.setContentOffset(Point{0, 2400});
    shown.harness.pump();
    EXPECT_LE(grid.visibleRows().size(), 4u);
    EXPECT_EQ(grid.visibleRows().begin()->first, 80);
    for (const auto& [index, row] : grid.visibleRows()) EXPECT_EQ(made.count(row.get()), 1u) << "row " << index;
}

TEST(KXTableGrid, ACellImageStandsBesideItsTextOnTheSideOfTheAlignment) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const double inset = 3 + 1;  // padding + spacing
    for (auto alignment : {TextAlignment::Right, TextAlignment::Left, TextAlignment::Center}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        auto cell = KXTableGridCell::create(3, 1);
        cell->label()->setText("12.5");
        cell->label()->setTextAlignment(alignment);
        cell->setFrame(Rect(0, 0, 100, 30));
        EXPECT_TRUE(cell->imageView()->isHidden());  // no image yet

        const Rect untouched(1, 2, 3, 4);
        cell->imageView()->setFrame(untouched);
        cell->imageView()->setImage(Image::create(8, 10));
        cell->setFrame(Rect(0, 0, 100, 30));
        const Rect label = cell->label()->frame(), image = cell->imageView()->frame();
        if (alignment == TextAlignment::Center) {
            EXPECT_EQ(image, untouched);
            continue;
        }
        EXPECT_FALSE(cell->imageView()->isHidden());
        EXPECT_EQ(image.size, (Size{8, 10}));
        EXPECT_EQ(image.minY(), 10);  // centred vertically
        EXPECT_LT(label.size.width, 50);  // narrowed to its text
        if (alignment == TextAlignment::Right) {
            EXPECT_EQ(label.maxX(), 100 - inset);
            EXPECT_EQ(image.maxX(), label.minX() - inset);  // just before the text
        } else {
            EXPECT_EQ(label.minX(), inset);
            EXPECT_EQ(image.minX(), label.maxX() + inset);  // just after the text
        }
    }
}

TEST(KXTableGrid, AFlungBandLocksTheOtherUntilItStopsAndAStatusBarTapShowsTheTopLeft) {
    auto timed = ScreenHarness::Options::phone();
    timed.animationMode = Animation::Mode::Timed;
    Shown shown(timed);
    shown.source->headingRows = 1;
    shown.source->widths = {80, 100, 100, 100, 100};
    shown.show();
    auto& grid = *shown.grid;
    input::Gestures gestures;
    gestures.fling(grid.innerScroll(), Point{60, 20}, Point{10, 20});
    ASSERT_TRUE(grid.innerScroll()->isDecelerating());
    EXPECT_FALSE(grid.topScroll()->isScrollEnabled());
    EXPECT_TRUE(grid.innerScroll()->isScrollEnabled());
    ASSERT_TRUE(shown.harness.advanceUntil([&] { return !grid.innerScroll()->isDecelerating(); }));
    EXPECT_TRUE(grid.topScroll()->isScrollEnabled());
    EXPECT_TRUE(grid.innerScroll()->isScrollEnabled());
    EXPECT_GT(grid.innerScroll()->contentOffset().x, 0);
    EXPECT_EQ(grid.topScroll()->contentOffset().x, grid.innerScroll()->contentOffset().x);

    grid.setContentOffset(Point{40, 90});
    grid.mainScroll()->scrollToTop();
    shown.harness.advance(1);
    EXPECT_EQ(grid.contentOffset(), (Point{0, 0}));
    EXPECT_EQ(grid.topScroll()->contentOffset(), (Point{0, 0}));
}

TEST(KXTableGrid, ABodyEndingOnARowEdgeKeepsTheRowThatTouchesItAndSettles) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto source = std::make_shared<TableGridFixture>();
    source->headingRows = 1;
    source->fixedColumns = 1;
    // Out of a window, so that only the layouts asked for here run: with the touching row
    // recycled and asked for again at every layout, a shown grid never stops laying out.
    auto grid = KXTableGrid::create(Rect(0, 0, 150, 270));  // a body of exactly eight rows
    grid->setDelegate(source);
    harness.pump();
    ASSERT_EQ(source->asked.back(), 9);  // the ninth body row touches the bottom edge
    const auto asked = source->asked;
    for (int pass = 0; pass < 3; ++pass) {
        grid->mainScroll()->setNeedsLayout();
        grid->mainScroll()->layoutIfNeeded();
    }
    EXPECT_EQ(source->asked, asked);
    EXPECT_EQ(grid->visibleRows().count(9), 1u);
}
