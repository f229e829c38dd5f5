/*
 * Checks the tiled form of the label: which layers it keeps, when it lays text out again and which
 * tiles a change makes stale. TiledRig makes the label as tall as its numbered lines, so that long
 * texts spread over several tiles of 512 points. A snapshot draws the stale tiles and gives the
 * colours to compare, so the order of setting a range, reading validTiles and taking a snapshot
 * matters. The last test changes ranges and colours while tiles draw on other threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelFrame.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelLayer.h"
#include "src/theme/F2AttributedLabel/F2CaretView.h"
#include "tests/theme/AttributedLabelRig.h"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Rect;

namespace {

// Keeps the order of the sublayers, lowest first, and skips layers of other kinds such as those of
// the carets.
std::vector<std::shared_ptr<F2AttributedLabelLayer>> tiledSublayers(const F2AttributedLabel& label) {
    std::vector<std::shared_ptr<F2AttributedLabelLayer>> layers;
    for (const auto& sublayer : label.layer()->sublayers())
        if (auto tiled = std::dynamic_pointer_cast<F2AttributedLabelLayer>(sublayer)) layers.push_back(tiled);
    return layers;
}

// A tiled label as tall as a long text, at the top of a phone screen.
struct TiledRig : AttributedLabelRig {
    explicit TiledRig(int lines) : AttributedLabelRig(F2AttributedLabel::create({0, 0, 320, 100}, true)) {
        label->setAttributedString(AttributedString(numberedLines(lines)));
        // The text is set before this, since the height comes from its layout.
        label->setFrame({0, 0, 320, label->textSize().height});
    }
    // The colour drawn at a point of the label (view coordinates).
    Color colourAt(platform::ui::Point p) {
        // At scale 1 a point of the label is one pixel of the image, so the coordinates need no
        // factor.
        auto image = platform::ui::ViewRenderer::snapshot(*label, 1);
        return image->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A point inside a character's selection box above its glyph ("n" is short).
    platform::ui::Point aboveGlyph(int32_t index) const {
        // The layout's rectangle is moved by the text shift and changed to view coordinates, where
        // minY is the top; 1.5 points below it lies background and no ink.
        const Rect r = label->viewRectFromLabel(label->labelContext()->frameForIndex(index).offsetBy(0, -label->textShift()));
        return {r.midX(), r.minY() + 1.5};
    }
};

}  // namespace

TEST(AttributedLabelTiledTest, ANewTextKeepsOneOlderLayerUnderItAndAnEmptyTextNone) {
    TiledRig rig(3);
    auto first = rig.label->tiledLayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), (Rect{0, 0, 320, rig.label->textSize().height}));
    EXPECT_EQ(first->tileSize().width, 1024);  // 512 points at the phone's scale of 2
    EXPECT_EQ(first->fadeDuration(), 0);

    // Two rounds are needed to see a layer dropped: the first text's layer becomes the older one
    // in round one, and is removed in round two when the second text's layer takes that place.
    for (const char* text : {"A second text", "A third text"}) {
        auto current = rig.label->tiledLayer();
        rig.label->setAttributedString(AttributedString(text));
        auto layers = tiledSublayers(*rig.label);
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0], current);  // the former one, under the new one, drawing no more
        EXPECT_EQ(layers[1], rig.label->tiledLayer());
        EXPECT_EQ(rig.label->oldTiledLayer(), current);
        // The replaced layer stays in the tree but has lost its delegate, so it cannot ask for
        // content of the new text.
        EXPECT_EQ(current->delegate(), nullptr);
        EXPECT_NE(rig.label->tiledLayer()->delegate(), nullptr);
    }
    EXPECT_EQ(first->superlayer(), nullptr);
    // The carets stay above the text.
    rig.label->setSelectedCFRange({0, 1});
    rig.label->showSelectionCarets();
    // Sublayers are drawn in order, so the last one is on top.
    EXPECT_EQ(rig.label->layer()->sublayers().back(), rig.label->rightCaretView()->layer());

    // With no text there is nothing to draw, and both the current and the older layer go.
    rig.label->setAttributedString(AttributedString(""));
    EXPECT_TRUE(tiledSublayers(*rig.label).empty());
    EXPECT_EQ(rig.label->tiledLayer(), nullptr);
    EXPECT_EQ(rig.label->oldTiledLayer(), nullptr);
}

TEST(AttributedLabelTiledTest, OnlyAWidthChangeLaysTheTextOutAgain) {
    for (bool tiled : {false, true}) {
        SCOPED_TRACE(tiled);
        AttributedLabelRig rig(F2AttributedLabel::create({0, 40, 320, 100}, tiled));
        rig.label->setAttributedString(sampleLinkText());
        EXPECT_EQ(rig.delegate->textChanges, 1);
        // Kept to compare identity later: the same context means the text was not laid out again.
        const auto layout = rig.label->labelContext();
        rig.label->setSelectedCFRange({9, 9});
        rig.label->showSelectionCarets();
        // Only the height changes, from 100 to 300. The layout stays, while the carets have to be
        // placed anew because the text has moved in the view.
        rig.label->setFrame({0, 40, 320, 300});
        EXPECT_EQ(rig.label->labelContext(), layout);
        // The carets move with the text.
        EXPECT_NEAR(rig.label->leftCaretView()->frame().midY(), rig.viewPointOfIndex(9).y, 0.5);
        if (tiled) {
            EXPECT_EQ(rig.label->tiledLayer()->frame().y(), 0);
        }
        rig.label->setFrame({0, 40, 200, 300});
        EXPECT_NE(rig.label->labelContext(), layout);
        EXPECT_EQ(rig.label->labelContext()->size().width, 200);
        EXPECT_EQ(rig.label->labelContext()->attributedString().text, sampleLinkText().text);
        // Laying out for a new width tells the delegate just as setting the text did; the change
        // of height above did not.
        EXPECT_EQ(rig.delegate->textChanges, 2);
    }
}

TEST(AttributedLabelTiledTest, ASelectionRedrawsOnlyTheTileItTouches) {
    TiledRig rig(80);
    auto layer = rig.label->tiledLayer();
    const double height = rig.label->textSize().height;
    const auto tiles = static_cast<std::size_t>(std::ceil(height / 512));
    // Three tiles or more, so that some can stay valid while others are redrawn.
    ASSERT_GE(tiles, 3u);
    // Taken for its side effect: the snapshot draws every tile, which gives a known start for the
    // counts below.
    rig.colourAt({0, 0});
    EXPECT_EQ(layer->validTiles().size(), tiles);
    const auto drawn = layer->tilesDrawn();

    // The tiles under the frame holding "Line 40", and no other, are drawn again.
    const auto context = rig.label->labelContext();
    const auto at = static_cast<int32_t>(context->attributedString().text.find("Line 40"));
    const Rect b = context->frameContainsIndex(at)->bounds();
    // The layout's y grows upward and the rows count down from the top, so maxY gives the first
    // row. With a height of 1500 and a frame from 300 to 900, the top is 600 points down, in row
    // 1, and the bottom 1200 down, in row 2.
    const int firstRow = static_cast<int>((height - b.maxY()) / 512);
    // Rounding up and taking 1 leaves out a row that the frame merely touches: a bottom at exactly
    // 1024 gives row 1, not 2.
    const int lastRow = static_cast<int>(std::ceil((height - b.minY()) / 512)) - 1;
    rig.label->setSelectedCFRange({at, 4});
    auto valid = layer->validTiles();
    // The pairs are column and row; a label 320 points wide fits in column 0 alone.
    for (int row = firstRow; row <= lastRow; ++row) EXPECT_EQ(std::count(valid.begin(), valid.end(), std::pair{0, row}), 0);
    EXPECT_EQ(valid.size(), tiles - static_cast<std::size_t>(lastRow - firstRow + 1));

    const Color selected = rig.colourAt(rig.aboveGlyph(at + 2));
    // The snapshot just taken drew the stale tiles and no others, so the counter grows by exactly
    // their number.
    EXPECT_EQ(layer->tilesDrawn(), drawn + static_cast<std::uint64_t>(lastRow - firstRow + 1));
    EXPECT_NEAR(selected.blue, 1, 0.01);
    EXPECT_NEAR(selected.red, 0, 0.01);
}

TEST(AttributedLabelTiledTest, TilesDrawnInTheBackgroundShowTheSelectionLastSet) {
    TiledRig rig(120);
    auto layer = rig.label->tiledLayer();
    const std::string text = rig.label->labelContext()->attributedString().text;
    const auto at = static_cast<int32_t>(text.find("Line 7 "));
    // The main thread changes what tiles read while they draw on other threads.
    for (int round = 0; round < 3; ++round) {
        layer->setNeedsDisplayAllTiles();
        layer->drawTilesInBackground(layer->bounds());
        // The remainders vary start, length and colour out of step: i = 7 selects {at + 2, 2},
        // highlights 3 characters and sets blue.
        for (int i = 0; i < 40; ++i) {
            rig.label->setSelectedCFRange({at + i % 5, 1 + i % 3});
            rig.label->setHighlightedRange({at, i % 4});
            rig.label->setTextSelectionColor(i % 2 ? Color::hex(0x0000FF) : Color::hex(0x00FF00));
        }
        // Each round waits for its background tiles, so the next round and the final snapshot
        // start with none pending.
        ASSERT_TRUE(rig.harness().runUntil([&] { return !layer->hasPendingTiles(); }));
    }
    // Clears the highlight, which would otherwise cover the characters whose colour is read next.
    rig.label->setHighlightedRange({-1, 0});
    rig.label->setSelectedCFRange({at, 4});
    const Color selected = rig.colourAt(rig.aboveGlyph(at + 2));
    // The last pass has i = 39, which is odd, so blue is the colour left in force; the even passes
    // set green.
    EXPECT_NEAR(selected.blue, 1, 0.01);
    EXPECT_NEAR(selected.green, 0, 0.01);
}
