// The grid styles: what each mode answers, the base's empty fonts and metrics, the first-column
// face by system version and the font rules for a cell.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "src/datagrid/styles/F2GridStyleBase.h"
#include "src/datagrid/styles/F2GridStyleFactory.h"
#include "src/datagrid/styles/F2GridStyleForDenseMode.h"
#include "src/datagrid/styles/F2GridStyleForNormalMode.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Color;
using platform::ui::Font;

// Comparing text such as "#4d4d4d" checks each channel to the byte and ignores smaller rounding
// differences.
std::string styleHex(const Color& color) { return UIColorF2Theme::hexString(color); }

// A device of the given system version, forgotten again at the end.
class StyleDevice {
public:
    // The harness is built in the initialiser list, so the new version is already in place when
    // the body drops the remembered one. The next query then reads the version given here.
    explicit StyleDevice(const std::string& version) : harness_(options(version)) { F2DeviceSystemVersionResetForTesting(); }
    ~StyleDevice() { F2DeviceSystemVersionResetForTesting(); }

private:
    // Static because it runs while harness_ is still being initialised. Only the system version
    // differs from the standard pad options.
    static testing_support::ScreenHarness::Options options(const std::string& version) {
        auto o = testing_support::ScreenHarness::Options::pad();
        o.systemVersion = version;
        return o;
    }
    testing_support::ScreenHarness harness_;
};

TEST(StylesGridStyleTest, FactoryMakesANewStylePerModeAndNothingForOtherModes) {
    auto normal = F2GridStyleFactory::gridStyleForMode(0);
    auto dense = F2GridStyleFactory::gridStyleForMode(1);
    // Casting each style to both classes shows that neither mode derives from the other, so a
    // change made in one is not inherited by the other.
    EXPECT_TRUE(std::dynamic_pointer_cast<F2GridStyleForNormalMode>(normal));
    EXPECT_FALSE(std::dynamic_pointer_cast<F2GridStyleForDenseMode>(normal));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2GridStyleForDenseMode>(dense));
    EXPECT_FALSE(std::dynamic_pointer_cast<F2GridStyleForNormalMode>(dense)) << "two modes side by side";
    EXPECT_TRUE(std::dynamic_pointer_cast<F2GridStyleBase>(dense));
    // Modes outside 0 and 1, on either side, give null rather than a default style, so a caller
    // with an unchecked mode must test the result.
    EXPECT_EQ(F2GridStyleFactory::gridStyleForMode(2), nullptr);
    EXPECT_EQ(F2GridStyleFactory::gridStyleForMode(-1), nullptr);
    auto again = F2GridStyleFactory::gridStyleForMode(0);
    // The first style is still alive here, so different addresses prove a second object and not a
    // reused allocation.
    EXPECT_NE(again, normal);
    EXPECT_EQ(again->widthMaxForDataColumn(), normal->widthMaxForDataColumn());
}

TEST(StylesGridStyleTest, ModesShareColoursAndDifferInHeaderFontsAndCaps) {
    StyleDevice device("12.0");
    F2GridStyleForNormalMode normal;
    F2GridStyleForDenseMode dense;
    // The casts give the list a single element type and send the calls through the common
    // interface, so the same expectations run against both modes.
    for (const G2GridStyle* style : {static_cast<const G2GridStyle*>(&normal), static_cast<const G2GridStyle*>(&dense)}) {
        EXPECT_EQ(styleHex(style->strongBorderColorForCell()), "#4d4d4d");
        EXPECT_EQ(styleHex(style->colorForColumnHeader()), "#909090");
        EXPECT_EQ(styleHex(style->positiveFlashBackgroundColorForMarketDataCell()), "#124d13");
        EXPECT_EQ(styleHex(style->positiveFlashTextColorForMarketDataCell()), "#7eca09");
        EXPECT_EQ(styleHex(style->negativeFlashBackgroundColorForMarketDataCell()), "#741919");
        EXPECT_EQ(styleHex(style->negativeFlashTextColorForMarketDataCell()), "#ff211e");
        EXPECT_EQ(styleHex(style->markerColorForNewsHeatCell()), "#644210");
        EXPECT_EQ(styleHex(style->highlightedMarkerColorForNewsHeatCell()), "#ff9f0f");
        EXPECT_EQ(styleHex(style->colorForMarketDataCell()), "#ff9f0f");
        EXPECT_EQ(styleHex(style->colorForHighlightedMarketDataCell()), "#000000");
        // Must hold a value before it is dereferenced on the next line; the bare base has none.
        ASSERT_TRUE(style->colorTopGroupRow());
        EXPECT_EQ(styleHex(*style->colorTopGroupRow()), "#2c2c2c");
        // Without this check a missing image could make the next comparison pass as null against
        // null.
        ASSERT_TRUE(platform::ui::Image::named("btn_truncation_bubble.png"));
        EXPECT_EQ(style->imageForEllipsisButton(), platform::ui::Image::named("btn_truncation_bubble.png"));
        EXPECT_EQ(style->widthColumnPadding(), 8.0);
        // Depth 3 gives 45, which fits 15 per level.
        EXPECT_EQ(style->widthOfIndentForDepth(3), 45.0);
        EXPECT_EQ(style->heightForGeneralRow(), 34.0);
        EXPECT_EQ(style->fontGeneralCell(), UIFontF2Theme::F2kestrolanUnicodeI(13));
        EXPECT_EQ(style->fontForHiLoCell(), UIFontF2Theme::F2avenirBlack(14));
        EXPECT_FALSE(style->fontForSecurityCell());
        // Not to be confused with fontSectionHeader(), which does have a font in both modes, as
        // checked below the loop.
        EXPECT_FALSE(style->fontForSectionHeader());
    }
    EXPECT_EQ(normal.fontHeader(), UIFontF2Theme::F2avenirBlack(11));
    EXPECT_EQ(normal.fontSectionHeader(), UIFontF2Theme::F2avenirBlack(11));
    // Dense mode uses the same face one size smaller, 10 instead of 11, for both kinds of header.
    EXPECT_EQ(dense.fontHeader(), UIFontF2Theme::F2avenirBlack(10));
    EXPECT_EQ(dense.fontSectionHeader(), UIFontF2Theme::F2avenirBlack(10));
    // The caps shrink from 500 to 300 for data columns and from 300 to 150 for security columns.
    // The value 300 occurs in both modes but for different columns.
    EXPECT_EQ(normal.widthMaxForDataColumn(), 500.0);
    EXPECT_EQ(normal.widthMaxForSecurityColumn(), 300.0);
    EXPECT_EQ(dense.widthMaxForDataColumn(), 300.0);
    EXPECT_EQ(dense.widthMaxForSecurityColumn(), 150.0);
}

