/*
 * Keeps colours, stop locations and unit end points; each setter asks for a redraw, which rebuilds
 * the stops and fits the points to the current bounds.
 */
#include "platform/ui/GradientLayer.h"

#include "platform/ui/GraphicsContext.h"

namespace platform::ui {

std::shared_ptr<GradientLayer> GradientLayer::create() { return std::make_shared<GradientLayer>(); }

void GradientLayer::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    setNeedsDisplay();
}

void GradientLayer::setLocations(std::vector<double> locations) {
    locations_ = std::move(locations);
    setNeedsDisplay();
}

void GradientLayer::setStartPoint(Point point) {
    startPoint_ = point;
    setNeedsDisplay();
}

void GradientLayer::setEndPoint(Point point) {
    endPoint_ = point;
    setNeedsDisplay();
}

void GradientLayer::drawInContext(GraphicsContext& context) {
    if (colors_.empty()) return;
    Gradient gradient;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        // A colour past the end of the locations gets its even share by index: three colours with
        // locations {0.2} land at 0.2, 0.5 and 1. A lone colour takes 0, avoiding 0 / 0.
        double location = i < locations_.size() ? locations_[i]
                          : colors_.size() == 1   ? 0.0
                                                  : static_cast<double>(i) / static_cast<double>(colors_.size() - 1);
        gradient.stops.push_back({location, colors_[i]});
    }
    Rect b = bounds();
    Point start{b.x() + startPoint_.x * b.width(), b.y() + startPoint_.y * b.height()};
    Point end{b.x() + endPoint_.x * b.width(), b.y() + endPoint_.y * b.height()};
    // Extending carries the outer colours past both points, so corners beyond a short or slanted
    // line are painted too.
    context.drawLinearGradient(gradient, start, end, true);
}

}  // namespace platform::ui
