// Where the market data cell puts its text and icon, and the pre/post-market cell's second text.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewRenderer.h"
#include "src/datagrid/cells/F2MarketCellContentLayer.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/cells/F2MarketDataGridCellWithPrePost.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

TEST(CellsMarketDataLayoutTest, ElementsAreCentredVerticallyAndPlacedByAlignment) {
    auto layer = F2MarketCellContentLayer::create();
    layer->setPaddingHorizontalLeft(4);
    layer->setPaddingHorizontalRight(6);
    const Rect frame{0, 0, 100, 34};
    struct Case {
        int alignment;
        Size size;
        Point at;
        const char* why;
    };
    const Case cases[] = {
        {0, {20, 10}, {4, 12}, "left"},
        {1, {20, 10}, {39, 12}, "centre between the paddings"},
        {2, {20, 10}, {74, 12}, "right"},
        {5, {20, 10}, {4, 12}, "unknown alignment is left"},
        {1, {120, 40}, {-11, 0}, "too wide: starts left of the padding, never above the top"},
        {2, {120, 10}, {-26, 12}, "too wide, right-aligned"},
    };
    for (const auto& c : cases) {
        layer->setContentAlignment(c.alignment);
        EXPECT_EQ(layer->getCoordForElementWithSize(c.size, frame), c.at) << c.why;
    }
    layer->setContentAlignment(0);
    EXPECT_EQ(layer->getCoordForElementWithSize({20, 10}, {10, 5, 100, 34}), (Point{14, 17})) << "relative to the frame";
}

TEST(CellsMarketDataLayoutTest, TextIsMeasuredOnOneLineOrWrappedWithinTheRowHeight) {
    auto layer = F2MarketCellContentLayer::create();
    layer->setBounds({0, 0, 60, 34});
    layer->setFont(platform::ui::Font::systemFont(12));
    layer->updateRealSize();
    EXPECT_EQ(layer->realSize(), (Size{0, 0})) << "no text";
    const std::string text = "Several words that cannot fit on one line";
    layer->setText(text);
    layer->updateRealSize();
    EXPECT_EQ(layer->realSize(), platform::ui::measureText(text, platform::ui::Font::systemFont(12)));
    EXPECT_GT(layer->realSize().width, 60);
    layer->setIsMultiline(true);
    layer->updateRealSize();
    EXPECT_LE(layer->realSize().width, 60);
    EXPECT_LE(layer->realSize().height, 34);
}

