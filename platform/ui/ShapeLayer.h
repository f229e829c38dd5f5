#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Path.h"

namespace platform::ui {

// A layer that fills an outline (in its own coordinates) with a colour by a fill rule. Used as
// another layer's mask it lets that layer show only inside the filled outline (the mask's alpha
// is what counts). No path, or no fill colour, draws nothing.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> create();

    const std::optional<Path>& path() const { return path_; }
    void setPath(std::optional<Path> path);
    std::optional<Color> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<Color> color);
    FillRule fillRule() const { return fillRule_; }
    void setFillRule(FillRule rule);

    void drawInContext(GraphicsContext& context) override;
    bool drawsContent() const override { return path_.has_value() && fillColor_.has_value(); }

private:
    std::optional<Path> path_;
    std::optional<Color> fillColor_ = Color::black();
    FillRule fillRule_ = FillRule::Winding;
};

}  // namespace platform::ui