// The base can be created by itself, and its empty answers are what a new mode gets for anything
// it does not override.
TEST(StylesGridStyleTest, BareBaseHasNoFontsNoTopGroupColourAndZeroMetrics) {
    F2GridStyleBase base;
    EXPECT_FALSE(base.fontGeneralCell());
    EXPECT_FALSE(base.fontFirstColumnCell());
    EXPECT_FALSE(base.fontFirstColumnTopGroupCell());
    EXPECT_FALSE(base.fontHeader());
    EXPECT_FALSE(base.fontSectionHeader());
    // Type 3 takes the first-column font, so with none set the rule passes the empty value on
    // instead of substituting a face.
    EXPECT_FALSE(base.fontForGridCellDataType(3, false, false));
    EXPECT_FALSE(base.colorTopGroupRow());
    EXPECT_EQ(base.widthColumnPadding(), 0.0);
    EXPECT_EQ(base.widthMaxForDataColumn(), 0.0);
    EXPECT_EQ(base.widthMaxForSecurityColumn(), 0.0);
    // A depth other than zero is used, so the result shows that the base has no indent per level.
    EXPECT_EQ(base.widthOfIndentForDepth(4), 0.0);
    EXPECT_EQ(base.heightForGeneralRow(), 0.0);
    // The exception among the defaults: this colour is white even without a mode.
    EXPECT_EQ(styleHex(base.colorForHiLoCell()), "#ffffff");
}

TEST(StylesGridStyleTest, FirstColumnFacesFollowTheSystemVersion) {
    struct Case {
        std::string version;
        std::optional<Font> plain, topGroup;
    };
    // The versions lie just below the change, exactly on it and well above it. "12.0" also shows
    // that versions compare as numbers, since as text it would sort before "7.0". Before 7 the
    // top-group face is smaller, 10 against 12; from 7 on the two are equal.
    const Case cases[] = {
        {"6.1", UIFontF2Theme::F2kestrolanUnicodeBBold(12), UIFontF2Theme::F2kestrolanUnicodeBBold(10)},
        {"7.0", UIFontF2Theme::F2avenirHeavy(12), UIFontF2Theme::F2avenirHeavy(12)},
        {"12.0", UIFontF2Theme::F2avenirHeavy(12), UIFontF2Theme::F2avenirHeavy(12)},
    };
    for (const auto& c : cases) {
        // Made inside the loop so that each row's device is gone before the next one is set up.
        StyleDevice device(c.version);
        for (int mode : {0, 1}) {
            auto style = F2GridStyleFactory::gridStyleForMode(mode);
            EXPECT_EQ(style->fontFirstColumnCell(), c.plain) << c.version << " mode " << mode;
            EXPECT_EQ(style->fontFirstColumnTopGroupCell(), c.topGroup) << c.version << " mode " << mode;
        }
    }
}

TEST(StylesGridStyleTest, CellFontRulesApplyInOrder) {
    StyleDevice device("6.0");  // the two first-column faces differ only before 7
    F2GridStyleForDenseMode style;
    struct Case {
        int type;
        bool topGroup, multiline;
        std::optional<Font> font;
        const char* why;
    };
    // Most expected fonts are asked of the style itself, so the rows test which rule wins and not
    // which face it yields. They overlap on purpose: type 5 with both flags set meets the
    // multi-line and the top-group rule, and the multi-line font of size 11 must win. The device
    // has to exist before this table, as the first-column answers depend on its version.
    const Case cases[] = {
        {12, true, true, style.fontHeader(), "header type first"},
        {3, false, true, style.fontFirstColumnCell(), "security type before multi-line"},
        {3, true, false, style.fontFirstColumnTopGroupCell(), "security type in a top-group row"},
        {5, true, true, UIFontF2Theme::F2kestrolanUnicodeI(11), "multi-line before top group"},
        {5, true, false, style.fontSectionHeader(), "top group"},
        {5, false, false, style.fontGeneralCell(), "anything else"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(style.fontForGridCellDataType(c.type, c.topGroup, c.multiline), c.font) << c.why;
    }
    // Guards the table: if the two faces were equal, the type 3 rows could not tell the plain rule
    // from the top-group rule.
    EXPECT_NE(style.fontFirstColumnCell(), style.fontFirstColumnTopGroupCell());
}

}  // namespace
