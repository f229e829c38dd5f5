#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "src/uihelpers/BadgeIconView/F2BadgeIconView.h"
#include "testing/support/TestOutput.h"

namespace {

using platform::ui::Rect;

TEST(BadgeIconView, SizeFollowsTheTextAndTheScale) {
    const double twoDigits = platform::ui::measureText("42", platform::ui::Font::boldSystemFont(14)).width;
    const struct {
        const char* text;
        double scale;
        double width;
        double height;
        double border;
    } cases[] = {
        {"7", 1, 25, 25, 1.5},
        {"42", 1, twoDigits + 15, 25, 1.5},
        {"", 1, 25, 25, 1.5},
        {"7", 2, 50, 50, 2.0},
        {"42", 2, (twoDigits + 15) * 2, 50, 2.0},
    };
    for (const auto& c : cases) {
        auto badge = F2BadgeIconView::create(c.text, c.scale, true);
        EXPECT_DOUBLE_EQ(badge->frame().width(), c.width) << c.text << " at " << c.scale;
        EXPECT_DOUBLE_EQ(badge->frame().height(), c.height) << c.text << " at " << c.scale;
        EXPECT_DOUBLE_EQ(badge->borderWidth(), c.border) << c.scale;
    }
}

TEST(BadgeIconView, DefaultsAndResizingOnlyForANewText) {
    auto badge = F2BadgeIconView::badgeIconWithString("3");
    EXPECT_TRUE(badge->glossy());
    EXPECT_DOUBLE_EQ(badge->scaleFactor(), 1);
    EXPECT_DOUBLE_EQ(badge->cornerRadius(), 0.4);
    ASSERT_TRUE(badge->borderColour());

    badge->setFrame(Rect(10, 20, 99, 99));
    badge->setText("3");
    EXPECT_EQ(badge->frame(), Rect(10, 20, 99, 99));
    badge->setText("120");
    EXPECT_EQ(badge->frame().origin, (platform::ui::Point{10, 20}));
    EXPECT_DOUBLE_EQ(badge->frame().height(), 25);
    EXPECT_GT(badge->frame().width(), 25);
}

// The picture is for looking at; its pixels also show the drawing rules.
TEST(BadgeIconView, PictureOfTheBadges) {
    auto board = platform::ui::View::create(Rect(0, 0, 240, 70));
    board->setBackgroundColor(platform::ui::Color::rgb(0.2, 0.3, 0.5));
    const std::vector<std::shared_ptr<F2BadgeIconView>> badges = {
        F2BadgeIconView::badgeIconWithString("7"), F2BadgeIconView::badgeIconWithString("42"),
        F2BadgeIconView::create("", 1, true), F2BadgeIconView::create("", 1, false),
        // No border, no gloss, twice the size.
        F2BadgeIconView::badgeIconWithString("9", platform::ui::Color::black(), platform::ui::Color::rgb(1, 0.8, 0),
                                             std::nullopt, 2, false)};
    double x = 5;
    for (const auto& badge : badges) {
        badge->setFrame(Rect(x, 5, badge->frame().width(), badge->frame().height()));
        x += badge->frame().width() + 5;
        board->addSubview(badge);
    }
    EXPECT_TRUE(platform::ui::ViewRenderer::renderToPng(*board, testing_support::testOutputFolder() / "badge-icons.png"));

    const auto picture = platform::ui::ViewRenderer::snapshot(*board, 1);
    // A pixel of badge `i`, at a point of its own.
    auto at = [&](std::size_t i, int px, int py) {
        const auto frame = badges[i]->frame();
        return picture->pixel(static_cast<int>(frame.x()) + px, static_cast<int>(frame.y()) + py);
    };
    // The gloss lightens the red fill near the top; without it the fill is the icon colour itself.
    EXPECT_GT(at(2, 12, 4).green, 0.15);
    EXPECT_LT(at(3, 12, 4).green, 0.02);
    EXPECT_GT(at(3, 12, 4).red, 0.98);
    // The white border strokes the outline (2.5 points in); without a border colour the yellow
    // fill reaches it (5 points in at twice the size).
    EXPECT_GT(at(3, 12, 2).blue, 0.9);
    EXPECT_LT(at(4, 24, 5).blue, 0.05);
    // The text is drawn at twice the size too: inside the yellow, the black "9" stands more than
    // 15 points high.
    int top = 50, bottom = -1;
    for (int py = 0; py < 50; ++py) {
        for (int px = 0; px < 50; ++px) {
            const bool inside = (px - 25) * (px - 25) + (py - 25) * (py - 25) < 17 * 17;
            if (inside && at(4, px, py).red < 0.3) {
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
        }
    }
    EXPECT_GT(bottom - top, 15);
}

}  // namespace
