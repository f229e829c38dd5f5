#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// A marker of a dot plot: a filled circle (shape 0) or a diamond through the midpoints of its
// edges (any other shape). A new colour shows at the next drawing.
class F2GridDotView : public platform::ui::View {
public:
    using Color = platform::ui::Color;
    static std::shared_ptr<F2GridDotView> create(const platform::ui::Rect& frame);
    explicit F2GridDotView(const platform::ui::Rect& frame);

    int shape() const { return _shape; }
    void setShape(int shape) { _shape = shape; }
    const Color& dotColor() const { return _dotColor; }
    void setDotColor(const Color& color) { _dotColor = color; }

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    int _shape = 0;
    Color _dotColor = Color::black();
};
