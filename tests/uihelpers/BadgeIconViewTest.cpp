#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Font.h"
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

TEST(BadgeIconView, PictureOfTheBadges) {
    auto board = platform::ui::View::create(Rect(0, 0, 200, 70));
    board->setBackgroundColor(platform::ui::Color::rgb(0.2, 0.3, 0.5));
    double x = 5;
    for (auto badge : {F2BadgeIconView::badgeIconWithString("7"), F2BadgeIconView::badgeIconWithString("42"),
                       F2BadgeIconView::create("", 1, false),
                       F2BadgeIconView::badgeIconWithString("9", platform::ui::Color::black(),
                                                            platform::ui::Color::rgb(1, 0.8, 0), std::nullopt, 2, false)}) {
        badge->setFrame(Rect(x, 5, badge->frame().width(), badge->frame().height()));
        x += badge->frame().width() + 5;
        board->addSubview(badge);
    }
    EXPECT_TRUE(platform::ui::ViewRenderer::renderToPng(*board, testing_support::testOutputFolder() / "badge-icons.png"));
}

}  // namespace
