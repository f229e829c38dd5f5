/*
 * Keeps an on/off value and paints it through a separate face layer whose draw callback leads back
 * to draw. Changes to the value or the tints only mark the switch for redisplay, and draw reads
 * them afresh. Finger tracking flips the value and reports it, while a change made through setOn
 * stays silent.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<Switch> Switch::create(const Rect& frame) { return std::make_shared<Switch>(frame); }

Switch::Switch(const Rect& frame) : Control({frame.origin, kSize}), face_(Layer::create()) {
    setOpaque(false);
    face_->setFrame({{0, 0}, kSize});
    face_->setDrawCallback([this](GraphicsContext& context) { draw(context, bounds()); });
    layer()->addSublayer(face_);
}

// The callback captures a raw this and the layer is shared, so it is cleared in case the layer
// outlives the switch.
Switch::~Switch() { face_->setDrawCallback({}); }

void Switch::didAddSubview(View* subview) {
    Control::didAddSubview(subview);
    // Adding the face again puts it back on top of the layer the new subview just brought.
    layer()->addSublayer(face_);
}

void Switch::setOn(bool on, bool) {
    if (on_ == on) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(std::optional<Color> color) {
    onTintColor_ = color;
    setNeedsDisplay();
}

void Switch::setThumbTintColor(std::optional<Color> color) {
    thumbTintColor_ = color;
    setNeedsDisplay();
}

void Switch::setFrame(const Rect& frame) { Control::setFrame({frame.origin, kSize}); }

void Switch::endTracking(const Touch* touch, const Event* event) {
    // A lift outside, or an end without a touch, leaves the value as it was.
    if (!touch || !trackingPointInside(touch->locationIn(this))) return;
    on_ = !on_;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::ValueChanged, event);
}

void Switch::draw(GraphicsContext& context, const Rect&) {
    // The half-point inset keeps the one-point rim within the bounds. For 51 × 31 the track is 50
    // × 30 at (0.5, 0.5) and the knob 28 wide, with its left edge at 1.5 when off and 21.5 when
    // on.
    Rect b = bounds().insetBy(0.5, 0.5);
    context.setLineWidth(1);
    context.beginPath();
    context.addRoundedRect(b, b.height() / 2);
    if (on_) {
        const Color on = onTintColor_.value_or(Color::hex(0x4CD964));
        context.setFillColor(on);
        context.setStrokeColor(on);
        context.fillAndStrokePath();
    } else {
        // The off track shows what lies beneath it inside its rim.
        context.setStrokeColor(Color::white(0.85));
        context.strokePath();
    }
    double d = b.height() - 2;
    Rect thumb{on_ ? b.maxX() - d - 1 : b.x() + 1, b.y() + 1, d, d};
    context.setFillColor(thumbTintColor_.value_or(Color::whiteColor()));
    context.fillEllipse(thumb);
    // A faint rim keeps the knob apart from a light track.
    context.setStrokeColor(Color::black().withAlpha(0.2));
    context.strokeEllipse(thumb);
}

AccessibilityTraits Switch::accessibilityTraits() const {
    return (Control::accessibilityTraits() | accessibility_trait::kButton) & ~accessibility_trait::kSelected;
}

void Switch::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    items.push_back(on_ ? "on = YES" : "on = NO");
}

}  // namespace platform::ui
