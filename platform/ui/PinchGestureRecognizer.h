#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// Two fingers moving apart or together: Began once their distance has changed by kMinimumChange
// points, Changed on every further move, Ended when fewer than two fingers remain (Failed when
// that happens before it began; a third finger fails it too). `scale` is the distance now over
// the distance when the second finger landed; `velocity` the scale's change per second over the
// last move; the location is the centre of the two fingers.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumChange = 8;

    static std::shared_ptr<PinchGestureRecognizer> create(Action action = {});

    double scale() const { return scale_; }
    void setScale(double scale);
    double velocity() const { return velocity_; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    double liveDistance() const;

    double startDistance_ = 0;
    double scaleBase_ = 1;  // what setScale left, times distance / startDistance_
    double scale_ = 1;
    double velocity_ = 0;
    double lastTimestamp_ = 0;
};

}  // namespace platform::ui
