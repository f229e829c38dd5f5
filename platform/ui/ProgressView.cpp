/*
 * Draws a flat bar two points high: the track goes over the whole bounds first, then the filled
 * part on top from the left, each from its image if one is set and from a colour otherwise.
 * Setters only store a value and ask for a redraw; draw() works everything out again from the
 * stored state.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace platform::ui {

std::shared_ptr<ProgressView> ProgressView::create(ProgressViewStyle style) { return std::make_shared<ProgressView>(style); }

ProgressView::ProgressView(ProgressViewStyle style) : View(Rect{0, 0, 150, 2}), style_(style) { setOpaque(false); }
ProgressView::~ProgressView() = default;

void ProgressView::setProgressViewStyle(ProgressViewStyle style) {
    style_ = style;
    setNeedsDisplay();
}

void ProgressView::setProgress(double progress, bool) {
    // NaN is turned into 0 before clamping, as std::clamp would hand it back and the fill width
    // would become NaN too.
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

Size ProgressView::sizeThatFits(Size size) const { return {size.width > 0 ? size.width : bounds().width(), 2}; }

void ProgressView::draw(GraphicsContext& context, const Rect&) {
    Rect b = bounds();
    if (trackImage_) {
        context.drawImage(*trackImage_, b);
    } else {
        context.setFillColor(trackTintColor_.value_or(Color::hex(0xB7B7B7)));
        context.fillRect(b);
    }
    Rect filled{b.x(), b.y(), b.width() * progress_, b.height()};
    if (progressImage_) {
        context.drawImage(*progressImage_, filled);
    } else {
        context.setFillColor(progressTintColor_.value_or(tintColor()));
        context.fillRect(filled);
    }
}

std::string ProgressView::accessibilityValue() const {
    // Rounds to the nearest whole percent: 0.426 gives 43%.
    return std::to_string(static_cast<int>(std::lround(progress_ * 100))) + "%";
}

}  // namespace platform::ui
