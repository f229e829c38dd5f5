/*
 * Declares a control that holds a number between two bounds, along with the images and colours set
 * for its parts. Drawing and the touch-down test both take their geometry from trackRect and
 * thumbRect, while valueAt uses trackRect and works out the travel itself. An override of
 * thumbRect that places the thumb differently therefore does not alter how a drag is read.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/ui/Control.h"

namespace platform::ui {

class Image;

// A value between a minimum and a maximum, chosen by dragging the thumb along the track. A drag
// that starts on the thumb moves the value with the finger and sends ValueChanged on every move
// (continuous) or once at the end; `setValue` sends nothing.
class Slider : public Control {
public:
    static std::shared_ptr<Slider> create(const Rect& frame = {});
    explicit Slider(const Rect& frame = {});
    ~Slider() override;

    double value() const { return value_; }
    // Clamped to the range.
    void setValue(double value, bool animated = false);
    double minimumValue() const { return minimumValue_; }
    void setMinimumValue(double v);
    double maximumValue() const { return maximumValue_; }
    void setMaximumValue(double v);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool c) { continuous_ = c; }

    void setThumbImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    // Returns only what was set for exactly this state, or null; the fallback to another image
    // applies when drawing.
    std::shared_ptr<Image> thumbImage(ControlState state) const;
    void setMinimumTrackImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> minimumTrackImage(ControlState state) const;
    void setMaximumTrackImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> maximumTrackImage(ControlState state) const;
    std::optional<Color> minimumTrackTintColor() const { return minimumTrackTintColor_; }
    void setMinimumTrackTintColor(std::optional<Color> c) { minimumTrackTintColor_ = c; setNeedsDisplay(); }
    std::optional<Color> maximumTrackTintColor() const { return maximumTrackTintColor_; }
    void setMaximumTrackTintColor(std::optional<Color> c) { maximumTrackTintColor_ = c; setNeedsDisplay(); }

    // Both rectangles are in the same coordinates as the bounds passed in, and thumbRect expects
    // the track that trackRect returned.
    virtual Rect trackRect(const Rect& bounds) const;
    virtual Rect thumbRect(const Rect& bounds, const Rect& track, double value) const;

    bool beginTracking(const Touch& touch, const Event* event) override;
    bool continueTracking(const Touch& touch, const Event* event) override;
    void endTracking(const Touch* touch, const Event* event) override;

    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    std::string accessibilityValue() const override;
    AccessibilityTraits accessibilityTraits() const override;

private:
    Size thumbSize() const;
    double valueAt(Point point) const;

    // Kept within the bounds below by setValue and by the clamp in valueAt.
    double value_ = 0;
    // Never above the maximum for ordinary numbers: setting either bound past the other moves the
    // other along with it.
    double minimumValue_ = 0;
    double maximumValue_ = 1;
    bool continuous_ = true;
    // Keyed by the integer value of the ControlState.
    std::map<std::uint32_t, std::shared_ptr<Image>> thumbImages_;
    std::map<std::uint32_t, std::shared_ptr<Image>> minimumTrackImages_;
    std::map<std::uint32_t, std::shared_ptr<Image>> maximumTrackImages_;
    // When empty, the control's tint colour is used at drawing time, so a later tint applies.
    std::optional<Color> minimumTrackTintColor_;
    std::optional<Color> maximumTrackTintColor_;
    // Distance from the thumb's left edge to the finger at touch-down; meaningful only during a
    // drag.
    double grabOffset_ = 0;
    // Value at touch-down, which endTracking needs to decide whether a non-continuous slider
    // reports a change.
    double valueAtStart_ = 0;
};

}  // namespace platform::ui
