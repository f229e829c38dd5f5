/*
 * Checks how a market-data cell flashes on new values, returns to its earlier colours and places
 * its label, ellipsis button and image. Tests start from cellShowing(), a styled cell holding a
 * first value, and the flash tests send a second one with showText() or showData(). The harness
 * moves time forward, so colours can be read during a flash and after it. While a flash waits to
 * be undone, originalBackgroundColor() holds the colour to restore.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellStyleManager.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::data;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;

namespace {

// An empty optional becomes "none", so a missing colour fails a comparison with a readable value.
std::string colorHex(const std::optional<Color>& color) { return color ? UIColorF2Theme::hexString(*color) : "none"; }

const std::string kRiseBackground = "#124d13", kRiseText = "#7eca09", kFallBackground = "#741919", kFallText = "#ff211e";
const std::string kCellBackground = "#1f1f1f";  // what the cell shows between flashes in these tests

// A styled 116 × 34 market-data cell showing `first` (labels 100 wide between 8-point paddings).
std::shared_ptr<G2GridCellMarketData> cellShowing(const std::shared_ptr<G2GridCellDataModel>& first) {
    G2GridCellStyleManager styles(std::make_shared<grid_test::TestGridStyle>());
    auto cell = std::make_shared<G2GridCellMarketData>(Rect{0, 0, 116, 34});
    cell->setupWithDataModel(first, 1, IndexPath{1});
    styles.styleCell(*cell, *first, 1, IndexPath{1});
    // Set after styling, so that it replaces whatever background the style chose and the tests
    // know which colour must come back.
    cell->setBackgroundColor(Color::hex(0x1F1F1F));
    return cell;
}

}  // namespace

// showText goes by the numbers: the text changes from "x" to "10.5" in all three cases, yet the
// one from 10.5 to 10.5 doesn't flash.
TEST(GridMarketDataCellTest, ANewNumberFlashesInTheColoursOfItsDirection) {
    grid_test::GridScope scope;
    struct Case {
        double before, after;
        std::string background, text;
    };
    const Case cases[] = {
        {10.0, 10.5, kRiseBackground, kRiseText},
        {11.0, 10.5, kFallBackground, kFallText},
        {10.5, 10.5, kCellBackground, "#ff9f0f"},
    };
    for (const auto& c : cases) {
        auto cell = cellShowing(data(4, "x", c.before));
        cell->showText("10.5", UIColorF2Theme::F2amber(), c.after, true);
        EXPECT_EQ(colorHex(cell->backgroundColor()), c.background) << c.before;
        EXPECT_EQ(colorHex(cell->cellTextColor()), c.text) << c.before;
        scope.harness().advance(0.7);
        EXPECT_EQ(colorHex(cell->backgroundColor()), kCellBackground);
        EXPECT_EQ(colorHex(cell->cellTextColor()), "#ff9f0f");
    }
}

TEST(GridMarketDataCellTest, NewDataFlashesByTypeAndOnlyWhenItsTextChanges) {
    grid_test::GridScope scope;
    struct Case {
        std::shared_ptr<G2GridCellDataModel> before, after;
        std::string background, text;
    };
    const Case cases[] = {
        {data(1, "ALPHA"), data(1, "ALPHA HOLDINGS"), kCellBackground, "#ffffff"},  // neutral: only the text lights up
        {data(6, "1.00", 1.0), data(6, "1.00", 2.0), kCellBackground, "#ff9f0f"},  // same text: no flash
        {data(7, "0", 0.0), data(7, "-3", -3.0), kFallBackground, kFallText},
        {data(7, "1", 1.0), data(7, "3", 3.0), kRiseBackground, kRiseText},
        {data(6, "5.00", 5.0), data(6, "0.00", 0.0), kCellBackground, "#ffffff"},  // a change to 0 flashes neutrally
    };
    for (const auto& c : cases) {
        auto cell = cellShowing(c.before);
        // Amber is set beforehand, so that "#ffffff" afterwards must come from the flash.
        cell->setCellTextColor(UIColorF2Theme::F2amber());
        cell->showData(c.after, true);
        EXPECT_EQ(cell->label()->text(), c.after->stringValue);
        EXPECT_EQ(colorHex(cell->backgroundColor()), c.background) << c.after->stringValue;
        EXPECT_EQ(colorHex(cell->cellTextColor()), c.text) << c.after->stringValue;
        scope.harness().advance(0.7);
    }
}

// The second flash begins 0.1 seconds into the first, while the cell shows rise colours. Saving
// those as the originals would leave the cell stuck in them.
TEST(GridMarketDataCellTest, AFlashOverAFlashRestoresTheColoursFromBeforeBoth) {
    grid_test::GridScope scope;
    auto cell = cellShowing(data(4, "10", 10.0));
    cell->showText("11", UIColorF2Theme::F2amber(), 11.0, true);
    EXPECT_TRUE(cell->layer()->animationForKey("fade"));
    scope.harness().advance(0.1);
    cell->showText("9", UIColorF2Theme::F2amber(), 9.0, true);
    EXPECT_EQ(colorHex(cell->backgroundColor()), kFallBackground);
    // The wait ends as soon as the saved colour is gone, so the restored colours are checked at
    // that moment. The extra second afterwards shows that nothing left over from the first flash
    // changes them.
    EXPECT_TRUE(scope.harness().advanceUntil([&] { return !cell->originalBackgroundColor(); }, 1.0, 0.01));
    EXPECT_EQ(colorHex(cell->backgroundColor()), kCellBackground);
    EXPECT_EQ(colorHex(cell->cellTextColor()), "#ff9f0f");
    scope.harness().advance(1.0);
    EXPECT_EQ(colorHex(cell->backgroundColor()), kCellBackground);
}

// The label has 116 − 2 × 8 = 100 points. For wider text the button takes a 34-point square at the
// right edge, from x = 116 − 34 = 82, and the label shrinks.
TEST(GridMarketDataCellTest, TextTooWideForOneLineShowsTheEllipsisButton) {
    grid_test::GridScope scope;
    auto cell = cellShowing(data(1, "A VERY LONG SECURITY NAME INDEED"));
    cell->setEllipsisImage(platform::ui::Image::create(24, 24, 2));
    cell->layoutIfNeeded();
    ASSERT_GT(cell->labelRealSize().width, 100);
    EXPECT_FALSE(cell->ellipsisButton()->isHidden());
    EXPECT_EQ(cell->ellipsisButton()->frame(), Rect(82, 0, 34, 34));
    EXPECT_LT(cell->label()->frame().width(), 100);

    cell->setIsMultiline(true);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->ellipsisButton()->isHidden());
    EXPECT_EQ(cell->label()->frame().width(), 100);
    EXPECT_LE(cell->labelRealSize().height, 34);
}

TEST(GridMarketDataCellTest, AnImageSitsInTheLeftPaddingAndReuseResetsTheCell) {
    grid_test::GridScope scope;
    auto cell = cellShowing(data(1, "x"));
    cell->imageView()->setImage(platform::ui::Image::create(40, 40, 2));  // 20 points wide
    cell->layoutIfNeeded();
    // The 20-point image is narrowed to the 8-point padding. Its right edge at 3 leaves a gap of 5
    // before the label, so its left edge lies at −5.
    EXPECT_EQ(cell->imageView()->frame().width(), 8);
    EXPECT_EQ(cell->imageView()->frame().maxX(), 3);
    EXPECT_EQ(cell->label()->frame().x(), 8);

    cell->setPaddingImageRight(2);
    cell->showText("2", UIColorF2Theme::F2amber(), 2.0, true);
    cell->prepareForReuse();
    EXPECT_EQ(cell->paddingHorizontalLeft(), 0);
    EXPECT_EQ(cell->paddingHorizontalRight(), 0);
    EXPECT_EQ(cell->paddingImageRight(), 5);
    EXPECT_EQ(cell->numericValue(), 0);
    EXPECT_TRUE(cell->ellipsisButton()->isHidden());
    EXPECT_FALSE(cell->originalBackgroundColor());
    scope.harness().advance(1.0);  // the waiting fade-back finds nothing to restore
    // Reuse drops the saved background without putting it back, so the rise colour of the flash to
    // 2.0 stays.
    EXPECT_EQ(colorHex(cell->backgroundColor()), kRiseBackground);
}
