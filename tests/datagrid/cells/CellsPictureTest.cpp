// The cells of this folder side by side, drawn to the test output for a person to look at: a
// market value in its rise and fall flash, a pre/post-market value, a hi-lo bar, a dot plot and
// a news heat; the two dot shapes told apart by their pixels; and a market cell drawn from the
// picture it keeps of itself, which every change of what it shows replaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "src/datagrid/cells/F2GridDotView.h"
#include "src/datagrid/cells/F2GridViewDotPlotCell.h"
#include "src/datagrid/cells/F2GridViewHiLoCell.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/cells/F2MarketDataGridCellWithPrePost.h"
#include "src/datagrid/cells/F2NewsHeatCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TestOutput.h"

namespace {

using platform::ui::Color;

TEST(CellsPictureTest, DotShapesAreACircleAndADiamond) {
    auto circle = F2GridDotView::create({0, 0, 8, 8});
    auto diamond = F2GridDotView::create({0, 0, 8, 8});
    diamond->setShape(1);
    for (const auto& dot : {circle, diamond}) dot->setDotColor(UIColorF2Theme::F2red());
    auto c = platform::ui::ViewRenderer::snapshot(*circle, 4);
    auto d = platform::ui::ViewRenderer::snapshot(*diamond, 4);
    // At (1.5, 1.5) points: inside the circle, outside the diamond; both fill the centre.
    EXPECT_GT(c->pixel(6, 6).alpha, 0.5);
    EXPECT_LT(d->pixel(6, 6).alpha, 0.5);
    EXPECT_GT(c->pixel(16, 16).alpha, 0.5);
    EXPECT_GT(d->pixel(16, 16).alpha, 0.5);
}

TEST(CellsPictureTest, CellsSideBySide) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto strip = platform::ui::View::create({0, 0, 600, 34});
    strip->setBackgroundColor(Color::black());
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(13).value_or(platform::ui::Font::systemFont(13));
    double x = 0;
    auto place = [&](const std::shared_ptr<F2GridViewCell>& cell, double width) {
        cell->setFrame({x, 0, width, 34});
        cell->setBackgroundColor(Color::black());
        strip->addSubview(cell);
        x += width;
    };
    auto rise = F2MarketDataGridCell::cell();
    place(rise, 100);
    rise->setFont(font);
    rise->setContentAlignment(platform::ui::TextAlignment::Right);
    rise->setPaddingHorizontalRight(8);
    rise->showText("101.25", UIColorF2Theme::F2amber(), 101.25, false);
    rise->showText("101.50", UIColorF2Theme::F2amber(), 101.50, true);
    auto fall = F2MarketDataGridCell::cell();
    place(fall, 100);
    fall->setFont(font);
    fall->setContentAlignment(platform::ui::TextAlignment::Right);
    fall->setPaddingHorizontalRight(8);
    fall->showText("-0.40", UIColorF2Theme::F2red(), -0.40, false);
    fall->showText("-0.55", UIColorF2Theme::F2red(), -0.55, true);
    auto prePost = F2MarketDataGridCellWithPrePost::cell();
    place(prePost, 140);
    prePost->setFont(font);
    prePost->setContentAlignment(platform::ui::TextAlignment::Right);
    prePost->showText("55.10", UIColorF2Theme::F2amber(), 55.10, false);
    prePost->setPostText("55.32", UIColorF2Theme::F2green());
    prePost->setPaddingHorizontalRight(8);
    auto hiLo = F2GridViewHiLoCell::cell();
    place(hiLo, 90);
    hiLo->setPcValue(0.6f);
    auto dots = F2GridViewDotPlotCell::cell();
    place(dots, 90);
    dots->setPlot1Value(0.3f);
    dots->setPlot1Color(UIColorF2Theme::F2amber());
    dots->setPlot2Value(0.8f);
    dots->setPlot2Color(Color::hex(0x60B2FF));
    auto heat = F2NewsHeatCell::cell();
    place(heat, 80);
    heat->setLevelKey("3");
    strip->layoutIfNeeded();
    for (const auto& cell : strip->subviews()) cell->layoutIfNeeded();

