#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class Window;
class GestureRecognizer;
class Touch;

// The touches of one delivery, in the order they were made.
using TouchSet = std::vector<std::shared_ptr<Touch>>;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen, from the moment it lands until it lifts or is cancelled: the same
// object is handed on every event of that finger. Whoever makes the events (the harness, the
// program's input) creates it with `create` and moves it with `update` before each event it
// sends; the window fills in the view it landed on, the recognisers that watch it and, when left
// at 0, the tap count. Main thread only.
class Touch : public std::enable_shared_from_this<Touch> {
public:
    // A touch in phase Began at `locationInWindow`; `timestamp` in seconds of the platform clock
    // (a negative value means now).
    static std::shared_ptr<Touch> create(Point locationInWindow, double timestamp = -1, std::size_t tapCount = 0);

    TouchPhase phase() const { return phase_; }
    Point locationInWindow() const { return location_; }
    Point previousLocationInWindow() const { return previousLocation_; }
    // In `view`'s bounds coordinates, through every transform on the way; null: the window's.
    Point locationIn(const View* view) const;
    Point previousLocationIn(const View* view) const;
    std::size_t tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }
    // The view the touch landed on (hit testing at its start) and its window; null once gone.
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const { return window_.lock(); }
    // The recognisers that receive this touch (those of its view and the view's ancestors that
    // accepted it), deepest view first.
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;

    // Moves the touch for its next event: the present location becomes the previous one.
    // `timestamp` negative means now.
    void update(TouchPhase phase, Point locationInWindow, double timestamp = -1);
    void setTapCount(std::size_t count) { tapCount_ = count; }

    Touch(Point location, double timestamp, std::size_t tapCount);

private:
    friend class Window;
    friend class GestureRecognizer;

    TouchPhase phase_ = TouchPhase::Began;
    Point location_;
    Point previousLocation_;
    double timestamp_ = 0;
    std::size_t tapCount_ = 0;
    std::weak_ptr<View> view_;
    std::weak_ptr<Window> window_;
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
    // Delivery state kept by the window: a recogniser took the touch from its view (the view was
    // sent touchesCancelled), or the view's delivery is held back while a recogniser that
    // delays touches decides; `heldPhases_` are the phases not yet delivered.
    bool cancelledForView_ = false;
    bool deliveryHeld_ = false;
    bool viewSawBegan_ = false;
    std::vector<TouchPhase> heldPhases_;
};

}  // namespace platform::ui
