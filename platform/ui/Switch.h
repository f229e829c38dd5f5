#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Control.h"

namespace platform::ui {

class Image;
class Layer;

// An on/off switch of a fixed size (51 × 31 points; setting the frame moves it only). A tap
// (lifting the finger inside) flips it and sends ValueChanged; `setOn` sends nothing.
// Off: a clear track with a light grey rim and the knob at the left; on: the track filled with
// the on tint (green unless set) and the knob at the right. Track and knob are drawn on a layer
// of the switch's own that stays above its subviews, so a view put inside the switch (a fill
// behind the off track) lies beneath them, as on the device.
class Switch : public Control {
public:
    static constexpr Size kSize{51, 31};

    static std::shared_ptr<Switch> create(const Rect& frame = {});
    explicit Switch(const Rect& frame = {});
    ~Switch() override;

    bool isOn() const { return on_; }
    virtual void setOn(bool on, bool animated = false);
    std::optional<Color> onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<Color> color);
    std::optional<Color> thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<Color> color);
    const std::shared_ptr<Image>& onImage() const { return onImage_; }
    void setOnImage(std::shared_ptr<Image> image) { onImage_ = std::move(image); }
    const std::shared_ptr<Image>& offImage() const { return offImage_; }
    void setOffImage(std::shared_ptr<Image> image) { offImage_ = std::move(image); }

    void setFrame(const Rect& frame) override;
    void didAddSubview(View* subview) override;
    void endTracking(const Touch* touch, const Event* event) override;
    Size sizeThatFits(Size size) const override { (void)size; return kSize; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    // The switch's own layer draws nothing: the face layer calls `draw`.
    bool drawsContent() const override { return false; }
    std::string accessibilityValue() const override { return on_ ? "1" : "0"; }
    AccessibilityTraits accessibilityTraits() const override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    std::shared_ptr<Layer> face_;
    bool on_ = false;
    std::optional<Color> onTintColor_;
    std::optional<Color> thumbTintColor_;
    std::shared_ptr<Image> onImage_;
    std::shared_ptr<Image> offImage_;
};

}  // namespace platform::ui
