/*
 * Draws a tiled layer into a clipped bitmap and counts the delegate's draw calls, showing that
 * tiles are drawn when visible, kept between passes and drawn again once invalidated.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TiledLayer.h"

using namespace platform::ui;

namespace {

class CountingTiles : public TiledLayerDelegate {
public:
    void drawLayer(TiledLayer&, GraphicsContext& context) override {
        ++drawn;
        context.setFillColor(Color::hex(0x336699));
        context.fillRect(context.clipBoundingBox());
    }
    std::atomic<int> drawn{0};
};

}  // namespace

TEST(TiledLayerTest, TheRendererDrawsOnlyTheTilesItSeesAndKeepsThem) {
    auto layer = TiledLayer::create();
    auto tiles = std::make_shared<CountingTiles>();
    layer->setDelegate(tiles);
    layer->setTileSize({100, 100});
    layer->setContentsScale(2);  // 50-point tiles
    // At 50 points a tile, the bounds hold 3 columns and 8 rows, 24 tiles in all. The clip to 90
    // points reaches only rows 0 and 1.
    layer->setBounds({0, 0, 120, 400});

    auto context = GraphicsContext::createBitmap({120, 100}, 1);
    context->clipToRect({0, 0, 120, 90});
    layer->drawInContext(*context);
    EXPECT_EQ(tiles->drawn, 3 * 2);  // rows 0-1, columns 0-2 (the last cut to the bounds)
    layer->drawInContext(*context);
    EXPECT_EQ(tiles->drawn, 6);
    EXPECT_EQ(context->makeImage()->pixel(110, 80), Color::hex(0x336699));

    // The rectangle lies inside a single tile, column 0 and row 1, so 5 of 6 stay valid and the
    // next pass adds one draw.
    layer->setNeedsDisplayInRect({10, 60, 5, 5});
    EXPECT_EQ(layer->validTiles().size(), 5u);
    layer->drawInContext(*context);
    EXPECT_EQ(tiles->drawn, 7);

    // Without its delegate the layer shows the tiles it has and draws no more.
    layer->setDelegate({});
    layer->setNeedsDisplayAllTiles();
    layer->drawInContext(*context);
    EXPECT_EQ(tiles->drawn, 7);
    EXPECT_EQ(context->makeImage()->pixel(110, 80), Color::hex(0x336699));
}
