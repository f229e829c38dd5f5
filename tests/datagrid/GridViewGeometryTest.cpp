#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/datagrid/gridview/F2GridSection.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/GridViewTestSupport.h"

using gridview_test::FixtureSource;
using gridview_test::ShownGrid;
using platform::ui::Rect;

namespace {

std::shared_ptr<FixtureSource> source(std::vector<std::size_t> rows, std::size_t columns = 4) {
    auto s = std::make_shared<FixtureSource>();
    s->rows = std::move(rows);
    s->columns = columns;
    return s;
}

}  // namespace

TEST(GridViewGeometryTest, SectionsStackUnderTheGridHeader) {
    // Header 40; sections of 5 and 3 rows of 20 points: 100 and 60 high.
    ShownGrid shown(source({5, 3}), {0, 0, 300, 200}, 40);
    const auto& sections = shown.grid->sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->frame(), (Rect{0, 40, 400, 100}));
    EXPECT_EQ(sections[1]->frame(), (Rect{0, 140, 400, 60}));
    EXPECT_EQ(shown.grid->contentSize().height, 200);
    EXPECT_EQ(shown.grid->contentSize().width, 400);
    EXPECT_EQ(sections[1]->rows()[0].frame(), (Rect{0, 140, 400, 20}));
    // The header takes the content width; cells lie where their row and column cross.
    EXPECT_EQ(shown.grid->gridHeaderView()->frame().width(), 400);
    EXPECT_EQ(shown.frameOf(0, 1, 2), (Rect{200, 60, 100, 20}));
    EXPECT_EQ(shown.grid->rowCount(), 8u);
    EXPECT_EQ(shown.grid->columnCount(), 4u);
    EXPECT_EQ(shown.grid->widthForColumn(3), 100);
    EXPECT_EQ(shown.grid->heightForRow(2, 1.7), 20);
    // Indexes that do not exist answer 0 rather than failing.
    EXPECT_EQ(shown.grid->widthForColumn(4), 0);
    EXPECT_EQ(shown.grid->heightForRow(3, 1), 0);
    EXPECT_EQ(shown.grid->heightForRow(0, 2), 0);
    EXPECT_EQ(shown.grid->heightForRow(0, -1), 0);
}

TEST(GridViewGeometryTest, EmptyAndNegativeSizes) {
    {
        auto s = source({3, 0}, 0);
        ShownGrid shown(s);
        // No columns: width 0 and rows of width 0; no rows: no height.
        EXPECT_EQ(shown.grid->sections()[0]->frame(), (Rect{0, 0, 0, 60}));
        EXPECT_EQ(shown.grid->sections()[0]->rows()[2].width(), 0);
        EXPECT_EQ(shown.grid->sections()[1]->frame().height(), 0);
    }
    auto negative = source({2}, 2);
    negative->columnWidth = -30;
    ShownGrid second(negative);
    EXPECT_EQ(second.grid->sections()[0]->columns()[1].width(), 0);
    EXPECT_EQ(second.grid->sections()[0]->columns()[1].left(), 0);
}

TEST(GridViewGeometryTest, FirstColumnStaysPinnedAndAboveWhileScrollingSideways) {
    ShownGrid shown(source({10}, 6));
    EXPECT_EQ(shown.cellAt(0, 0, 3), "-");
    shown.scrollTo({250, 0});
    // Column 0 follows the left edge, drawn and hit above the scrolled cells.
    EXPECT_EQ(shown.frameOf(0, 0, 0), (Rect{250, 0, 100, 20}));
    auto pinned = shown.grid->visibleCellAtIndexPath({0, 0, 0});
    EXPECT_EQ(pinned->layer()->zPosition(), F2GridView::kPinnedColumnZ);
    EXPECT_EQ(shown.grid->visibleCellAtIndexPath({0, 0, 2})->layer()->zPosition(), 0);
    EXPECT_EQ(shown.cellAt(0, 0, 5), "0.0.5");
    // Column 1 is out of view but inside the kept range (0 to 5): it stays laid out.
    EXPECT_EQ(shown.cellAt(0, 0, 1), "0.0.1");
    auto hit = shown.grid->hitTest({270, 10}, nullptr);
    while (hit && hit != pinned) hit = hit->superview();
    EXPECT_EQ(hit, pinned);
    shown.harness->tapAt(shown.grid, {270, 10});
    EXPECT_EQ(shown.delegate->events.back(), "selected 0.0.0");

    // Pulled past its start the column rests at 0.
    shown.grid->setContentOffset({-30, 0});
    shown.grid->layoutIfNeeded();
    EXPECT_EQ(shown.frameOf(0, 0, 0).x(), 0);

    shown.grid->setStickyColumn(false);
    shown.scrollTo({200, 0});
    EXPECT_EQ(shown.cellAt(0, 3, 0), "-");
}

