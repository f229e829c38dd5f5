#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// Recognises `numberOfTapsRequired` taps of `numberOfTouchesRequired` fingers. It fails when a
// finger moves more than kAllowableMovement points, when a next tap does not begin within
// kMaximumTapInterval seconds of the last lift (a timer on the platform clock) or lands more than
// kMaximumTapDistance away, or when too many fingers come down.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumTapInterval = 0.35;
    static constexpr double kMaximumTapDistance = 45;

    static std::shared_ptr<TapGestureRecognizer> create(Action action = {});

    std::size_t numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(std::size_t n) { tapsRequired_ = n == 0 ? 1 : n; }
    std::size_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(std::size_t n) { touchesRequired_ = n == 0 ? 1 : n; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    std::size_t tapsRequired_ = 1;
    std::size_t touchesRequired_ = 1;
    std::size_t tapsDone_ = 0;
    std::size_t fingersDown_ = 0;
    std::size_t fingersThisTap_ = 0;
    Point firstTapLocation_;
    std::vector<std::pair<const Touch*, Point>> starts_;
};

}  // namespace platform::ui
