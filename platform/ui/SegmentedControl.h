#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace platform::ui {

class Image;

// A row of segments (titles or images) of which one is selected. A touch highlights the
// segment under the finger; lifting it there selects that segment and sends ValueChanged
// (nothing when it was already selected). A momentary control selects only for the moment of
// the event and shows no selection afterwards. `setSelectedSegmentIndex` sends nothing.
// Segments share the width equally unless given widths.
//
// Look: a tint-coloured outline with the selected segment filled (plain and bordered styles), or
// the compact bar style filled with the tint and white content. Background pictures per state
// (normal, highlighted, selected, disabled) and divider pictures per pair of neighbouring states
// replace the drawn look: the normal background spans the control and a segment in another state
// shows that state's background over its own rectangle. A touched segment shows the highlighted
// background, else the selected one (a momentary control shows no selection of its own); a
// disabled segment the disabled one; a state without a picture falls back to the normal one.
//
// Accessibility: each segment is an element (a button, selected or not enabled as it is) labelled
// by its title, or by its picture's accessibility label.
enum class SegmentedControlStyle { Plain, Bordered, Bar };

class SegmentedControl : public Control {
public:
    static constexpr long kNoSegment = -1;

    static std::shared_ptr<SegmentedControl> create(const std::vector<std::string>& titles = {});
    explicit SegmentedControl(const Rect& frame = {});
    ~SegmentedControl() override;

    std::size_t numberOfSegments() const { return segments_.size(); }
    void insertSegment(const std::string& title, std::size_t index, bool animated = false);
    void insertSegment(std::shared_ptr<Image> image, std::size_t index, bool animated = false);
    void removeSegment(std::size_t index, bool animated = false);
    void removeAllSegments();
    void setTitle(std::optional<std::string> title, std::size_t segment);
    std::optional<std::string> titleForSegment(std::size_t segment) const;
    void setImage(std::shared_ptr<Image> image, std::size_t segment);
    std::shared_ptr<Image> imageForSegment(std::size_t segment) const;
    void setSegmentEnabled(bool enabled, std::size_t segment);
    bool isSegmentEnabled(std::size_t segment) const;
    // 0: an equal share.
    void setWidth(double width, std::size_t segment);
    double widthForSegment(std::size_t segment) const;

    long selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(long index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    const Font& font() const { return font_; }
    void setFont(Font font);
    SegmentedControlStyle segmentedControlStyle() const { return style_; }
    void setSegmentedControlStyle(SegmentedControlStyle style);
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
    std::shared_ptr<Image> backgroundImage(ControlState state) const;
    void setDividerImage(std::shared_ptr<Image> image, ControlState left, ControlState right);
    std::shared_ptr<Image> dividerImage(ControlState left, ControlState right) const;
    // The state a segment is drawn in now: Disabled, Highlighted (under the finger), Selected or
    // Normal.
    ControlState segmentState(std::size_t segment) const;

    // A segment's rectangle in the bounds; the segment under a point (kNoSegment outside).
    Rect segmentRect(std::size_t segment) const;
    long segmentAtPoint(Point point) const;

    bool beginTracking(const Touch& touch, const Event* event) override;
    bool continueTracking(const Touch& touch, const Event* event) override;
    void endTracking(const Touch* touch, const Event* event) override;
    void cancelTracking(const Event* event) override;

    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    // The titles, "|" between them.
    std::string debugText() const override;
    std::string accessibilityValue() const override;
    bool isAccessibilityElementByDefault() const override { return false; }
    std::vector<AccessibilityElement> accessibilityElements() const override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    struct Segment {
        std::optional<std::string> title;
        std::shared_ptr<Image> image;
        bool enabled = true;
        double width = 0;
    };

    void drawPictures(GraphicsContext& context);
    void drawOutline(GraphicsContext& context);
    void drawContent(GraphicsContext& context, std::size_t segment, Color color);
    std::shared_ptr<Image> effectiveBackground(ControlState state) const;

    std::vector<Segment> segments_;
    long selected_ = kNoSegment;
    long touched_ = kNoSegment;
    bool momentary_ = false;
    Font font_ = Font::systemFont(13);
    SegmentedControlStyle style_ = SegmentedControlStyle::Plain;
    std::map<ControlState, std::shared_ptr<Image>> backgrounds_;
    std::map<std::pair<ControlState, ControlState>, std::shared_ptr<Image>> dividers_;
};

}  // namespace platform::ui
