/*
 * Passes each tile's drawing on to the label; once the label is gone, the call draws nothing.
 */
#include "src/theme/F2AttributedLabel/F2AttributedLabelLayerDelegate.h"

#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"

void F2AttributedLabelLayerDelegate::drawLayer(platform::ui::TiledLayer& layer, platform::ui::GraphicsContext& context) {
    if (const auto label = m_attributedLabel.lock()) label->drawContentLayer(layer, context);
}
