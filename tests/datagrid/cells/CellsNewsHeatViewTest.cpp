// The news-heat markers: level and key kept in step, which markers are lit, nothing for an
// unknown key, the natural size and no redraw for an unchanged value.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "src/datagrid/cells/F2QuoteLineNewsHeatView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

using platform::ui::Color;

// What each of the four marker places shows: 'L' lit, 'u' unlit, '.' nothing.
std::string markers(F2QuoteLineNewsHeatView& view) {
    auto image = platform::ui::ViewRenderer::snapshot(view, 1);
    const auto lit = UIColorF2Theme::hexString(UIColorF2Theme::F2amber());
    const auto unlit = UIColorF2Theme::hexString(UIColorF2Theme::F2amber2());
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        const Color pixel = image->pixel(i * 7 + 2, 4);
        const auto hex = UIColorF2Theme::hexString(pixel);
        seen += pixel.alpha < 0.5 ? '.' : hex == lit ? 'L' : hex == unlit ? 'u' : '?';
    }
    return seen;
}

TEST(CellsNewsHeatViewTest, KeysLightTheFirstMarkersAndUnknownKeysShowNothing) {
    struct Case {
        std::optional<std::string> key;
        std::uint32_t level;
        std::string shown;
    };
    const Case cases[] = {
        {"0", 0, "uuuu"}, {"1", 1, "Luuu"}, {"2", 2, "LLuu"}, {"3", 3, "LLLu"}, {"4", 4, "LLLL"},
        // There are four markers and five keys; a fifth level does not exist.
        {"5", F2QuoteLineNewsHeatView::kNoLevel, "...."},
        {"", F2QuoteLineNewsHeatView::kNoLevel, "...."},
        {"hot", F2QuoteLineNewsHeatView::kNoLevel, "...."},
        {std::nullopt, F2QuoteLineNewsHeatView::kNoLevel, "...."},
    };
    for (const auto& c : cases) {
        auto view = F2QuoteLineNewsHeatView::create({0, 0, 26, 9});
        view->setLevelKey("2");
        view->setLevelKey(c.key);
        EXPECT_EQ(view->level(), c.level) << c.key.value_or("(none)");
        EXPECT_EQ(markers(*view), c.shown) << c.key.value_or("(none)");
    }
}

TEST(CellsNewsHeatViewTest, LevelsSetTheKeyAndANewViewShowsFourUnlitMarkers) {
    auto view = F2QuoteLineNewsHeatView::create({0, 0, 26, 9});
    EXPECT_EQ(view->level(), 0u);
    EXPECT_EQ(view->levelKey(), std::nullopt);
    EXPECT_EQ(markers(*view), "uuuu");
    EXPECT_FALSE(view->isOpaque());

    view->setLevel(3);
    EXPECT_EQ(view->levelKey(), "3");
    EXPECT_EQ(markers(*view), "LLLu");
    view->setLevel(F2QuoteLineNewsHeatView::kNoLevel);
    EXPECT_EQ(view->levelKey(), std::nullopt);
    EXPECT_EQ(markers(*view), "....");
    view->setLevel(7);
    EXPECT_EQ(view->levelKey(), std::nullopt);
    EXPECT_EQ(markers(*view), "....") << "no key exists above 4";
}

TEST(CellsNewsHeatViewTest, NaturalSizeAndRedrawOnlyOnChange) {
    auto view = F2QuoteLineNewsHeatView::create();
    EXPECT_EQ(view->sizeThatFits({100, 100}), (platform::ui::Size{26, 5}));
    view->setMarkerSize({6, 4});
    view->setMarkerGap(3);
    EXPECT_EQ(view->sizeThatFits({}), (platform::ui::Size{33, 4}));

    auto drawn = F2QuoteLineNewsHeatView::create({0, 0, 26, 9});
    drawn->setLevelKey("3");
    platform::ui::ViewRenderer::snapshot(*drawn, 1);
    drawn->layer()->displayIfNeeded();
    drawn->setLevelKey("3");
    drawn->setLevel(3);
    drawn->setMarkerGap(2);
    drawn->setMarkerSize({5, 5});
    drawn->setMarkerColor(UIColorF2Theme::F2amber2());
    drawn->setHighlightedMarkerColor(UIColorF2Theme::F2amber());
    EXPECT_FALSE(drawn->needsDisplay()) << "equal values redraw nothing";
    drawn->setMarkerColor(UIColorF2Theme::F2red());
    EXPECT_TRUE(drawn->needsDisplay());
}

}  // namespace
