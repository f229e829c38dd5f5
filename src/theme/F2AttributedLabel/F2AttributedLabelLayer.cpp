/*
 * Builds the tiled layer for a label and ties it to the delegate that draws its tiles. The factory
 * makes that delegate and hands it over twice: weakly to the platform layer, and strongly to the
 * member that keeps it alive. The align methods move the finished layer within its superlayer.
 */
#include "src/theme/F2AttributedLabel/F2AttributedLabelLayer.h"

#include "platform/ui/Screen.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelLayerDelegate.h"

namespace {
constexpr double kF2AttributedLabelTilePoints = 512;
}

std::shared_ptr<F2AttributedLabelLayer> F2AttributedLabelLayer::layerWithAttributedLabel(
    const std::shared_ptr<F2AttributedLabel>& label) {
    auto layer = std::make_shared<F2AttributedLabelLayer>();
    const double scale = platform::ui::Screen::main().scale();
    layer->setContentsScale(scale);
    // At scale 2 a tile is 1024 by 1024, which covers 512 points a side.
    layer->setTileSize({kF2AttributedLabelTilePoints * scale, kF2AttributedLabelTilePoints * scale});
    layer->setAnchorPoint({0, 0});
    layer->setFrame(label->layer()->bounds());
    auto delegate = std::make_shared<F2AttributedLabelLayerDelegate>(label);
    layer->setDelegate(delegate);
    layer->setLayerDelegate(std::move(delegate));
    return layer;
}

void F2AttributedLabelLayer::setDelegate(std::weak_ptr<platform::ui::TiledLayerDelegate> delegate) {
    // Locked before the move below empties the weak pointer. A null or expired delegate locks to
    // null and so also releases the kept one.
    const auto kept = delegate.lock();
    TiledLayer::setDelegate(std::move(delegate));
    if (kept != m_layerDelegate) m_layerDelegate.reset();
}

void F2AttributedLabelLayer::alignToSuperlayerTopWithHeight(double height) {
    const auto super = superlayer();
    // A layer without a superlayer goes to 0.
    const double top = super ? super->bounds().minY() : 0;
    const platform::ui::Rect f = frame();
    setFrame({f.x(), top, f.width(), height});
}

void F2AttributedLabelLayer::alignToSuperlayerTop() { alignToSuperlayerTopWithHeight(frame().height()); }
