#include "src/terminal/ui/Heartbeat/KXAConnectionWarning.h"

#include <cmath>
#include <iterator>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui = platform::ui;

std::shared_ptr<KXAConnectionWarning> KXAConnectionWarning::create(const ui::Rect& frame) {
    auto warning = std::make_shared<KXAConnectionWarning>(frame);
    std::weak_ptr<KXAConnectionWarning> weak = warning;
    warning->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->tapAt(recognizer.locationIn(self.get()));
    }));
    warning->schedule();
    return warning;
}

KXAConnectionWarning::KXAConnectionWarning(const ui::Rect& frame) : View(frame) {
    setOpaque(false);
    setBackgroundColor(ui::Color::clear());
    setAccessibilityIdentifier("terminal.connectionWarning");
}

KXAConnectionWarning::~KXAConnectionWarning() {
    if (m_closeTimer) m_closeTimer->invalidate();
}

void KXAConnectionWarning::schedule() {
    if (m_closeTimer) m_closeTimer->invalidate();
    std::weak_ptr<KXAConnectionWarning> weak = sharedAs<KXAConnectionWarning>();
    m_closeTimer = platform::RunLoop::main().scheduleTimer(kCloseAfter, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->close();
    });
}

void KXAConnectionWarning::resetTimer() { schedule(); }

void KXAConnectionWarning::close() {
    if (auto delegate = m_delegate.lock()) delegate->connectionWarningClose(1.5);
}

void KXAConnectionWarning::tapAt(ui::Point point) {
    const auto box = checkboxRect();
    if (point.x < box.minX() || point.x > box.maxX() || point.y < box.minY() || point.y > box.maxY()) return;
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    delegate->connectionWarningIgnore();
    delegate->connectionWarningClose(0.2);
}

void KXAConnectionWarning::draw(ui::GraphicsContext& context, const ui::Rect&) {
    const auto r = bounds();
    const double bottom = r.maxY() - 20;
    // The bubble, its pointer at the bottom right.
    context.setFillColor(m_mainColor);
    context.addRoundedRect({r.minX() + 1, r.minY() + 1, r.width() - 2, bottom - r.minY() - 1}, 12);
    context.fillPath();
    context.moveTo({r.maxX() - 12, bottom - 1});
    context.lineTo({r.maxX() - 22, r.maxY()});
    context.lineTo({r.maxX() - 32, bottom - 1});
    context.closePath();
    context.fillPath();
    context.setStrokeColor(m_mainBorderColor);
    context.setLineWidth(2);
    context.addRoundedRect({r.minX() + 1, r.minY() + 1, r.width() - 2, bottom - r.minY() - 1}, 12);
    context.strokePath();
    // The title band.
    context.setFillColor(m_mainBorderColor);
    context.addRoundedRect({r.minX() + 3, r.minY() + 3, r.width() - 6, 31}, 12);
    context.fillPath();
    const ui::Color white(1, 1, 1, 1);
    context.drawText("SLOW CONNECTION", {r.width() / 2 - 90, 7}, ui::Font::named("Helvetica-Bold", 18), white);
    context.drawText("You may experience delays", {90, 44}, ui::Font::named("Helvetica", 16), white);
    context.drawText("in accessing information.", {92, 64}, ui::Font::named("Helvetica", 16), white);
    context.drawText("Do Not Show Again", {120, 100}, ui::Font::named("Helvetica", 18), white);
    // The box with its check mark.
    const auto box = checkboxRect();
    context.setFillColor(ui::Color(0.7, 0.7, 0.7, 1));
    context.addRoundedRect({box.x() + 1, box.y() + 1, box.width() - 3, box.height() - 3}, 4);
    context.fillPath();
    const ui::Point mark[] = {{3, 12}, {8.66, 17.66}, {18.56, 7.76}, {16.44, 5.64}, {8.66, 13.41}, {5.12, 9.88}};
    context.moveTo({box.x() + mark[0].x, box.y() + mark[0].y});
    for (std::size_t i = 1; i < std::size(mark); ++i) context.lineTo({box.x() + mark[i].x, box.y() + mark[i].y});
    context.closePath();
    context.setFillColor(white);
    context.fillPath();
    // The signal symbol: two of three arcs lit (yellow).
    const double cx = 7 + 40, cy = 60 + 40;
    context.setLineWidth(7.5);
    const double radii[] = {32, 19, 6};
    for (int i = 0; i < 3; ++i) {
        context.setStrokeColor(i == 0 ? ui::Color(0.8, 0.8, 0.8, 1) : ui::Color(1.0, 0.85, 0.0, 1));
        const double radius = radii[i];
        context.moveTo({cx - radius * 0.7071, cy - radius * 0.7071});
        for (int step = 1; step <= 12; ++step) {
            const double angle = -3.14159265 * 0.75 + step * (3.14159265 * 0.5 / 12);
            context.lineTo({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
        }
        context.strokePath();
    }
}
