#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

enum class SwipeDirection : unsigned { Right = 1u << 0, Left = 1u << 1, Up = 1u << 2, Down = 1u << 3 };
constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasDirection(SwipeDirection set, SwipeDirection d) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(d)) != 0;
}

// A quick straight stroke in one of the allowed directions: recognised once the finger has
// travelled kMinimumDistance points along the direction within kMaximumDuration seconds of
// landing, straying across it by at most half the distance along it. It fails when too slow,
// too crooked, going another way, or lifted early.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    static std::shared_ptr<SwipeGestureRecognizer> create(Action action = {});

    SwipeDirection direction() const { return direction_; }  // Right unless set
    void setDirection(SwipeDirection d) { direction_ = d; }
    std::size_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(std::size_t n) { touchesRequired_ = n == 0 ? 1 : n; }
    // The direction of the last recognised swipe.
    SwipeDirection recognizedDirection() const { return recognized_; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    SwipeDirection direction_ = SwipeDirection::Right;
    std::size_t touchesRequired_ = 1;
    SwipeDirection recognized_ = SwipeDirection::Right;
    Point start_;
    double startTime_ = 0;
};

}  // namespace platform::ui
