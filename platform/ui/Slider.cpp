/*
 * Turns a drag on the thumb into a value, and draws the track and thumb for that value. thumbRect
 * maps a value to a position and valueAt maps a finger position back, so both must use the same
 * travel: the track's width less the thumb's. beginTracking records the grab offset and starting
 * value that the later tracking calls read.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

namespace {

// A null entry counts as missing, so clearing a state's image brings back the one stored under key
// 0. The result is null when that is missing too.
std::shared_ptr<Image> sliderImageFor(const std::map<std::uint32_t, std::shared_ptr<Image>>& images, ControlState state) {
    auto it = images.find(static_cast<std::uint32_t>(state));
    if (it != images.end() && it->second) return it->second;
    it = images.find(0);
    return it != images.end() ? it->second : nullptr;
}

constexpr double kSliderThumb = 28;

}  // namespace

std::shared_ptr<Slider> Slider::create(const Rect& frame) { return std::make_shared<Slider>(frame); }

Slider::Slider(const Rect& frame) : Control(frame) { setOpaque(false); }
Slider::~Slider() = default;

void Slider::setValue(double value, bool) {
    // std::clamp needs its lower bound not to exceed its upper one, hence the inner max.
    double v = std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
    if (v == value_) return;
    value_ = v;
    setNeedsDisplay();
}

void Slider::setMinimumValue(double v) {
    minimumValue_ = v;
    // Pushes the maximum up so the range never inverts. With a range of 0 to 1 and value 0, a
    // minimum of 5 makes the maximum 5, and the clamp below moves the value to 5.
    if (maximumValue_ < v) maximumValue_ = v;
    setValue(value_);
}

void Slider::setMaximumValue(double v) {
    maximumValue_ = v;
    if (minimumValue_ > v) minimumValue_ = v;
    setValue(value_);
}

void Slider::setThumbImage(std::shared_ptr<Image> image, ControlState state) {
    thumbImages_[static_cast<std::uint32_t>(state)] = std::move(image);
    setNeedsDisplay();
}
std::shared_ptr<Image> Slider::thumbImage(ControlState state) const {
    auto it = thumbImages_.find(static_cast<std::uint32_t>(state));
    return it == thumbImages_.end() ? nullptr : it->second;
}
void Slider::setMinimumTrackImage(std::shared_ptr<Image> image, ControlState state) {
    minimumTrackImages_[static_cast<std::uint32_t>(state)] = std::move(image);
    setNeedsDisplay();
}
std::shared_ptr<Image> Slider::minimumTrackImage(ControlState state) const {
    auto it = minimumTrackImages_.find(static_cast<std::uint32_t>(state));
    return it == minimumTrackImages_.end() ? nullptr : it->second;
}
void Slider::setMaximumTrackImage(std::shared_ptr<Image> image, ControlState state) {
    maximumTrackImages_[static_cast<std::uint32_t>(state)] = std::move(image);
    setNeedsDisplay();
}
std::shared_ptr<Image> Slider::maximumTrackImage(ControlState state) const {
    auto it = maximumTrackImages_.find(static_cast<std::uint32_t>(state));
    return it == maximumTrackImages_.end() ? nullptr : it->second;
}

Size Slider::thumbSize() const {
    // The image for the current state sets the size, so the thumb's travel can change with the
    // state.
    auto image = sliderImageFor(thumbImages_, state());
    return image ? image->size() : Size{kSliderThumb, kSliderThumb};
}

Rect Slider::trackRect(const Rect& bounds) const { return {bounds.x(), bounds.midY() - 1, bounds.width(), 2}; }

Rect Slider::thumbRect(const Rect&, const Rect& track, double value) const {
    Size t = thumbSize();
    double range = maximumValue_ - minimumValue_;
    // An empty range would divide by zero; the thumb then rests at the track's left end.
    double fraction = range > 0 ? (value - minimumValue_) / range : 0;
    // The thumb stays wholly on the track. On a 200-point track starting at 0, a 28-point thumb
    // travels 172 points, so the middle value gives x = 86 and a thumb centred at 100.
    double x = track.x() + fraction * std::max(0.0, track.width() - t.width);
    return {x, track.midY() - t.height / 2, t.width, t.height};
}

double Slider::valueAt(Point point) const {
    Rect track = trackRect(bounds());
    // At least 1, so a track no wider than the thumb does not cause a division by zero.
    double travel = std::max(1.0, track.width() - thumbSize().width);
    // Removing the grab offset turns the finger's position into the thumb's left edge. With a
    // travel of 172 and an offset of 10, a finger at 96 gives 86 / 172 = 0.5.
    double fraction = (point.x - grabOffset_ - track.x()) / travel;
    return minimumValue_ + std::clamp(fraction, 0.0, 1.0) * (maximumValue_ - minimumValue_);
}

bool Slider::beginTracking(const Touch& touch, const Event*) {
    Point p = touch.locationIn(this);
    Rect thumb = thumbRect(bounds(), trackRect(bounds()), value_);
    // The negative inset widens the target by 10 points on each side; a touch elsewhere on the
    // track is refused.
    if (!thumb.insetBy(-10, -10).contains(p)) return false;
    // Keeps the thumb from jumping to the finger on the first move. It can be negative when the
    // touch lands in the margin left of the thumb.
    grabOffset_ = p.x - thumb.x();
    valueAtStart_ = value_;
    return true;
}

bool Slider::continueTracking(const Touch& touch, const Event* event) {
    double v = valueAt(touch.locationIn(this));
    // valueAt has already clamped, so the value is stored directly. Moves that leave it unchanged,
    // such as those beyond an end, send nothing.
    if (v != value_) {
        value_ = v;
        setNeedsDisplay();
        if (continuous_) sendActionsForControlEvents(ControlEvents::ValueChanged, event);
    }
    return true;
}

void Slider::endTracking(const Touch*, const Event* event) {
    // Compares with the value at touch-down, so a drag that returns to its start sends nothing.
    if (!continuous_ && value_ != valueAtStart_) sendActionsForControlEvents(ControlEvents::ValueChanged, event);
}

Size Slider::sizeThatFits(Size size) const { return {size.width > 0 ? size.width : bounds().width(), 31}; }

void Slider::draw(GraphicsContext& context, const Rect&) {
    Rect b = bounds();
    Rect track = trackRect(b);
    Rect thumb = thumbRect(b, track, value_);
    context.setFillColor(minimumTrackTintColor_.value_or(tintColor()));
    // The two track parts meet at the thumb's centre, and the thumb is drawn last to cover the
    // join.
    context.fillRect({track.x(), track.y(), thumb.midX() - track.x(), track.height()});
    context.setFillColor(maximumTrackTintColor_.value_or(Color::hex(0xB7B7B7)));
    context.fillRect({thumb.midX(), track.y(), track.maxX() - thumb.midX(), track.height()});
    if (auto image = sliderImageFor(thumbImages_, state())) {
        context.drawImage(*image, thumb);
    } else {
        context.setFillColor(Color::whiteColor());
        context.setStrokeColor(Color::white(0.8));
        context.setLineWidth(1);
        // The half-point inset keeps the one-point outline inside the thumb's rectangle.
        context.fillEllipse(thumb.insetBy(0.5, 0.5));
        context.strokeEllipse(thumb.insetBy(0.5, 0.5));
    }
}

std::string Slider::accessibilityValue() const {
    double range = maximumValue_ - minimumValue_;
    char buffer[16];
    // Reports the position within the range, not the raw value: 3 in a range of 2 to 6 reads
    // "25%". An empty range reads "0%".
    std::snprintf(buffer, sizeof buffer, "%.0f%%", range > 0 ? (value_ - minimumValue_) / range * 100 : 0.0);
    return buffer;
}

AccessibilityTraits Slider::accessibilityTraits() const {
    return Control::accessibilityTraits() | accessibility_trait::kAdjustable;
}

}  // namespace platform::ui
