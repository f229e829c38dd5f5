// Colour words of server grid data: exact matches only, amber for anything else; the styles'
// own shorter table.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Color.h"
#include "src/datagrid/styles/F2GridStyleFactory.h"
#include "src/datagrid/styles/UIColorF2DataGrid.h"
#include "src/tables/G2Grid/G2GridStyle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

using platform::ui::Color;

constexpr std::uint32_t kAmber = 0xFF9F0F;

// Theme colours are made in single precision: compare the bytes, as they are drawn.
std::string bytesOf(const Color& color) { return UIColorF2Theme::hexString(color) + (color.alpha == 1.0 ? "" : " translucent"); }
std::string bytesOf(std::uint32_t hex) { return UIColorF2Theme::hexString(Color::hex(hex)); }

struct ColorWordCase {
    std::string name;
    std::uint32_t category;  // through the colour table of the grid data
    std::uint32_t style;     // through a grid style's own table
};

const ColorWordCase kColorWords[] = {
    {"amber", kAmber, kAmber},
    {"green", 0x7ECA09, 0x7ECA09},
    {"red", 0xFF211E, 0xFF211E},
    {"cyan", 0x60B2FF, 0x60B2FF},
    {"cerulian blue", 0x60B2FF, kAmber},
    {"white", 0xFFFFFF, 0xFFFFFF},
    {"orange", 0xF26522, 0xF26522},
    {"grey", 0x454545, kAmber},
    {"gray", 0x454545, kAmber},
    {"casper grey", 0xD8D8D8, kAmber},
    {"light amber", 0xFDD172, kAmber},
    // Case, blanks and spelling count: all of these are unknown words.
    {"Green", kAmber, kAmber},
    {"RED", kAmber, kAmber},
    {" white", kAmber, kAmber},
    {"cerulean blue", kAmber, kAmber},
    {"lightamber", kAmber, kAmber},
    {"", kAmber, kAmber},  // a missing word
};

TEST(StylesColorNameTest, WordsResolveExactlyAndUnknownWordsAreAmber) {
    auto style = F2GridStyleFactory::gridStyleForMode(0);
    ASSERT_TRUE(style);
    for (const auto& c : kColorWords) {
        EXPECT_EQ(bytesOf(UIColorF2DataGrid::toColorFromDataGridColorString(c.name)), bytesOf(c.category)) << '"' << c.name << '"';
        EXPECT_EQ(bytesOf(style->toColorFromDataGridColorString(c.name)), bytesOf(c.style)) << "style: \"" << c.name << '"';
    }
}

TEST(StylesColorNameTest, FixedColoursAreOpaqueByteFractions) {
    const Color cyan = UIColorF2DataGrid::toColorFromDataGridColorString("cyan");
    EXPECT_DOUBLE_EQ(cyan.red, 96 / 255.0);
    EXPECT_DOUBLE_EQ(cyan.green, 178 / 255.0);
    EXPECT_DOUBLE_EQ(cyan.blue, 1.0);
    EXPECT_DOUBLE_EQ(cyan.alpha, 1.0);
    const Color orange = UIColorF2DataGrid::toColorFromDataGridColorString("orange");
    EXPECT_DOUBLE_EQ(orange.red, 242 / 255.0);
    EXPECT_DOUBLE_EQ(orange.green, 101 / 255.0);
    EXPECT_DOUBLE_EQ(orange.blue, 34 / 255.0);
    EXPECT_DOUBLE_EQ(orange.alpha, 1.0);
}

}  // namespace
