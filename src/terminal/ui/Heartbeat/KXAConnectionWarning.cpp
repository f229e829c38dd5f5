/*
 * Lets a warning bubble ask, through a weakly held delegate, to be faded out, either when its
 * one-shot timer runs out or when its box is ticked. The view never removes itself: both paths end
 * in a delegate call that carries the fade time, and without a delegate they do nothing. The touch
 * handlers share one pressed flag, and each change of it requests a redraw, so the box always
 * shows the current state. Drawing goes from back to front with coordinates partly taken from the
 * bounds and partly fixed, so the layout suits a frame of about 315 by 150.
 */
#include "src/terminal/ui/Heartbeat/KXAConnectionWarning.h"

#include <cmath>
#include <iterator>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace ui = platform::ui;

// The timer is started here and not in the constructor, because schedule() needs a shared pointer
// to this object, and none exists until make_shared has returned.
std::shared_ptr<KXAConnectionWarning> KXAConnectionWarning::create(const ui::Rect& frame) {
    auto warning = std::make_shared<KXAConnectionWarning>(frame);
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
    // The old timer has to go first; otherwise both would fire and the close would come at the
    // earlier time.
    if (m_closeTimer) m_closeTimer->invalidate();
    // The timer's block holds a weak pointer, so a pending timer does not keep a removed warning
    // alive.
    std::weak_ptr<KXAConnectionWarning> weak = sharedAs<KXAConnectionWarning>();
    m_closeTimer = platform::RunLoop::main().scheduleTimer(kCloseAfter, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->close();
    });
}

void KXAConnectionWarning::resetTimer() { schedule(); }

// Timer path: a slow fade of 1.5 s, against 0.2 s after a tick in the box.
void KXAConnectionWarning::close() {
    if (auto delegate = m_delegate.lock()) delegate->connectionWarningClose(1.5);
}

void KXAConnectionWarning::setMainColor(const ui::Color& color) {
    m_mainColor = color;
    setNeedsDisplay();
}

void KXAConnectionWarning::setMainBorderColor(const ui::Color& color) {
    m_mainBorderColor = color;
    setNeedsDisplay();
}

// Looks at the first touch only. The edges count as inside, so with the box at {90, 100, 22, 22}
// both x = 90 and x = 112 hit. An empty set is a miss, which also protects the front() call.
bool KXAConnectionWarning::inCheckbox(const ui::TouchSet& touches) const {
    if (touches.empty()) return false;
    const auto at = touches.front()->locationIn(this);
    const auto box = checkboxRect();
    return at.x >= box.minX() && at.x <= box.maxX() && at.y >= box.minY() && at.y <= box.maxY();
}

void KXAConnectionWarning::touchesBegan(const ui::TouchSet& touches, const ui::Event*) {
    if (!inCheckbox(touches)) return;
    m_checkboxPressed = true;
    setNeedsDisplay();
}

void KXAConnectionWarning::touchesMoved(const ui::TouchSet& touches, const ui::Event*) {
    // Leaving the box drops the press for good: sliding back in does not set the flag again, since
    // only touchesBegan does.
    if (!m_checkboxPressed || inCheckbox(touches)) return;
    m_checkboxPressed = false;
    setNeedsDisplay();
}

void KXAConnectionWarning::touchesEnded(const ui::TouchSet& touches, const ui::Event*) {
    if (!m_checkboxPressed) return;
    // The flag is cleared before the other checks, so the box is drawn released even when the
    // touch ended outside or no delegate is left.
    m_checkboxPressed = false;
    setNeedsDisplay();
    if (!inCheckbox(touches)) return;
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    // Ignoring is reported before closing, so the delegate already knows that no further warning
    // is wanted when the fade begins.
    delegate->connectionWarningIgnore();
    delegate->connectionWarningClose(0.2);
}

void KXAConnectionWarning::touchesCancelled(const ui::TouchSet&, const ui::Event*) {
    if (!m_checkboxPressed) return;
    m_checkboxPressed = false;
    setNeedsDisplay();
}

void KXAConnectionWarning::draw(ui::GraphicsContext& context, const ui::Rect&) {
    const auto r = bounds();
    drawBackground(r, context, 12, 2);
    // The title band covers the top of the bubble, so it must follow the background. Both get the
    // same radius and line width to keep their corners parallel.
    drawTitle(r, context, 12, 2);
    drawCheckbox(checkboxRect(), context);
    drawLabels(r, context);
    // The bar count is fixed at 2, which gives the yellow state of the indicator.
    drawIndicator({7, 60, 80, 80}, context, 2);
}

