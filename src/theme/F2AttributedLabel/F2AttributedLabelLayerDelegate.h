#pragma once

#include <memory>

#include "platform/ui/TiledLayer.h"

class F2AttributedLabel;

// Draws a tiled layer's tiles through the label, which it holds weakly (a strong reference for
// the length of each tile, which may be drawn on a background thread).
class F2AttributedLabelLayerDelegate : public platform::ui::TiledLayerDelegate {
public:
    explicit F2AttributedLabelLayerDelegate(std::weak_ptr<F2AttributedLabel> label) : m_attributedLabel(std::move(label)) {}
    void drawLayer(platform::ui::TiledLayer& layer, platform::ui::GraphicsContext& context) override;

private:
    std::weak_ptr<F2AttributedLabel> m_attributedLabel;
};
