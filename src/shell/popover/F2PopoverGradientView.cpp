/*
 * Paints a vertical grey gradient over the view's bounds, placing the lighter stop by the height
 * of the drawn rect.
 */
#include "src/shell/popover/F2PopoverGradientView.h"

#include "platform/ui/GraphicsContext.h"

std::shared_ptr<F2PopoverGradientView> F2PopoverGradientView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2PopoverGradientView>(frame);
}

// A height of 130 gives 65 / 130 = 0.5; exactly 80 still counts as short and gives 0.
double F2PopoverGradientView::lightStopLocation(double height) { return height > kShortHeight ? kLightBand / height : 0; }

void F2PopoverGradientView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    const auto b = bounds();
    platform::ui::Gradient gradient;
    gradient.stops = {{lightStopLocation(rect.height()), platform::ui::Color::white(kLightGrey)}, {1, platform::ui::Color::white(kDarkGrey)}};
    context.drawLinearGradient(gradient, {b.midX(), b.minY()}, {b.midX(), b.maxY()}, false);
}
