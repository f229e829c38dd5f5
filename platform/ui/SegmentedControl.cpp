/*
 * Keeps a row of titled or pictured segments, with one index for the selection and another for the
 * segment under the finger; kNoSegment, a negative value, means none in both. segmentRect computes
 * the geometry afresh from the bounds and the segment widths, and hit testing, drawing and
 * accessibility share it, so they agree on where a segment lies. A touch moves the highlight
 * through beginTracking and continueTracking, and endTracking turns it into a selection and sends
 * ValueChanged. Drawing takes one of two routes: background pictures if some are set, otherwise an
 * outline in the tint colour.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace platform::ui {

// Sizes the control after the last insertion, since the fitting width depends on the widest
// segment and on their number.
std::shared_ptr<SegmentedControl> SegmentedControl::create(const std::vector<std::string>& titles) {
    auto control = std::make_shared<SegmentedControl>();
    for (const auto& title : titles) control->insertSegment(title, control->numberOfSegments());
    control->sizeToFit();
    return control;
}

SegmentedControl::SegmentedControl(const Rect& frame) : Control(frame) { setOpaque(false); }
SegmentedControl::~SegmentedControl() = default;

// An index past the end appends. The selection stays with its segment: with 1 selected, inserting
// at 1 or 0 makes it 2, while inserting at 2 leaves it at 1. No selection is negative, so it never
// shifts.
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

// Removing the selected segment clears the selection; removing one before it moves the index down,
// so 2 becomes 1 when segment 0 goes. ValueChanged is not sent in either case.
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

// Passing nullopt lets the segment's image show, because a title takes precedence when both are
// set.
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

// Zero, which negative widths become, marks the segment as flexible: segmentRect then gives it a
// share of the space left over.
void SegmentedControl::setWidth(double width, std::size_t segment) {
    if (segment >= segments_.size()) return;
    segments_[segment].width = std::max(0.0, width);
    setNeedsDisplay();
}

double SegmentedControl::widthForSegment(std::size_t segment) const {
    return segment < segments_.size() ? segments_[segment].width : 0;
}

// An index outside the segments clears the selection. Setting it in code sends no ValueChanged;
// that comes from endTracking.
void SegmentedControl::setSelectedSegmentIndex(long index) {
    selected_ = index >= 0 && index < static_cast<long>(segments_.size()) ? index : kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void SegmentedControl::setSegmentedControlStyle(SegmentedControlStyle style) {
    style_ = style;
    setNeedsDisplay();
}

// A null image erases the entry instead of storing it, because draw tests whether the map is
// empty: removing the last picture brings the outline look back.
void SegmentedControl::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    if (image) {
        backgrounds_[state] = std::move(image);
    } else {
        backgrounds_.erase(state);
    }
    setNeedsDisplay();
}

std::shared_ptr<Image> SegmentedControl::backgroundImage(ControlState state) const {
    auto it = backgrounds_.find(state);
    return it == backgrounds_.end() ? nullptr : it->second;
}

// The pair is ordered, so a divider for Selected then Normal is not found for Normal then
// Selected.
void SegmentedControl::setDividerImage(std::shared_ptr<Image> image, ControlState left, ControlState right) {
    if (image) {
        dividers_[{left, right}] = std::move(image);
    } else {
        dividers_.erase({left, right});
    }
    setNeedsDisplay();
}

std::shared_ptr<Image> SegmentedControl::dividerImage(ControlState left, ControlState right) const {
    auto it = dividers_.find({left, right});
    return it == dividers_.end() ? nullptr : it->second;
}

// The order of the tests is the priority: disabled beats highlighted, which beats selected. A
// selected segment under the finger therefore counts as highlighted.
ControlState SegmentedControl::segmentState(std::size_t segment) const {
    if (segment >= segments_.size()) return ControlState::Normal;
    if (!isEnabled() || !segments_[segment].enabled) return ControlState::Disabled;
    if (static_cast<long>(segment) == touched_) return ControlState::Highlighted;
    if (static_cast<long>(segment) == selected_) return ControlState::Selected;
    return ControlState::Normal;
}

// Highlighted falls back to the Selected picture and then to the Normal one; other states go
// straight to Normal. The result is null if that is missing too.
std::shared_ptr<Image> SegmentedControl::effectiveBackground(ControlState state) const {
    if (state == ControlState::Highlighted) {
        if (auto image = backgroundImage(ControlState::Highlighted)) return image;
        state = ControlState::Selected;
    }
    if (auto image = backgroundImage(state)) return image;
    return backgroundImage(ControlState::Normal);
}

// Fixed widths are taken first and the flexible segments split the rest evenly. In a control 300
// wide with widths 100, 0 and 0, the share is 100 and the last segment starts at 200. If the fixed
// widths exceed the bounds, the share is 0 and later segments can lie past the right edge.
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
    // Fixed widths can carry a segment beyond the bounds; this keeps that part from being hit.
    if (!bounds().contains(point)) return kNoSegment;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        if (segmentRect(i).contains(point)) return static_cast<long>(i);
    }
    return kNoSegment;
}

// Answers false when the touch lands on a disabled segment or on none.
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
    // Stays true even with no segment under the finger, so a drag can leave the control and come
    // back, or slide to another segment and select that one.
    return true;
}

// The release counts when it falls on the segment highlighted last and that segment is still
// enabled. A null touch selects nothing.
void SegmentedControl::endTracking(const Touch* touch, const Event* event) {
    long segment = touch ? segmentAtPoint(touch->locationIn(this)) : kNoSegment;
    long touched = touched_;
    // Cleared before the actions are sent, so handlers no longer see the segment as highlighted.
    touched_ = kNoSegment;
    setNeedsDisplay();
    if (segment < 0 || segment != touched || !segments_[static_cast<std::size_t>(segment)].enabled) return;
    if (momentary_) {
        // The index is set just while the handlers run, so they can read which segment was tapped;
        // afterwards it is cleared, whatever they set it to.
        selected_ = segment;
        sendActionsForControlEvents(ControlEvents::ValueChanged, event);
        selected_ = kNoSegment;
        return;
    }
    // Tapping the segment that is already selected sends nothing.
    if (segment == selected_) return;
    selected_ = segment;
    sendActionsForControlEvents(ControlEvents::ValueChanged, event);
}

void SegmentedControl::cancelTracking(const Event*) {
    touched_ = kNoSegment;
    setNeedsDisplay();
}

// Every segment is given the room of the widest, so titles measuring 30, 50 and 40 make 70 × 3 =
// 210 wide. An explicit width wins over the title, and the title over the image. With no segments
// the width is 0, but the height is still 29.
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

// One background picture for whichever state is enough to leave the outline route; divider images
// alone are not.
void SegmentedControl::draw(GraphicsContext& context, const Rect&) {
    if (!backgrounds_.empty()) {
        drawPictures(context);
    } else {
        drawOutline(context);
    }
}

// Paints in layers: the Normal picture over the whole control, the other states' pictures clipped
// to their segments, the dividers, then the content on top.
void SegmentedControl::drawPictures(GraphicsContext& context) {
    const Rect b = bounds();
    const auto normal = backgroundImage(ControlState::Normal);
    if (normal) context.drawImage(*normal, b);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const ControlState state = segmentState(i);
        if (state == ControlState::Normal) continue;
        const auto image = effectiveBackground(state);
        // The Normal picture is already there; drawing it again would double up any translucent
        // parts.
        if (!image || image == normal) continue;
        // The state's picture spans the control, so the ends keep their caps; each segment
        // shows its own part of it.
        context.save();
        context.clipToRect(segmentRect(i));
        context.drawImage(*image, b);
        context.restore();
    }
    for (std::size_t i = 1; i < segments_.size(); ++i) {
        auto divider = dividerImage(segmentState(i - 1), segmentState(i));
        // A pair of states without its own divider uses the Normal and Normal one.
        if (!divider) divider = dividerImage(ControlState::Normal, ControlState::Normal);
        if (!divider) continue;
        const double width = divider->size().width;
        // Centred on the boundary: a divider 2 wide between segments meeting at 100 covers 99 to
        // 101.
        context.drawImage(*divider, Rect{segmentRect(i).x() - width / 2, b.y(), width, b.height()});
    }
    const Color ink = style_ == SegmentedControlStyle::Bar ? Color::whiteColor() : tintColor();
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        drawContent(context, i, segmentState(i) == ControlState::Disabled ? ink.withAlpha(0.4) : ink);
    }
}

void SegmentedControl::drawOutline(GraphicsContext& context) {
    Color tint = isEnabled() ? tintColor() : Color::white(0.6);
    const bool bar = style_ == SegmentedControlStyle::Bar;
    // A stroke is centred on its path, so half a point of inset keeps the 1-point border inside
    // the bounds.
    Rect b = bounds().insetBy(0.5, 0.5);
    if (bar) {
        // The compact look: filled with the tint, the selection darker, the content white.
        context.setFillColor(tint);
        context.beginPath();
        context.addRoundedRect(b, 4);
        context.fillPath();
    }
    // Needed for the bar look too, which has no border: the separators between segments use this
    // colour.
    context.setStrokeColor(bar ? Color::white(1, 0.25) : tint);
    context.setLineWidth(1);
    if (!bar) {
        context.beginPath();
        context.addRoundedRect(b, 4);
        context.strokePath();
    }
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        Rect r = segmentRect(i);
        bool selected = static_cast<long>(i) == selected_;
        bool touched = static_cast<long>(i) == touched_;
        // Unlike segmentState, this lets the selection win over the touch: a selected segment
        // keeps its stronger fill while pressed.
        if (selected || touched) {
            if (bar) {
                context.setFillColor(Color::white(0, selected ? 0.45 : 0.25));
            } else {
                context.setFillColor(selected ? tint : tint.withAlpha(0.2));
            }
            context.fillRect(r);
        }
        // Drawn after the fills of both neighbours, so neither covers the line.
        if (i > 0) context.strokeLine({r.x(), r.y()}, {r.x(), r.maxY()});
        Color textColor = selected || bar ? Color::whiteColor() : tint;
        if (!segments_[i].enabled) textColor = textColor.withAlpha(0.4);
        drawContent(context, i, textColor);
    }
}

void SegmentedControl::drawContent(GraphicsContext& context, std::size_t segment, Color color) {
    const Rect r = segmentRect(segment);
    const auto& s = segments_[segment];
    if (s.title) {
        TextLayout layout(*s.title, font_, color);
        layout.setAlignment(TextAlignment::Center);
        layout.setLineBreakMode(LineBreakMode::TruncateTail);
        layout.setMaxLines(1);
        // Leaves 4 points on each side; the minimum of 1 keeps the limit positive in very narrow
        // segments.
        layout.setMaxWidth(std::max(1.0, r.width() - 8));
        Size size = layout.size();
        layout.draw(context, {r.x() + 4, r.y() + (r.height() - size.height) / 2});
    } else if (s.image) {
        Size size = s.image->size();
        context.setFillColor(color);
        context.drawImage(*s.image, Rect{r.midX() - size.width / 2, r.midY() - size.height / 2, size.width, size.height});
    }
}

// Joins the titles with bars; a segment without one leaves a gap, as in "A||C".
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

// Makes one element per segment. The rectangle is converted to window coordinates and then moved
// by the window's origin: a segment at (10, 5) in a window at (0, 20) is reported at (10, 25).
std::vector<AccessibilityElement> SegmentedControl::accessibilityElements() const {
    std::vector<AccessibilityElement> elements;
    Point origin;
    if (auto window = this->window()) origin = window->frame().origin;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const auto& segment = segments_[i];
        AccessibilityElement element;
        if (segment.title) {
            element.label = *segment.title;
        } else if (segment.image) {
            element.label = segment.image->accessibilityLabel();
        }
        element.frame = convertRect(segmentRect(i), nullptr);
        element.frame.origin.x += origin.x;
        element.frame.origin.y += origin.y;
        element.traits = accessibility_trait::kButton;
        // The traits are flags and add up, so a selected segment in a disabled control carries
        // both.
        if (static_cast<long>(i) == selected_) element.traits |= accessibility_trait::kSelected;
        if (!isEnabled() || !segment.enabled) element.traits |= accessibility_trait::kNotEnabled;
        elements.push_back(std::move(element));
    }
    return elements;
}

void SegmentedControl::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    items.push_back("selectedSegment = " + std::to_string(selected_));
}

}  // namespace platform::ui