namespace {

// The bubble's outline: a rounded rectangle from the middle of its left edge clockwise, the
// pointer on its bottom edge between the bottom corners.
void addBubble(ui::GraphicsContext& context, double minX, double minY, double maxX, double bottom, double radius,
               const ui::Point (&pointer)[3]) {
    // Starting halfway up the left edge lets closePath finish with a straight piece of that edge.
    // The arcs run clockwise on a y-down surface, and the pointer's points must come from right to
    // left to continue in that direction.
    context.moveTo({minX, (minY + bottom) / 2});
    context.arc({minX + radius, minY + radius}, radius, M_PI, 1.5 * M_PI);
    context.arc({maxX - radius, minY + radius}, radius, 1.5 * M_PI, 2 * M_PI);
    context.arc({maxX - radius, bottom - radius}, radius, 0, 0.5 * M_PI);
    for (const auto& point : pointer) context.lineTo(point);
    context.arc({minX + radius, bottom - radius}, radius, 0.5 * M_PI, M_PI);
    context.closePath();
}

}  // namespace

void KXAConnectionWarning::drawBackground(const ui::Rect& r, ui::GraphicsContext& context, double radius, double l) const {
    // The lowest 20 units belong to the pointer. For a 315 by 150 frame and l = 2 the outer body
    // ends at y = 130 with the pointer at (303, 130), (293, 150), (283, 130); the inner one ends
    // at 128 with (301, 128), (293, 146), (285, 128). Both tips share x = 293. The first pointer
    // point meets the end of the corner arc because the radius is 12.
    const double bottom = r.maxY() - 20;
    const ui::Point outerPointer[] = {{r.maxX() - 12, bottom}, {r.maxX() - 22, r.maxY()}, {r.maxX() - 32, bottom}};
    const double innerBottom = r.maxY() - l - 20;
    const ui::Point innerPointer[] = {{r.maxX() - l - 12, innerBottom}, {r.maxX() - l - 20, innerBottom + 18}, {r.maxX() - l - 28, innerBottom}};
    context.save();
    context.beginPath();
    addBubble(context, r.minX() + l, r.minY() + l, r.maxX() - l, innerBottom, radius, innerPointer);
    context.setFillColor(m_mainColor);
    context.fillPath();
    // The ring between the two outlines.
    context.beginPath();
    // Both outlines go into one path: under the even-odd rule the inside of the inner one is
    // crossed twice and drops out. The border therefore does not tint the translucent fill.
    addBubble(context, r.minX(), r.minY(), r.maxX(), bottom, radius, outerPointer);
    addBubble(context, r.minX() + l, r.minY() + l, r.maxX() - l, innerBottom, radius, innerPointer);
    context.clip(ui::FillRule::EvenOdd);
    context.setFillColor(m_mainBorderColor);
    context.fillRect(r);
    context.restore();
}

void KXAConnectionWarning::drawTitle(const ui::Rect& r, ui::GraphicsContext& context, double radius, double l) const {
    const double x0 = r.minX() + l + 1, x1 = r.maxX() - l - 1, y0 = r.minY() + l + 1;
    // This is a fixed y, 34 for a radius of 12, and not an offset from the top of the rectangle.
    // It matches bounds that start at 0.
    const double bandBottom = 2 * radius + 10;
    context.save();
    context.beginPath();
    context.moveTo({x0, bandBottom});
    context.lineTo({x0, y0 + radius});
    context.arc({x0 + radius, y0 + radius}, radius, M_PI, 1.5 * M_PI);
    context.arc({x1 - radius, y0 + radius}, radius, 1.5 * M_PI, 2 * M_PI);
    context.lineTo({x1, bandBottom});
    context.closePath();
    context.setFillColor(m_mainBorderColor);
    context.fillPath();
    context.restore();
    // The texts stand on their baselines; the drawing takes their tops.
    const auto font = ui::Font::named("Helvetica-Bold", 18);
    // Subtracting the ascender puts the baseline at y = 25, inside the band that ends at 34,
    // whatever the font's height.
    context.drawText("SLOW CONNECTION", {r.width() / 2 - 90, 25 - font.ascender()}, font, ui::Color(1, 1, 1, 1));
}

