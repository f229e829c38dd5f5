/*
 * Carries one finger's position, phase and time from event to event. Each update shifts the
 * present location into the previous one, and positions are kept in window coordinates and
 * converted only when a view asks.
 */
#include "platform/ui/Touch.h"

#include "platform/foundation/Date.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
double touchNow(double timestamp) { return timestamp < 0 ? Date::now().secondsSince1970 : timestamp; }
}  // namespace

// Both locations start equal, so a new touch reports no movement.
Touch::Touch(Point location, double timestamp, std::size_t tapCount)
    : location_(location), previousLocation_(location), timestamp_(touchNow(timestamp)), tapCount_(tapCount) {}

std::shared_ptr<Touch> Touch::create(Point locationInWindow, double timestamp, std::size_t tapCount) {
    return std::make_shared<Touch>(locationInWindow, timestamp, tapCount);
}

Point Touch::locationIn(const View* view) const {
    if (!view) return location_;
    // The null source view stands for window coordinates.
    return view->convertPointFrom(location_, nullptr);
}

Point Touch::previousLocationIn(const View* view) const {
    if (!view) return previousLocation_;
    return view->convertPointFrom(previousLocation_, nullptr);
}

std::vector<std::shared_ptr<GestureRecognizer>> Touch::gestureRecognizers() const {
    std::vector<std::shared_ptr<GestureRecognizer>> result;
    for (const auto& weak : recognizers_) {
        // Recognisers are held weakly, so those already destroyed are left out.
        if (auto recognizer = weak.lock()) result.push_back(recognizer);
    }
    return result;
}

void Touch::update(TouchPhase phase, Point locationInWindow, double timestamp) {
    // Must come before the new location is stored: going from (10, 10) to (15, 12) leaves (10, 10)
    // here.
    previousLocation_ = location_;
    location_ = locationInWindow;
    phase_ = phase;
    timestamp_ = touchNow(timestamp);
}

}  // namespace platform::ui
