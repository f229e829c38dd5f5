#pragma once

#include <atomic>
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

// A filled marker: an ellipse in its bounds for shape 0, a diamond through the middles of its
// edges for any other shape.
class G2GridDotView : public platform::ui::View {
public:
    static std::shared_ptr<G2GridDotView> create(const platform::ui::Rect& frame);
    explicit G2GridDotView(const platform::ui::Rect& frame);

    int shape() const { return shape_.load(); }
    void setShape(int shape);
    platform::ui::Color dotColor() const { return dotColor_; }
    void setDotColor(platform::ui::Color color);

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    std::atomic<int> shape_{0};
    platform::ui::Color dotColor_ = platform::ui::Color::black();
};
