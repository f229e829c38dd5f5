#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace platform::ui {

// A minus and a plus button side by side (94 × 29 points) that step a value within a range. A
// tap on either half changes the value by the step (wrapping around the range when `wraps`) and
// sends ValueChanged; a half that cannot step (at the end of the range, without wrapping) does
// nothing. `setValue` sends nothing.
class Stepper : public Control {
public:
    static constexpr Size kSize{94, 29};

    static std::shared_ptr<Stepper> create(const Rect& frame = {});
    explicit Stepper(const Rect& frame = {});
    ~Stepper() override;

    double value() const { return value_; }
    void setValue(double value);
    double minimumValue() const { return minimumValue_; }
    void setMinimumValue(double v);
    double maximumValue() const { return maximumValue_; }
    void setMaximumValue(double v);
    double stepValue() const { return stepValue_; }
    void setStepValue(double step) { stepValue_ = step > 0 ? step : stepValue_; }
    bool wraps() const { return wraps_; }
    void setWraps(bool w) { wraps_ = w; }
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool c) { continuous_ = c; }
    bool autorepeat() const { return autorepeat_; }
    void setAutorepeat(bool a) { autorepeat_ = a; }

    // A user's tap on the plus (true) or minus half; whether the value changed.
    bool step(bool up, const Event* event = nullptr);

    void setFrame(const Rect& frame) override;
    void endTracking(const Touch* touch, const Event* event) override;
    Size sizeThatFits(Size size) const override { (void)size; return kSize; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    std::string accessibilityValue() const override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    double value_ = 0;
    double minimumValue_ = 0;
    double maximumValue_ = 100;
    double stepValue_ = 1;
    bool wraps_ = false;
    bool continuous_ = true;
    bool autorepeat_ = true;
};

}  // namespace platform::ui