    const auto path = testing_support::testOutputFolder() / "datagrid-cells.png";
    ASSERT_TRUE(platform::ui::ViewRenderer::renderToPng(*strip, path));
    auto image = platform::ui::ViewRenderer::snapshot(*strip, 1);
    EXPECT_EQ(UIColorF2Theme::hexString(image->pixel(5, 5)), "#124d13") << "the rise flash background";
    EXPECT_EQ(UIColorF2Theme::hexString(image->pixel(105, 5)), "#741919") << "the fall flash background";
}

// The largest difference of a channel between two pictures of the same size, or 1.
double largestDifference(const platform::ui::Image& a, const platform::ui::Image& b) {
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return 1;
    double largest = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            const Color p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(p.red - q.red), std::abs(p.green - q.green), std::abs(p.blue - q.blue),
                                std::abs(p.alpha - q.alpha)});
        }
    return largest;
}

TEST(CellsPictureTest, AnUnchangedMarketCellIsDrawnFromItsPictureUntilWhatItShowsChanges) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(13).value_or(platform::ui::Font::systemFont(13));
    struct Shown {
        std::shared_ptr<platform::ui::View> strip;
        std::shared_ptr<F2MarketDataGridCell> cell;
    };
    auto make = [&] {
        Shown shown{platform::ui::View::create({0, 0, 120, 34}), F2MarketDataGridCell::cell()};
        shown.strip->setBackgroundColor(Color::black());
        shown.cell->setFrame({10, 0, 100, 34});
        shown.cell->setCellBorder(F2GridCellBorderRight | F2GridCellBorderBottom);
        shown.cell->setFont(font);
        shown.cell->setContentAlignment(platform::ui::TextAlignment::Right);
        shown.cell->setPaddingHorizontalRight(8);
        shown.cell->showText("101.25", UIColorF2Theme::F2amber(), 101.25, false);
        shown.strip->addSubview(shown.cell);
        return shown;
    };
    auto draw = [](const Shown& shown) { return platform::ui::ViewRenderer::snapshot(*shown.strip, 2); };
    using Change = std::function<void(F2MarketDataGridCell&)>;
    struct Case {
        const char* what;
        Change change;
        // The border is drawn straight every time and the picture holds only where the text
        // covers, so a change of the border or of the text's colour alone keeps it.
        bool redrawsText;
    };
    const Case cases[] = {
        {"text", [](auto& c) { c.showText("101.75"); }, true},
        {"text colour", [](auto& c) { c.setCellTextColor(UIColorF2Theme::F2green()); }, false},
        {"translucent text colour", [](auto& c) { c.setCellTextColor(UIColorF2Theme::F2green().withAlpha(0.5)); }, true},
        {"flash", [](auto& c) { c.showText("101.50", UIColorF2Theme::F2amber(), 101.50, true); }, true},
        {"size", [](auto& c) { c.setFrame({10, 0, 80, 34}); }, true},
        {"padding", [](auto& c) { c.setPaddingHorizontalRight(20); }, true},
        {"alignment", [](auto& c) { c.setContentAlignment(platform::ui::TextAlignment::Left); }, true},
        {"highlight", [](auto& c) { c.setHighlighted(true); }, true},
        {"border", [](auto& c) { c.setCellBorderColor(UIColorF2Theme::F2red()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = make();
        const auto direct = draw(shown);
        EXPECT_FALSE(shown.cell->drewFromPicture());
        const auto kept = draw(shown);
        EXPECT_TRUE(shown.cell->drewFromPicture()) << "the second drawing of the same state keeps a picture";
        EXPECT_LT(largestDifference(*direct, *kept), 2.5 / 255);
        EXPECT_LT(largestDifference(*direct, *draw(shown)), 2.5 / 255);
        EXPECT_TRUE(shown.cell->drewFromPicture());

        c.change(*shown.cell);
        shown.strip->layoutIfNeeded();
        auto reference = make();
        c.change(*reference.cell);
        const auto expected = draw(reference);
        const auto changed = draw(shown);
        EXPECT_EQ(shown.cell->drewFromPicture(), !c.redrawsText) << "a change of where the text covers drops its picture";
        EXPECT_GT(largestDifference(*direct, *changed), 0.1);
        EXPECT_LT(largestDifference(*expected, *changed), 2.5 / 255);
        EXPECT_LT(largestDifference(*expected, *draw(shown)), 2.5 / 255);
    }
}

}  // namespace
