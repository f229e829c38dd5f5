#pragma once

#include <memory>

#include "platform/ui/TiledLayer.h"

class F2AttributedLabel;
class F2AttributedLabelLayerDelegate;

// The tiled layer a long attributed label draws through: 512-point tiles at the screen's scale,
// shown at once. It keeps its delegate alive, which the platform layer does not.
class F2AttributedLabelLayer : public platform::ui::TiledLayer {
public:
    // A layer over the label's bounds whose tiles the label draws.
    static std::shared_ptr<F2AttributedLabelLayer> layerWithAttributedLabel(const std::shared_ptr<F2AttributedLabel>& label);

    double fadeDuration() const override { return 0; }
    // Sets the drawing delegate; the kept delegate is let go when it is not the new one.
    void setDelegate(std::weak_ptr<platform::ui::TiledLayerDelegate> delegate) override;
    // Puts the layer's top edge at its superlayer's top, `height` high.
    void alignToSuperlayerTopWithHeight(double height);
    void alignToSuperlayerTop();

    const std::shared_ptr<F2AttributedLabelLayerDelegate>& layerDelegate() const { return m_layerDelegate; }
    void setLayerDelegate(std::shared_ptr<F2AttributedLabelLayerDelegate> delegate) { m_layerDelegate = std::move(delegate); }

private:
    std::shared_ptr<F2AttributedLabelLayerDelegate> m_layerDelegate;
};
