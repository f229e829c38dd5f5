/*
 * Paints one path with one colour: each setter stores its value and requests a redraw, and
 * drawInContext fills the result.
 */
#include "platform/ui/ShapeLayer.h"

#include "platform/ui/GraphicsContext.h"

namespace platform::ui {

std::shared_ptr<ShapeLayer> ShapeLayer::create() { return std::make_shared<ShapeLayer>(); }

void ShapeLayer::setPath(std::optional<Path> path) {
    path_ = std::move(path);
    setNeedsDisplay();
}

void ShapeLayer::setFillColor(std::optional<Color> color) {
    fillColor_ = color;
    setNeedsDisplay();
}

void ShapeLayer::setFillRule(FillRule rule) {
    fillRule_ = rule;
    setNeedsDisplay();
}

void ShapeLayer::drawInContext(GraphicsContext& context) {
    if (!path_ || !fillColor_ || path_->isEmpty()) return;
    // Saving and restoring keeps this fill colour from carrying over to later drawing in the same
    // context.
    context.save();
    context.setFillColor(*fillColor_);
    context.fill(*path_, fillRule_);
    context.restore();
}

}  // namespace platform::ui