TEST(GridViewGeometryTest, SectionHeadersStickUnderTheGridHeaderUntilPushedUp) {
    auto s = source({5, 3}, 4);
    s->headerHeights = {20, 20};
    // Sections: 40..160 and 160..240 (each with its 20-point header); the view is 100 high.
    ShownGrid shown(s, {0, 0, 300, 100}, 40);
    auto header0 = shown.grid->sections()[0]->headerView();
    auto header1 = shown.grid->sections()[1]->headerView();
    struct Step {
        double offsetY;
        double header0Top;
        double header1Top;
    };
    const Step steps[] = {
        {0, 40, 160},
        {90, 130, 160},   // under the grid header (90 + 40)
        {110, 140, 160},  // pushed up with its section's bottom
        {130, 140, 170},  // the next section's header takes its place
    };
    for (const auto& step : steps) {
        shown.scrollTo({0, step.offsetY});
        EXPECT_EQ(header0->frame().y(), step.header0Top) << step.offsetY;
        EXPECT_EQ(header1->frame().y(), step.header1Top) << step.offsetY;
        EXPECT_EQ(shown.grid->gridHeaderView()->frame().y(), step.offsetY);
    }
    EXPECT_EQ(header1->layer()->zPosition(), F2GridView::kStickySectionHeaderZ);
    // Sideways the header spans the visible width, ending at the content's end.
    shown.scrollTo({50, 130});
    EXPECT_EQ(header1->frame().x(), 50);
    EXPECT_EQ(header1->frame().width(), 300);
    shown.scrollTo({150, 130});
    EXPECT_EQ(header1->frame().width(), 250);
}

TEST(GridViewGeometryTest, RowSeparatorsAreRecycled) {
    ShownGrid shown(source({20}, 2), {0, 0, 300, 100});
    auto section = shown.grid->sections()[0];
    auto separatorsShown = [&] {
        std::size_t count = 0;
        for (const auto& view : shown.grid->subviews()) {
            if (view->layer()->zPosition() == F2GridView::kRowSeparatorZ) ++count;
        }
        return count;
    };
    // Rows 0 to 4 visible: five separators, each under its row, over the cells.
    EXPECT_EQ(separatorsShown(), 5u);
    EXPECT_EQ(section->rows()[2].separator()->frame(), (Rect{0, 60, 200, 2}));
    shown.scrollTo({0, 20});
    EXPECT_EQ(section->rows()[0].separator(), nullptr);
    EXPECT_EQ(separatorsShown(), 5u);
    EXPECT_EQ(section->separatorCacheSize(), 0u);
    // A jump of a screen height leaves no separator behind; the last row never has one.
    shown.scrollTo({0, 300});
    EXPECT_EQ(separatorsShown(), 4u);
    EXPECT_EQ(section->separatorCacheSize(), 1u);
    EXPECT_EQ(section->rows()[19].separator(), nullptr);
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(section->rows()[i].separator(), nullptr) << i;

    // Without a separator image none is placed.
    shown.grid->setRowSeparator(nullptr);
    shown.grid->reloadData();
    EXPECT_EQ(separatorsShown(), 0u);
}

TEST(GridViewGeometryTest, DefaultBordersAndSpillingCells) {
    auto s = source({2, 2}, 2);
    s->headerHeights = {0, 20};
    s->spilling = {{0, 1, 0}, {0, 1, 1}};
    s->texts[{0, 1, 0}] = "A text far wider than one column of a hundred points";
    s->texts[{0, 1, 1}] = "x";
    ShownGrid shown(s);
    auto border = [&](std::size_t sec, std::size_t row, std::size_t col) {
        return shown.grid->visibleCellAtIndexPath({sec, row, col})->cellBorder();
    };
    const unsigned R = F2GridCellBorderRight, B = F2GridCellBorderBottom, L = F2GridCellBorderLeft,
                   T = F2GridCellBorderTop;
    EXPECT_EQ(border(0, 0, 0), R | B | L | T);
    EXPECT_EQ(border(0, 0, 1), R | B | T);
    EXPECT_EQ(border(1, 0, 1), R | B | T);  // section 1 has a header
    // Spilling cells draw no lines; a wide text widens its cell, a narrow one does not.
    EXPECT_EQ(border(0, 1, 0), F2GridCellBorderNone);
    EXPECT_GT(shown.frameOf(0, 1, 0).width(), 100);
    EXPECT_EQ(shown.frameOf(0, 1, 1).width(), 100);
}

