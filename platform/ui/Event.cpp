/*
 * Builds input events and picks out the touches that belong to one view, window or gesture
 * recognizer. Each query scans the event's touches afresh and returns a new set in the same order,
 * empty when nothing matches.
 */
#include "platform/ui/Event.h"

#include <algorithm>

#include "platform/foundation/Date.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

Event::Event(EventType type, TouchSet touches, double timestamp, EventSubtype subtype)
    : type_(type),
      subtype_(subtype),
      timestamp_(timestamp < 0 ? Date::now().secondsSince1970 : timestamp),
      touches_(std::move(touches)) {}

TouchSet Event::touchesFor(const View* view) const {
    TouchSet result;
    for (const auto& touch : touches_) {
        if (touch->view().get() == view) result.push_back(touch);
    }
    return result;
}

TouchSet Event::touchesForWindow(const Window* window) const {
    TouchSet result;
    for (const auto& touch : touches_) {
        auto w = touch->window();
        // A touch without a window passes for whichever window is asked about, so it can turn up
        // in the results of several windows.
        if (!w || w.get() == window) result.push_back(touch);
    }
    return result;
}

TouchSet Event::touchesFor(const GestureRecognizer* recognizer) const {
    TouchSet result;
    for (const auto& touch : touches_) {
        auto list = touch->gestureRecognizers();
        if (std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == recognizer; })) {
            result.push_back(touch);
        }
    }
    return result;
}

}  // namespace platform::ui
