#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/TextLayout.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;

namespace {

double widthAt(const std::string& text, const platform::ui::Font& font, double size) {
    platform::ui::TextLayout layout(text, font.withSize(size), platform::ui::Color::black());
    layout.setMaxLines(1);
    return layout.size().width;
}

}  // namespace

// A title keeps its size when it fits, is shrunk in one go to just fit the segment less 2 points
// (not in coarse steps that leave it smaller than needed), and never goes below 10 points; its
// rectangle is centred vertically on whole points.
TEST(SegmentTitleFitTest, TitlesShrinkToFitOnOneLine) {
    ThemeScope scope(themeOptions(false));
    auto control = F2SegmentedControl::create({0, 0, 320, 32});
    control->setStyle(2);  // 14-point titles
    const platform::ui::Font font = *control->font();
    ASSERT_DOUBLE_EQ(font.size, 14);

    struct Case {
        const char* title;
        double segmentWidth;
    };
    for (const Case& c : {Case{"1D", 64}, Case{"6 Months", 60}, Case{"6 Months", 45}, Case{"Year to date and more", 30}}) {
        SCOPED_TRACE(std::string(c.title) + " in " + std::to_string(c.segmentWidth));
        const Rect segment{100, 0, c.segmentWidth, 32};
        const double room = c.segmentWidth - 2;
        const double natural = widthAt(c.title, font, font.size);
        const auto fit = control->fitTitle(c.title, segment);
        if (natural <= room) {
            EXPECT_DOUBLE_EQ(fit.fontSize, 14);
        } else if (natural * F2SegmentedControl::kMinimumTitleFontSize / font.size > room) {
            EXPECT_DOUBLE_EQ(fit.fontSize, F2SegmentedControl::kMinimumTitleFontSize);
        } else {
            EXPECT_LT(fit.fontSize, 14);
            EXPECT_LE(widthAt(c.title, font, fit.fontSize), room + 0.5);
            EXPECT_GT(widthAt(c.title, font, fit.fontSize), room - 1.5) << "shrunk further than the room asks";
        }
        EXPECT_EQ(fit.textRect.origin.x, segment.origin.x);
        EXPECT_EQ(fit.textRect.size.width, segment.size.width);
        EXPECT_EQ(fit.textRect.origin.y, std::floor(fit.textRect.origin.y));
        EXPECT_EQ(fit.textRect.size.height, std::floor(fit.textRect.size.height));
        EXPECT_NEAR(fit.textRect.midY(), segment.midY(), 0.5);
        EXPECT_LE(fit.textRect.size.height, segment.size.height);
    }
}
