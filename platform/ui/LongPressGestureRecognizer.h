#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// A press held still: Began once `minimumPressDuration` seconds of the platform clock have passed
// (a timer of the main run loop) with the fingers down and within `allowableMovement` points of
// where they landed; then Changed on every move and Ended when they lift. Lifting or moving too
// far before that fails it.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create(Action action = {});

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }
    std::size_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(std::size_t n) { touchesRequired_ = n == 0 ? 1 : n; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void pressHeldLongEnough();

    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    std::size_t touchesRequired_ = 1;
    Point start_;
    bool timerRunning_ = false;
};

}  // namespace platform::ui