TEST(GridViewGeometryTest, CountChangesRebuildOnceWithoutReload) {
    auto s = source({5}, 3);
    ShownGrid shown(s);
    std::size_t rebuilds = shown.grid->rebuildCount();
    shown.grid->setNeedsLayout();
    shown.grid->layoutIfNeeded();
    EXPECT_EQ(shown.grid->rebuildCount(), rebuilds);

    // A column count change alone is not noticed; a row added is, once.
    s->columns = 4;
    shown.grid->setNeedsLayout();
    shown.grid->layoutIfNeeded();
    EXPECT_EQ(shown.grid->rebuildCount(), rebuilds);
    s->rows = {6};
    for (int pass = 0; pass < 3; ++pass) {
        shown.grid->setNeedsLayout();
        shown.grid->layoutIfNeeded();
    }
    EXPECT_EQ(shown.grid->rebuildCount(), rebuilds + 1);
    EXPECT_EQ(shown.grid->rowCount(), 6u);
    EXPECT_EQ(shown.cellAt(0, 5, 2), "0.5.2");
    // So is a section added.
    s->rows = {6, 1};
    shown.grid->setNeedsLayout();
    shown.grid->layoutIfNeeded();
    EXPECT_EQ(shown.grid->sections().size(), 2u);
}

TEST(GridViewGeometryTest, ResizingARowMovesTheRowsAndCellsAfterIt) {
    auto s = source({4, 4, 3}, 2);
    ShownGrid shown(s, {0, 0, 300, 400});
    s->heights[{1, 2}] = 40;
    shown.grid->resizeRowsAtIndices({{1, 2}, {7, 0}, {1, 9}}, false);
    const auto& sections = shown.grid->sections();
    // Section 0 stays; row 2 of section 1 grows by 20; what follows moves down by 20.
    EXPECT_EQ(sections[0]->rows()[3].top(), 60);
    EXPECT_EQ(shown.frameOf(0, 3, 1), (Rect{100, 60, 100, 20}));
    EXPECT_EQ(sections[1]->rows()[1].top(), 100);
    EXPECT_EQ(sections[1]->rows()[2].frame(), (Rect{0, 120, 200, 40}));
    EXPECT_EQ(shown.frameOf(1, 2, 0), (Rect{0, 120, 100, 40}));
    EXPECT_EQ(sections[1]->rows()[3].top(), 160);
    EXPECT_EQ(shown.frameOf(1, 3, 1), (Rect{100, 160, 100, 20}));
    EXPECT_EQ(sections[2]->rows()[0].top(), 180);
    EXPECT_EQ(shown.frameOf(2, 2, 0), (Rect{0, 220, 100, 20}));
    // The section frames and the content size wait for the next rebuild.
    EXPECT_EQ(sections[2]->frame().y(), 160);
    EXPECT_EQ(shown.grid->contentSize().height, 220);
}

TEST(GridViewGeometryTest, ReloadingCellsAsksOnlyForCellsOnScreen) {
    auto s = source({30, 2}, 2);
    ShownGrid shown(s, {0, 0, 300, 100});
    std::size_t asked = s->cellsAsked;
    shown.grid->reloadDataForCells({{0, 1, 1}, {0, 25, 0}, {1, 0, 0}, {3, 0, 0}, {0, 2}});
    ASSERT_EQ(s->updated.size(), 2u);
    EXPECT_EQ(gridview_test::pathName(s->updated[0]), "0.1.1");
    EXPECT_EQ(gridview_test::pathName(s->updated[1]), "0.2.0");  // a row path is column 0
    EXPECT_EQ(s->cellsAsked, asked);
}

TEST(GridViewGeometryTest, VisibleRowsAndColumnsMatchAWalkOverTheFrames) {
    auto s = source({60}, 12);
    for (std::size_t row = 0; row < 60; ++row) s->heights[{0, row}] = 5 + static_cast<double>((row * 7) % 23);
    s->heights[{0, 10}] = 0;
    ShownGrid shown(s, {0, 0, 300, 130});
    auto section = shown.grid->sections()[0];
    for (double offset = -20; offset < 900; offset += 13) {
        shown.scrollTo({offset, offset});
        shown.scrollTo({offset, offset});
        Rect bounds = shown.grid->bounds();
        std::vector<std::size_t> rows;
        for (const auto& row : section->rows()) {
            if (row.frame().intersects(bounds)) rows.push_back(row.number());
            if (row.top() > bounds.maxY()) break;
        }
        std::vector<std::size_t> columns;
        for (const auto& column : section->columns()) {
            if (column.number() == 0 || column.frame().intersects(bounds)) columns.push_back(column.number());
            if (column.left() > bounds.maxX()) break;
        }
        EXPECT_EQ(section->visibleRows(), rows) << offset;
        EXPECT_EQ(section->visibleColumns(), columns) << offset;
    }
}
