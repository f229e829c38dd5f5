/*
 * Checks the parts a popover is built from, one at a time and without presenting a popover. The
 * background view divides its bounds between arrow and border, the gradient view is drawn into a
 * bitmap and read back row by row, and the container is measured around a view and around a text.
 * The expected frames and greys are written out as numbers, so a change to a margin or a colour in
 * those classes must be matched here.
 */
#include <gtest/gtest.h>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Layer.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"
#include "src/shell/popover/F2PopoverContainer.h"
#include "src/shell/popover/F2PopoverGradientView.h"
#include "tests/shell/popover/PopoverFixture.h"

using platform::ui::Rect;

TEST(F2PopoverBackgroundView, TheArrowSideGivesUpFourteenPoints) {
    PopoverScope scope;
    // With the arrow up, the border starts at 14 and keeps 100 - 14 = 86 points of height. The
    // arrow's offset counts from the middle of its side: 200 / 2 + 10 = 110.
    auto background = F2PopoverBackgroundView::create(F2PopoverBackgroundView::Kind::Plain, {0, 0, 200, 100});
    background->setArrowDirection(F2PopoverBackgroundView::Up);
    background->setArrowOffset(10);
    EXPECT_EQ(background->borderView()->frame(), Rect(0, 14, 200, 86));
    EXPECT_EQ(background->arrowView()->layer()->position(), platform::ui::Point(110, 0));

    background->setArrowDirection(F2PopoverBackgroundView::Right);
    background->setArrowOffset(0);
    EXPECT_EQ(background->borderView()->frame(), Rect(0, 0, 186, 100));
    // Kept for the next step, which needs a rotation that was set by a real direction to compare
    // with.
    const auto rightTransform = background->arrowView()->layer()->transform();

    // An unknown direction takes no room from the border and leaves the arrow as the last valid
    // direction turned it, here at the middle of the right edge.
    background->setArrowDirection(3);  // not a direction
    background->setArrowOffset(0);
    EXPECT_EQ(background->borderView()->frame(), Rect(0, 0, 200, 100)) << "the border fills the view";
    EXPECT_EQ(background->arrowView()->layer()->transform(), rightTransform) << "the arrow keeps its rotation";
    EXPECT_EQ(background->arrowView()->layer()->position(), platform::ui::Point(200, 50));

    EXPECT_EQ(F2PopoverBackgroundView::contentViewInsets(F2PopoverBackgroundView::Kind::Navigation).top, 2);
    EXPECT_EQ(F2PopoverBackgroundView::contentViewInsets().top, 8);
}

TEST(F2PopoverGradientView, TallPanelsKeepTheLightGreyForTheirTop) {
    EXPECT_EQ(F2PopoverGradientView::lightStopLocation(80), 0);
    // The location is a fraction of the height: 0.5 of 130 points keeps the upper 65 light.
    EXPECT_DOUBLE_EQ(F2PopoverGradientView::lightStopLocation(130), 0.5);

    // The grey of a pixel row of the drawn gradient, as a level from 0 to 1.
    auto greyAt = [](double height, int row) {
        auto view = F2PopoverGradientView::create({0, 0, 20, height});
        // A scale of 1 makes one pixel row equal one point, so the rows in the cases can be read
        // as distances from the top.
        auto context = platform::ui::GraphicsContext::createBitmap({20, height}, 1);
        platform::ui::ViewRenderer::render(*view, *context);
        const auto pixel = context->makeImage()->pixel(10, row);
        EXPECT_NEAR(pixel.alpha, 1, 0.01) << "row " << row << " of " << height << " is painted";
        return pixel.red;
    };
    struct Case {
        double height;
        int row;
        double grey;
    };
    // 80 points shade over the whole height; 130 points stay light for the top 65 points.
    const Case cases[] = {{80, 0, 0.44}, {80, 40, 0.35}, {80, 79, 0.26}, {130, 0, 0.44},
                          {130, 30, 0.44}, {130, 64, 0.44}, {130, 97, 0.35}, {130, 129, 0.26}};
    // The shading runs from 0.44 to 0.26. Row 40 of 80 is halfway and gives 0.35; at 130 points
    // the shading starts at 65, so row 97 is about halfway through the rest and gives 0.35 too.
    for (const auto& c : cases) EXPECT_NEAR(greyAt(c.height, c.row), c.grey, 0.015) << c.height << " row " << c.row;
}

TEST(F2PopoverContainer, WrapsAViewWithItsMargins) {
    PopoverScope scope;
    struct MarginCase {
        platform::ui::EdgeInsets insets;  // top, left, bottom, right
        Rect viewFrame;
        platform::ui::Size size;
    };
    // The view moves to (left, top); the container reaches right and bottom past it.
    const MarginCase cases[] = {
        {{0, 0, 0, 0}, {0, 0, 100, 50}, {100, 50}},
        {{5, 10, 15, 20}, {10, 5, 100, 50}, {130, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width);
        // The view starts at (40, 40), a place no case expects, so a container that left the
        // origin alone would fail. In the second case the size is 10 + 100 + 20 = 130 by 5 + 50 +
        // 15 = 70.
        auto view = platform::ui::View::create({40, 40, 100, 50});
        auto container = F2PopoverContainer::containerWithView(view, c.insets);
        EXPECT_EQ(view->frame(), c.viewFrame);
        EXPECT_EQ(view->superview(), container->view());
        EXPECT_EQ(container->view()->frame().size, c.size);
        EXPECT_EQ(container->preferredContentSize(), c.size);
    }

    // A paragraph of text: the label 10 points in from either side, flush at top and bottom, no
    // larger than 400 × 100.
    auto text = F2PopoverContainer::containerWithString("Prices are delayed by 15 minutes.");
    const auto subviews = text->view()->subviews();
    ASSERT_EQ(subviews.size(), 1u);
    const Rect label = subviews.front()->frame();
    EXPECT_EQ(label.origin, platform::ui::Point(10, 0));
    EXPECT_GT(label.width(), 20);
    EXPECT_LE(label.width(), 400);
    EXPECT_GT(label.height(), 0);
    EXPECT_LE(label.height(), 100);
    // The right margin is added to the width only; the height ends with the label.
    EXPECT_EQ(text->preferredContentSize(), platform::ui::Size(label.maxX() + 10, label.maxY()));
}
