#include <gtest/gtest.h>

#include "src/theme/Components/F2Separator.h"
#include "tests/theme/ThemeFixture.h"

// A highlight width whose double exceeds the separator's extent across the edges (its height when
// upright, its width when flat) is replaced by that extent, as measured at the time of the call.
TEST(SeparatorWidthTest, HighlightWidthIsCappedByTheExtentAcrossTheEdges) {
    ThemeScope scope(themeOptions(false));
    struct Case {
        platform::ui::Rect frame;
        std::uint32_t orientation;
        double width;
        double stored;
    };
    for (const Case& c : {Case{{0, 0, 3, 34}, 0, 17, 17},   // exactly half: kept
                          Case{{0, 0, 3, 34}, 0, 20, 34},   // 40 > 34
                          Case{{0, 0, 3, 30}, 0, 20, 30},   // 40 > 30
                          Case{{0, 0, 320, 3}, 1, 2, 2},    // flat: 4 is compared with the width, not the height
                          Case{{0, 0, 30, 300}, 1, 20, 30}}) {
        auto separator = F2Separator::create(c.frame);
        separator->setOrientation(c.orientation);
        separator->setHighLightWidth(c.width);
        EXPECT_EQ(separator->highLightWidth(), c.stored)
            << c.frame.size.width << "x" << c.frame.size.height << " orientation " << c.orientation << " width " << c.width;
    }
    // The frame at the time of the call counts, not a later one.
    auto separator = F2Separator::create({0, 0, 3, 60});
    separator->setHighLightWidth(20);
    separator->setFrame({0, 0, 3, 10});
    EXPECT_EQ(separator->highLightWidth(), 20);
}
