#include "platform/ui/SegmentedControl.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<SegmentedControl> SegmentedControl::create(const std::vector<std::string>& titles) {
    auto control = std::make_shared<SegmentedControl>();
    for (const auto& title : titles) control->insertSegment(title, control->numberOfSegments());
    control->sizeToFit();
    return control;
}

SegmentedControl::SegmentedControl(const Rect& frame) : Control(frame) { setOpaque(false); }
SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::insertSegment(const std::string& title, std::size_t index, bool) {
    Segment segment;
    segment.title = title;
    index = std::min(index, segments_.size());
    segments_.insert(segments_.begin() + static_cast<long>(index), std::move(segment));
    if (selected_ >= static_cast<long>(index)) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::insertSegment(std::shared_ptr<Image> image, std::size_t index, bool) {
    Segment segment;
    segment.image = std::move(image);
    index = std::min(index, segments_.size());
    segments_.insert(segments_.begin() + static_cast<long>(index), std::move(segment));
    if (selected_ >= static_cast<long>(index)) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeSegment(std::size_t index, bool) {
    if (index >= segments_.size()) return;
    segments_.erase(segments_.begin() + static_cast<long>(index));
    if (selected_ == static_cast<long>(index)) {
        selected_ = kNoSegment;
    } else if (selected_ > static_cast<long>(index)) {
        --selected_;
    }
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setTitle(std::optional<std::string> title, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].title = std::move(title);
    setNeedsDisplay();
}

std::optional<std::string> SegmentedControl::titleForSegment(std::size_t segment) const {
    return segment < segments_.size() ? segments_[segment].title : std::nullopt;
}

void SegmentedControl::setImage(std::shared_ptr<Image> image, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].image = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<Image> SegmentedControl::imageForSegment(std::size_t segment) const {
    return segment < segments_.size() ? segments_[segment].image : nullptr;
}

void SegmentedControl::setSegmentEnabled(bool enabled, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].enabled = enabled;
    setNeedsDisplay();
}

bool SegmentedControl::isSegmentEnabled(std::size_t segment) const {
    return segment < segments_.size() && segments_[segment].enabled;
}

void SegmentedControl::setWidth(double width, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].width = std::max(0.0, width);
    setNeedsDisplay();
}

double SegmentedControl::widthForSegment(std::size_t segment) const {
    return segment < segments_.size() ? segments_[segment].width : 0;
}

void SegmentedControl::setSelectedSegmentIndex(long index) {
    selected_ = index >= 0 && index < static_cast<long>(segments_.size()) ? index : kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

Rect SegmentedControl::segmentRect(std::size_t segment) const {
    Rect b = bounds();
    if (segment >= segments_.size()) return {};
    double fixed = 0;
    std::size_t flexible = 0;
    for (const auto& s : segments_) {
        if (s.width > 0) {
            fixed += s.width;
        } else {
            ++flexible;
        }
    }
    double share = flexible > 0 ? std::max(0.0, b.width() - fixed) / static_cast<double>(flexible) : 0;
    double x = b.x();
    for (std::size_t i = 0; i < segment; ++i) x += segments_[i].width > 0 ? segments_[i].width : share;
    double w = segments_[segment].width > 0 ? segments_[segment].width : share;
    return {x, b.y(), w, b.height()};
}

long SegmentedControl::segmentAtPoint(Point point) const {
    if (!bounds().contains(point)) return kNoSegment;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        if (segmentRect(i).contains(point)) return static_cast<long>(i);
    }
    return kNoSegment;
}

bool SegmentedControl::beginTracking(const Touch& touch, const Event*) {
    long segment = segmentAtPoint(touch.locationIn(this));
    touched_ = segment >= 0 && segments_[static_cast<std::size_t>(segment)].enabled ? segment : kNoSegment;
    setNeedsDisplay();
    return touched_ != kNoSegment;
}

bool SegmentedControl::continueTracking(const Touch& touch, const Event*) {
    long segment = segmentAtPoint(touch.locationIn(this));
    touched_ = segment >= 0 && segments_[static_cast<std::size_t>(segment)].enabled ? segment : kNoSegment;
    setNeedsDisplay();
    return true;
}

void SegmentedControl::endTracking(const Touch* touch, const Event* event) {
    long segment = touch ? segmentAtPoint(touch->locationIn(this)) : kNoSegment;
    long touched = touched_;
    touched_ = kNoSegment;
    setNeedsDisplay();
    if (segment < 0 || segment != touched || !segments_[static_cast<std::size_t>(segment)].enabled) return;
    if (momentary_) {
        selected_ = segment;
        sendActionsForControlEvents(ControlEvents::ValueChanged, event);
        selected_ = kNoSegment;
        return;
    }
    if (segment == selected_) return;
    selected_ = segment;
    sendActionsForControlEvents(ControlEvents::ValueChanged, event);
}

void SegmentedControl::cancelTracking(const Event*) {
    touched_ = kNoSegment;
    setNeedsDisplay();
}

Size SegmentedControl::sizeThatFits(Size) const {
    double widest = 0;
    for (const auto& s : segments_) {
        double w = s.width;
        if (w <= 0 && s.title) w = measureText(*s.title, font_).width + 20;
        if (w <= 0 && s.image) w = s.image->size().width + 20;
        widest = std::max(widest, w);
    }
    return {std::max(widest * static_cast<double>(segments_.size()), 0.0), 29};
}

void SegmentedControl::draw(GraphicsContext& context, const Rect&) {
    Color tint = isEnabled() ? tintColor() : Color::white(0.6);
    Rect b = bounds().insetBy(0.5, 0.5);
    context.setStrokeColor(tint);
    context.setLineWidth(1);
    context.beginPath();
    context.addRoundedRect(b, 4);
    context.strokePath();
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        Rect r = segmentRect(i);
        bool selected = static_cast<long>(i) == selected_;
        bool touched = static_cast<long>(i) == touched_;
        if (selected || touched) {
            context.setFillColor(selected ? tint : tint.withAlpha(0.2));
            context.fillRect(r);
        }
        if (i > 0) context.strokeLine({r.x(), r.y()}, {r.x(), r.maxY()});
        Color textColor = selected ? Color::whiteColor() : tint;
        if (!segments_[i].enabled) textColor = textColor.withAlpha(0.4);
        if (segments_[i].title) {
            TextLayout layout(*segments_[i].title, font_, textColor);
            layout.setAlignment(TextAlignment::Center);
            layout.setLineBreakMode(LineBreakMode::TruncateTail);
            layout.setMaxLines(1);
            layout.setMaxWidth(std::max(1.0, r.width() - 8));
            Size s = layout.size();
            layout.draw(context, {r.x() + 4, r.y() + (r.height() - s.height) / 2});
        } else if (segments_[i].image) {
            Size s = segments_[i].image->size();
            context.setFillColor(textColor);
            context.drawImage(*segments_[i].image, Rect{r.midX() - s.width / 2, r.midY() - s.height / 2, s.width, s.height});
        }
    }
}

std::string SegmentedControl::debugText() const {
    std::string out;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        if (i > 0) out += "|";
        out += segments_[i].title.value_or("");
    }
    return out;
}

std::string SegmentedControl::accessibilityValue() const {
    if (selected_ < 0) return {};
    return segments_[static_cast<std::size_t>(selected_)].title.value_or("");
}

void SegmentedControl::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    items.push_back("selectedSegment = " + std::to_string(selected_));
}

}  // namespace platform::ui
