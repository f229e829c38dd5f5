/*
 * Checks how a market tile turns the text of a change into a colour band, how it lays out its two
 * layers, and how its texts, selection and name font behave. The path for colours runs from
 * changeValueOfText(), which reads a number from the text, to setBackgroundColorForChange(), which
 * colours the background layer and the two change texts of the content layer. The cell remembers
 * its band, so the selection colour can cover it and be taken away again. The last test makes no
 * checks and writes a picture of four tiles to look at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "src/markets/ui/Widgets/F2MarketWidgetCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Color;
using platform::ui::Rect;

// The frame is the tile's own standard size, and the numbers in the geometry test below rest on
// it.
std::shared_ptr<F2MarketWidgetCell> tile() {
    const auto size = F2MarketWidgetCell::size();
    return F2MarketWidgetCell::create(Rect{0, 0, size.width, size.height}, F2MarketWidgetCell::kIdentifier);
}

TEST(MarketWidgetCell, PercentageTextsFallInTheirBands) {
    struct Case {
        const char* text;
        Color background, change;
    };
    // The edges are not mirrored around zero: 0.25 is still in the middle band going up, while
    // -0.25 is already in the high band going down. Exactly zero takes the low down colours, and a
    // text that is no number is treated like zero. A leading "+" and a trailing "%" do not disturb
    // the reading.
    const std::vector<Case> cases = {
        {"0.30", UIColorF2Theme::F2HighUpChangeBackground(), UIColorF2Theme::F2HighUpChangeText()},
        {"+0.30", UIColorF2Theme::F2HighUpChangeBackground(), UIColorF2Theme::F2HighUpChangeText()},
        {"0.25", UIColorF2Theme::F2MidUpChangeBackground(), UIColorF2Theme::F2MidUpChangeText()},
        {"0.05", UIColorF2Theme::F2LowUpChangeBackground(), UIColorF2Theme::F2LowUpChangeText()},
        {"0.00", UIColorF2Theme::F2LowDownChangeBackground(), UIColorF2Theme::F2LowDownChangeText()},
        {"n/a", UIColorF2Theme::F2LowDownChangeBackground(), UIColorF2Theme::F2LowDownChangeText()},
        {"", UIColorF2Theme::F2LowDownChangeBackground(), UIColorF2Theme::F2LowDownChangeText()},
        {"-0.05", UIColorF2Theme::F2MidDownChangeBackground(), UIColorF2Theme::F2MidDownChangeText()},
        {"-0.06", UIColorF2Theme::F2MidDownChangeBackground(), UIColorF2Theme::F2MidDownChangeText()},
        {"-0.25", UIColorF2Theme::F2HighDownChangeBackground(), UIColorF2Theme::F2HighDownChangeText()},
        {"-1.25%", UIColorF2Theme::F2HighDownChangeBackground(), UIColorF2Theme::F2HighDownChangeText()},
    };
    // One cell goes through all the cases, so each call must replace the background and both text
    // colours; a colour left from the case before would fail the next.
    auto cell = tile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cell->setBackgroundColorForChange(F2MarketWidgetCell::changeValueOfText(c.text));
        ASSERT_TRUE(cell->bandColor());
        EXPECT_EQ(*cell->bandColor(), c.background);
        EXPECT_EQ(cell->backgroundLayer()->backgroundColor(), c.background);
        EXPECT_EQ(cell->contentLayer()->changeColor(), c.change);
        EXPECT_EQ(cell->contentLayer()->absChangeColor(), c.change);
    }
}

TEST(MarketWidgetCell, TextsGeometryAndSelection) {
    auto cell = tile();
    EXPECT_EQ(cell->backgroundLayer()->frame(), (Rect{0, 0, 162, 62}));
    EXPECT_EQ(cell->contentLayer()->frame(), (Rect{0, 0, 164, 68}));
    // This refers into the cell's content layer, so it is good only as long as `cell` is.
    auto& layer = *cell->contentLayer();
    layer.setSecurity(std::string("ABC INDEX"));
    layer.setPrice(std::string("1,000.00"));
    layer.setChange(std::string("1.25"));
    layer.setAbsChange(std::string("12.3"));
    // The layer adds the percent sign itself, so callers pass the bare number. The accessibility
    // text reads the finished form.
    EXPECT_EQ(layer.change(), "1.25%");
    EXPECT_EQ(cell->accessibilityValue(), "ABC INDEX, price 1,000.00, change 1.25%, 12.3");

    // 0.5 is in the high up band, which gives the colour that must return after selecting and
    // highlighting.
    cell->setBackgroundColorForChange(0.5f);
    cell->setSelected(true, false);
    EXPECT_EQ(cell->backgroundLayer()->backgroundColor(), UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad());
    cell->setSelected(false, false);
    EXPECT_EQ(cell->backgroundLayer()->backgroundColor(), UIColorF2Theme::F2HighUpChangeBackground());
    cell->setHighlighted(true, false);
    EXPECT_EQ(cell->backgroundLayer()->backgroundColor(), UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad()) << "highlighted as selected";
    cell->setHighlighted(false, false);
    EXPECT_EQ(cell->backgroundLayer()->backgroundColor(), UIColorF2Theme::F2HighUpChangeBackground());

    cell->setFrame(Rect{10, 20, 200, 80});
    // The background stays 2 narrower and 6 lower than the cell: 200 by 80 gives 198 by 74, as 164
    // by 68 gave 162 by 62. Its origin stays at 0,0 because layer frames are relative to the cell,
    // not to the cell's place at 10,20.
    EXPECT_EQ(cell->backgroundLayer()->frame(), (Rect{0, 0, 198, 74}));
    EXPECT_EQ(cell->contentLayer()->frame().size, (platform::ui::Size{200, 80}));

    // Without a row nothing is drawn and the band is that of no change.
    cell->showRow(nullptr);
    EXPECT_FALSE(layer.security());
    EXPECT_FALSE(layer.change());
    EXPECT_EQ(*cell->bandColor(), UIColorF2Theme::F2LowDownChangeBackground());
}

TEST(MarketWidgetCell, ALongNameShrinksAndTheSmallerSizeStays) {
    auto cell = tile();
    auto& layer = *cell->contentLayer();
    // The name has the tile's width less 16 to fit in: 164 - 16 = 148.
    const double room = F2MarketWidgetCell::size().width - 16;
    layer.setSecurity(std::string("Brazil Broad Market Index"));
    // The name must end strictly between the two limits. At the smallest size the test could not
    // tell a fitted size from a shrinking that just ran out.
    EXPECT_GT(layer.securityFont().size, F2MarketWidgetCellContentLayer::kMinimumSecurityFontSize);
    EXPECT_LT(layer.securityFont().size, F2MarketWidgetCellContentLayer::kSecurityFontSize);
    EXPECT_LE(layer.securitySize().width, room);
    const double shrunk = layer.securityFont().size;
    // "ABC" would fit at the full size, yet a new text does not make the font grow again. Only
    // resetFonts() brings back the full size, as the end of this test shows.
    layer.setSecurity(std::string("ABC"));
    EXPECT_EQ(layer.securityFont().size, shrunk) << "kept for the texts shown later";

    // A name that fits at no size stops at the smallest size instead of shrinking for ever.
    layer.setSecurity(std::string(400, 'W'));
    EXPECT_EQ(layer.securityFont().size, F2MarketWidgetCellContentLayer::kMinimumSecurityFontSize);
    layer.resetFonts();
    EXPECT_EQ(layer.securityFont().size, F2MarketWidgetCellContentLayer::kSecurityFontSize);
}

TEST(MarketWidgetCell, TilesInAPicture) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto strip = platform::ui::View::create(Rect{0, 0, 4 * 164, 68});
    strip->setBackgroundColor(UIColorF2Theme::F2gray4());
    struct Tile {
        const char* security;
        const char* price;
        const char* net;
        const char* pct;
    };
    // The values include a high rise, an exact zero and a high fall, and the last name is the one
    // that needs a smaller font.
    const std::vector<Tile> tiles = {{"US Large Cap", "25,367.14", "+115.18", "0.45"},
                                     {"US Technology", "5,381.77", "+2.31", "0.04"},
                                     {"Canada Composite", "22,576.28", "-0.00", "0.00"},
                                     {"Brazil Broad Market Index", "128,310.50", "-512.40", "-0.40"}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        auto cell = tile();
        // The tiles stand edge to edge. The fourth starts at 3 * 164 = 492 and ends at 656, the
        // strip's right edge, so a fifth tile would need a wider strip.
        cell->setFrame(Rect{164.0 * i, 0, 164, 68});
        cell->contentLayer()->setSecurity(std::string(tiles[i].security));
        cell->contentLayer()->setPrice(std::string(tiles[i].price));
        cell->contentLayer()->setAbsChange(std::string(tiles[i].net));
        cell->contentLayer()->setChange(std::string(tiles[i].pct));
        // The band is set by a call of its own on the cell, from the bare text and not from the
        // layer's text with its percent sign.
        cell->setBackgroundColorForChange(F2MarketWidgetCell::changeValueOfText(tiles[i].pct));
        strip->addSubview(cell);
    }
    harness.savePng("market-tiles-pad", *strip);
}

}  // namespace
