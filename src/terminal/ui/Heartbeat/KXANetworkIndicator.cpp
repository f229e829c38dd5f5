/*
 * Paints a connection quality as four nested arcs: setBarCount stores the value and asks for a
 * redraw, and draw works the colours out anew from it, in a clear view that takes no touches.
 */
#include "src/terminal/ui/Heartbeat/KXANetworkIndicator.h"

#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"

namespace ui = platform::ui;

std::shared_ptr<KXANetworkIndicator> KXANetworkIndicator::create(const ui::Rect& frame) { return std::make_shared<KXANetworkIndicator>(frame); }

KXANetworkIndicator::KXANetworkIndicator(const ui::Rect& frame) : View(frame) {
    setOpaque(false);
    setBackgroundColor(ui::Color::clear());
    setUserInteractionEnabled(false);
    setAccessibilityIdentifier("terminal.networkIndicator");
}

void KXANetworkIndicator::setBarCount(int count) {
    m_barCount = count;
    setAccessibilityValue(std::to_string(count));
    setNeedsDisplay();
}

void KXANetworkIndicator::draw(ui::GraphicsContext& context, const ui::Rect&) {
    const double w = bounds().width();
    const double cx = w / 2, cy = 20;
    context.setLineWidth(2.5);
    ui::Color colour(0.55, 0.55, 0.55, 1);
    const double insets[] = {2, 7, 12, 17};
    for (int i = 0; i < 4; ++i) {
        const int rank = 4 - i;
        // The arcs run from the outermost (rank 4, radius 18) inwards to radius 3, and a colour
        // once set stays for the arcs inside it. With 3 the outer arc is grey and those of radius
        // 13, 8 and 3 are yellow; 5 matches no rank, so all four stay grey.
        if (m_barCount == rank || m_barCount == 0)
            colour = m_barCount <= 2 ? ui::Color(0.9, 0.15, 0.15, 1) : m_barCount == 3 ? ui::Color(1.0, 0.85, 0.0, 1) : ui::Color(0.2, 0.85, 0.3, 1);
        const double radius = 20 - insets[i];
        if (radius <= 0) continue;
        context.setStrokeColor(colour);
        // The 70-degree fan above the point (w / 2, 20).
        constexpr double kHalfFan = 35 * 3.14159265358979 / 180;
        constexpr int kSteps = 10;
        for (int step = 0; step <= kSteps; ++step) {
            // y grows downwards, so -90 degrees points up; ten steps of 7 degrees lead from -125
            // to -55.
            const double angle = -3.14159265358979 / 2 - kHalfFan + step * (2 * kHalfFan / kSteps);
            const ui::Point p{cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
            step == 0 ? context.moveTo(p) : context.lineTo(p);
        }
        context.strokePath();
    }
}
