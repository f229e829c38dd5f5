// The hi-lo bar, the dot plot and the news-heat cell: where their parts go.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/datagrid/cells/F2GridDotView.h"
#include "src/datagrid/cells/F2GridViewDotPlotCell.h"
#include "src/datagrid/cells/F2GridViewHiLoCell.h"
#include "src/datagrid/cells/F2NewsHeatCell.h"
#include "src/datagrid/cells/F2QuoteLineNewsHeatView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;
// NaN stands for "no value" in these cells and hides the bar or marker it is given to.
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();

TEST(CellsGraphicCellsTest, HiLoBarGrowsFromTheSideOfItsSign) {
    testing_support::ScreenHarness harness;  // a 2× screen
    auto cell = F2GridViewHiLoCell::cell();
    cell->setFrame({0, 0, 102, 34});
    const Rect content = cell->contentView()->frame();
    // Negative bars end at this edge, and the empty bar for zero sits on it.
    const double right = content.x() + content.width();
    // Widths are rounded to half points, one pixel at scale 2. In a content view 100 wide, 0.333
    // gives 33.3, doubled and rounded 67, halved 33.5. A positive bar starts at the left edge,
    // while a negative one starts at the right edge minus its width.
    struct Case {
        float value;
        bool hidden;
        double width;
        double x;
    };
    const Case cases[] = {
        {kNaNf, true, 0, 0},
        {0.0f, false, 0, right},
        {0.5f, false, std::round(content.width() * 0.5 * 2) / 2, content.x()},
        {-0.25f, false, std::round(content.width() * 0.25 * 2) / 2, right - std::round(content.width() * 0.25 * 2) / 2},
        {0.333f, false, std::round(content.width() * 0.333 * 2) / 2, content.x()},
    };
    for (const auto& c : cases) {
        cell->setPcValue(c.value);
        cell->layoutIfNeeded();
        SCOPED_TRACE(c.value);
        // Zero is a value and keeps the bar visible with no width; only NaN hides it, and then its
        // frame is not checked.
        EXPECT_EQ(cell->hiView()->isHidden(), c.hidden);
        if (c.hidden) continue;
        const Rect bar = cell->hiView()->frame();
        EXPECT_DOUBLE_EQ(bar.width(), c.width);
        EXPECT_DOUBLE_EQ(bar.x(), c.x);
        EXPECT_DOUBLE_EQ(bar.y() + bar.height(), content.height()) << "along the bottom";
        EXPECT_DOUBLE_EQ(bar.height(), 3.0);
    }

    // The padding shifts the content view, and the bar has to move with it, not stay at the cell's
    // edge.
    cell->setPaddingHorizontalLeft(10);
    cell->setPcValue(0.5f);
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->contentView()->frame().x(), 10);
    EXPECT_DOUBLE_EQ(cell->hiView()->frame().x(), 10) << "the bar starts 10 points further in";

    // The line colour must survive highlighting: the bar is black while highlighted and takes the
    // set colour again afterwards.
    cell->setLineColor(UIColorF2Theme::F2red());
    cell->setHighlighted(true, false);
    EXPECT_EQ(cell->hiView()->backgroundColor(), platform::ui::Color::black());
    cell->setHighlighted(false, false);
    EXPECT_EQ(cell->hiView()->backgroundColor(), UIColorF2Theme::F2red());
    // Reuse goes back to NaN, so a recycled cell does not start with the bar of its former row.
    cell->prepareForReuse();
    EXPECT_TRUE(std::isnan(cell->pcValue()));
}

TEST(CellsGraphicCellsTest, DotPlotMarkersStayOnTheTrack) {
    testing_support::ScreenHarness harness;
    auto cell = F2GridViewDotPlotCell::cell();
    cell->setFrame({0, 0, 112, 34});
    cell->layoutIfNeeded();
    const Rect content = cell->contentView()->bounds();
    const Rect track = cell->track()->frame();
    EXPECT_DOUBLE_EQ(track.x(), 5);
    // The track is inset by 5 points on each side. Markers are 8 wide, so one centred on the left
    // end runs from 1 to 9 and stays inside the cell's content.
    EXPECT_DOUBLE_EQ(track.width(), content.width() - 10);
    EXPECT_EQ(cell->dot1View()->shape(), 0);
    EXPECT_NE(cell->dot2View()->shape(), 0);

    struct Case {
        // Values are held to the range 0 to 1: 1.5 lands on the right end like 1, and -0.5 on the
        // left end like 0.
        float value;
        double centre;  // NaN: hidden
    };
    const Case cases[] = {
        {0.0f, track.x()},
        {1.0f, track.x() + track.width()},
        {1.5f, track.x() + track.width()},
        {-0.5f, track.x()},
        {0.5f, track.x() + track.width() / 2},
    };
    for (const auto& c : cases) {
        cell->setPlot1Value(c.value);
        cell->setPlot2Value(kNaNf);
        cell->layoutIfNeeded();
        SCOPED_TRACE(c.value);
        EXPECT_FALSE(cell->dot1View()->isHidden());
        EXPECT_TRUE(cell->dot2View()->isHidden()) << "NaN hides only that marker";
        const Rect dot = cell->dot1View()->frame();
        // The half-point tolerance leaves room for a marker that is placed on whole pixels.
        EXPECT_NEAR(dot.x() + dot.width() / 2, c.centre, 0.5);
        EXPECT_DOUBLE_EQ(dot.width(), 8);
    }

    cell->setPlot1Color(UIColorF2Theme::F2red());
    cell->setPlot1Color(std::nullopt);
    EXPECT_EQ(cell->dot1View()->dotColor(), UIColorF2Theme::F2red()) << "none keeps the colour";
    cell->setHighlighted(true, false);
    EXPECT_EQ(cell->track()->backgroundColor(), platform::ui::Color::black());
}

TEST(CellsGraphicCellsTest, NewsHeatCellCentresItsMarkersAndReadsOutTheLevel) {
    testing_support::ScreenHarness harness;
    auto cell = F2NewsHeatCell::cell();
    cell->setFrame({0, 0, 60, 34});
    // The level arrives as text and is read as a number; setting the number further down updates
    // the text in turn.
    cell->setLevelKey("3");
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->level(), 3u);
    EXPECT_EQ(cell->accessibilityLabel(), "News Heat");
    EXPECT_EQ(cell->accessibilityValue(), "3 of 4");
    const Rect content = cell->contentView()->bounds();
    const Rect markers = cell->newsHeatView()->frame();
    EXPECT_EQ(markers.size, (platform::ui::Size{26, 5}));
    // Two points are taken off before centring, in both directions. With content of 60 by 34 this
    // gives (60 - 2 - 26) / 2 = 16 across and (34 - 2 - 5) / 2 = 13.5, rounded to 14, down.
    EXPECT_DOUBLE_EQ(markers.x(), std::round((content.width() - 2 - 26) / 2));
    EXPECT_DOUBLE_EQ(markers.y(), std::round((content.height() - 2 - 5) / 2));
    cell->setLevel(4);
    EXPECT_EQ(cell->levelKey(), "4");
}

}  // namespace
