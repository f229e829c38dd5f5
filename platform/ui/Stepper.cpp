/*
 * Steps a number up or down when a touch lifts on one of two halves, and draws those halves.
 * endTracking picks the half and leaves the limits, the wrapping and the event to step. The value
 * and bound setters clamp without sending an event.
 */
#include "platform/ui/Stepper.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<Stepper> Stepper::create(const Rect& frame) { return std::make_shared<Stepper>(frame); }

// Only the frame's origin is used; setFrame likewise replaces any size with kSize.
Stepper::Stepper(const Rect& frame) : Control({frame.origin, kSize}) { setOpaque(false); }
Stepper::~Stepper() = default;

void Stepper::setValue(double value) {
    value_ = std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
    setNeedsDisplay();
}

void Stepper::setMinimumValue(double v) {
    minimumValue_ = v;
    // Moves the maximum along so that the range stays valid before the value is clamped again.
    if (maximumValue_ < v) maximumValue_ = v;
    setValue(value_);
}

void Stepper::setMaximumValue(double v) {
    maximumValue_ = v;
    if (minimumValue_ > v) minimumValue_ = v;
    setValue(value_);
}

void Stepper::setFrame(const Rect& frame) { Control::setFrame({frame.origin, kSize}); }

bool Stepper::step(bool up, const Event* event) {
    if (!isEnabled()) return false;
    double next = value_ + (up ? stepValue_ : -stepValue_);
    if (next > maximumValue_) {
        if (!wraps_) {
            if (value_ >= maximumValue_) return false;
            // A step that overshoots stops at the limit: 95 plus 10 with a maximum of 100 gives
            // 100, and the next step up returns false.
            next = maximumValue_;
        } else {
            // Wrapping lands on the opposite bound and drops the excess.
            next = minimumValue_;
        }
    } else if (next < minimumValue_) {
        if (!wraps_) {
            if (value_ <= minimumValue_) return false;
            next = minimumValue_;
        } else {
            next = maximumValue_;
        }
    }
    // Catches a wrap within a range of a single value, where nothing changes and no event is due.
    if (next == value_) return false;
    value_ = next;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::ValueChanged, event);
    return true;
}

void Stepper::endTracking(const Touch* touch, const Event* event) {
    if (!touch) return;
    Point p = touch->locationIn(this);
    // Lifting the finger outside the control abandons the tap.
    if (!bounds().contains(p)) return;
    // A point exactly on the middle line counts as plus.
    step(p.x >= bounds().midX(), event);
}

void Stepper::draw(GraphicsContext& context, const Rect&) {
    // The half-point inset keeps the one-point outline within the bounds.
    Rect b = bounds().insetBy(0.5, 0.5);
    Color tint = isEnabled() ? tintColor() : Color::white(0.6);
    context.setStrokeColor(tint);
    context.setLineWidth(1);
    context.beginPath();
    context.addRoundedRect(b, 4);
    context.strokePath();
    context.strokeLine({b.midX(), b.y()}, {b.midX(), b.maxY()});
    double cy = b.midY();
    // Centres of the left and right halves, where the minus and plus signs go.
    double lx = b.x() + b.width() / 4, rx = b.x() + b.width() * 3 / 4;
    context.strokeLine({lx - 6, cy}, {lx + 6, cy});
    context.strokeLine({rx - 6, cy}, {rx + 6, cy});
    context.strokeLine({rx, cy - 6}, {rx, cy + 6});
}

std::string Stepper::accessibilityValue() const {
    char buffer[32];
    // %g drops trailing zeros and keeps six significant digits, so 5.0 reads "5".
    std::snprintf(buffer, sizeof buffer, "%g", value_);
    return buffer;
}

void Stepper::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    items.push_back("value = " + accessibilityValue());
}

}  // namespace platform::ui