void KXAConnectionWarning::drawCheckbox(const ui::Rect& box, ui::GraphicsContext& context) const {
    context.save();
    context.beginPath();
    context.addRoundedRect({box.x() + 1, box.y() + 1, box.width() - 3, box.height() - 3}, 4);
    // The rounded clip shapes the gradient. It is undone by the restore before the tick mark is
    // drawn, so the mark's outline is not cut.
    context.clip();
    const double shades[2][3] = {{0.4, 0.5, 0.9}, {0.2, 0.3, 0.7}};
    const auto& shade = shades[m_checkboxPressed ? 1 : 0];
    ui::Gradient gradient{{{0, ui::Color::white(shade[0])}, {0.5, ui::Color::white(shade[1])}, {1, ui::Color::white(shade[2])}}};
    context.drawLinearGradient(gradient, {0, box.minY()}, {0, box.maxY()});
    context.restore();
    // The corners of the tick are offsets from the box's origin, so the mark moves with
    // checkboxRect().
    const ui::Point mark[] = {{3, 12}, {8.66, 17.66}, {18.56, 7.76}, {16.44, 5.64}, {8.66, 13.41}, {5.12, 9.88}};
    context.save();
    context.beginPath();
    context.moveTo({box.x() + mark[0].x, box.y() + mark[0].y});
    for (std::size_t i = 1; i < std::size(mark); ++i) context.lineTo({box.x() + mark[i].x, box.y() + mark[i].y});
    context.closePath();
    context.setFillColor(m_checkboxPressed ? ui::Color::white(0.75) : ui::Color::white(1));
    context.setStrokeColor(ui::Color::black());
    context.setLineWidth(0.7);
    context.fillAndStrokePath();
    context.restore();
}

void KXAConnectionWarning::drawLabels(const ui::Rect&, ui::GraphicsContext& context) const {
    const ui::Color white(1, 1, 1, 1);
    const auto line = ui::Font::named("Helvetica", 16);
    const auto label = ui::Font::named("Helvetica", 18);
    // The positions are fixed: the text starts at x = 90 or beyond, to the right of the
    // indicator's square, which ends at 87. The last line's baseline of 116 lies within the height
    // of the box, 100 to 122.
    context.drawText("You may experience delays", {90, 60 - line.ascender()}, line, white);
    context.drawText("in accessing information.", {92, 80 - line.ascender()}, line, white);
    context.drawText("Do Not Show Again", {120, 116 - label.ascender()}, label, white);
}

void KXAConnectionWarning::drawIndicator(const ui::Rect& s, ui::GraphicsContext& context, int barCount) const {
    // The ellipses share this centre only if the square is 80 high, as the one passed by draw()
    // is.
    const ui::Point centre{s.midX(), s.y() + 40};
    context.save();
    // Only the fan of 90 degrees above the centre shows.
    context.beginPath();
    context.moveTo({s.midX() - 40, s.y()});
    context.lineTo(centre);
    context.lineTo({s.midX() + 40, s.y()});
    context.closePath();
    context.clip();
    context.setLineWidth(7.5);
    // The colour carries over from ring to ring, going inwards. With barCount 2 the outer ring
    // (rank 3) stays grey, the middle one (rank 2) switches to yellow and the inner one keeps it.
    // With 0 all three turn red, with 1 only the innermost.
    ui::Color colour = ui::Color::white(0.8);
    const double insets[] = {8, 21, 34};
    for (int i = 0; i < 3; ++i) {
        const int rank = 3 - i;
        if (barCount == rank || barCount == 0)
            colour = barCount <= 1 ? ui::Color(0.9, 0.15, 0.15, 1) : barCount == 2 ? ui::Color(1.0, 0.85, 0.0, 1) : ui::Color(0.2, 0.85, 0.3, 1);
        context.setStrokeColor(colour);
        // In an 80 square the insets 8, 21 and 34 give radii of 32, 19 and 6, so strokes 7.5 wide
        // leave gaps between the rings.
        const double inset = insets[i];
        context.strokeEllipse({s.x() + inset, s.y() + inset, s.width() - 2 * inset, s.height() - 2 * inset});
    }
    context.restore();
}