// Columns of the picture that hold ink of the colour (a text is drawn where it is placed).
std::pair<int, int> inkColumns(const platform::ui::Image& image, const platform::ui::Color& color) {
    int first = -1, last = -1;
    for (int x = 0; x < image.pixelWidth(); ++x) {
        for (int y = 0; y < image.pixelHeight(); ++y) {
            const auto p = image.pixel(x, y);
            if (p.alpha > 0.5 && std::abs(p.red - color.red) < 0.1 && std::abs(p.green - color.green) < 0.1 && std::abs(p.blue - color.blue) < 0.1) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST(CellsMarketDataLayoutTest, TheLayerDrawsTheTextWhereItIsPlaced) {
    testing_support::ScreenHarness harness;
    auto cell = F2MarketDataGridCell::cell();
    cell->setFrame({0, 0, 120, 34});
    cell->setBackgroundColor(platform::ui::Color::black());
    cell->setFont(platform::ui::Font::systemFont(14));
    cell->setPaddingHorizontalLeft(6);
    cell->setPaddingHorizontalRight(6);
    const auto amber = UIColorF2Theme::F2amber();
    cell->showText("1.25", amber, 1.25, false);
    auto [left, right] = inkColumns(*platform::ui::ViewRenderer::snapshot(*cell, 1), amber);
    ASSERT_GE(left, 0) << "the text is drawn";
    EXPECT_LT(left, 20) << "left-aligned after the padding";
    cell->setContentAlignment(platform::ui::TextAlignment::Right);
    cell->showText("1.26", amber, 1.26, false);
    std::tie(left, right) = inkColumns(*platform::ui::ViewRenderer::snapshot(*cell, 1), amber);
    EXPECT_GT(left, 60);
    EXPECT_LE(right, 120 - 6);
    cell->setHighlighted(true, false);
    cell->setCellHighlightedTextColor(platform::ui::Color::black());
    EXPECT_EQ(inkColumns(*platform::ui::ViewRenderer::snapshot(*cell, 1), amber).first, -1) << "highlighted: the other colour";
}

TEST(CellsMarketDataLayoutTest, WrappedTextTakesTheJustifiedAlignment) {
    testing_support::ScreenHarness harness;
    const auto amber = UIColorF2Theme::F2amber();
    auto rightmostInk = [&](platform::ui::TextAlignment alignment) {
        auto cell = F2MarketDataGridCell::cell();
        cell->setFrame({0, 0, 120, 34});
        cell->setBackgroundColor(platform::ui::Color::black());
        cell->setFont(platform::ui::Font::systemFont(11));
        cell->setPaddingHorizontalLeft(6);
        cell->setPaddingHorizontalRight(6);
        cell->setIsMultiline(true);
        cell->setContentAlignment(alignment);
        cell->showText("Net asset value per share at close", amber, 1.0, false);
        return inkColumns(*platform::ui::ViewRenderer::snapshot(*cell, 1), amber).second;
    };
    const int left = rightmostInk(platform::ui::TextAlignment::Left);
    const int justified = rightmostInk(platform::ui::TextAlignment::Justified);
    ASSERT_GE(left, 0) << "the text is drawn";
    EXPECT_GT(justified, left) << "the first line is stretched to the right padding";
    EXPECT_LE(justified, 120 - 6);
}

TEST(CellsMarketDataLayoutTest, IconSitsInTheLeftPaddingNarrowedToIt) {
    testing_support::ScreenHarness harness;
    auto cell = F2MarketDataGridCell::cell();
    cell->setFrame({0, 0, 120, 34});
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->imageView()->isHidden()) << "no image";

    cell->setPaddingHorizontalLeft(20);
    cell->imageView()->setImage(platform::ui::Image::create(30, 12, 1));
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->imageView()->isHidden());
    EXPECT_EQ(cell->imageView()->frame(), (Rect{-5, 0, 20, 34})) << "20 wide, right edge 5 before the text";
    EXPECT_EQ(cell->contentLayer()->frame(), cell->contentView()->bounds());
}

TEST(CellsMarketDataLayoutTest, PostTextEndsAtTheRightPaddingAndWidensTheMainTextsPadding) {
    testing_support::ScreenHarness harness;
    auto cell = F2MarketDataGridCellWithPrePost::cell();
    cell->setFrame({0, 0, 160, 34});
    const auto font = platform::ui::Font::systemFont(12);
    cell->setFont(font);
    cell->setPostText("+0.12", std::nullopt);
    EXPECT_EQ(cell->postTextLabel()->textColor(), platform::ui::Color::white(0.5)) << "grey without a colour";
    EXPECT_EQ(cell->postTextLabel()->font(), font);
    cell->setPaddingHorizontalRight(4);
    const double postWidth = platform::ui::measureText("+0.12", font).width;
    EXPECT_DOUBLE_EQ(cell->paddingHorizontalRight(), 4);
    EXPECT_DOUBLE_EQ(cell->contentLayer()->paddingHorizontalRight(), 4 + postWidth + 2);
    cell->layoutIfNeeded();
    const Rect label = cell->postTextLabel()->frame();
    EXPECT_DOUBLE_EQ(label.x() + label.width(), cell->contentLayer()->frame().width() - 4);
    EXPECT_DOUBLE_EQ(label.y(), (cell->contentLayer()->frame().height() - label.height()) / 2);

    cell->setPostText("+0.12", UIColorF2Theme::F2green());
    EXPECT_EQ(cell->postTextLabel()->textColor(), UIColorF2Theme::F2green());
    cell->showText("1.00", UIColorF2Theme::F2amber(), 1.0, false);
    cell->showText("2.00", UIColorF2Theme::F2amber(), 2.0, true);
    EXPECT_EQ(cell->postTextLabel()->textColor(), UIColorF2Theme::F2green()) << "the post text does not flash";

    cell->prepareForReuse();
    EXPECT_EQ(cell->postTextLabel()->text(), "");
    cell->setPostText("", std::nullopt);
    cell->setPaddingHorizontalRight(4);
    EXPECT_DOUBLE_EQ(cell->contentLayer()->paddingHorizontalRight(), 6) << "an empty post text keeps only the gap";
}

}  // namespace
