#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Touch.h"

namespace platform::ui {

enum class EventType { Touches, Motion, RemoteControl };
enum class EventSubtype { None, MotionShake, RemoteControlPlay, RemoteControlPause, RemoteControlTogglePlayPause };

// One input event: the touches that changed (and those still down) at one moment, or a motion.
class Event {
public:
    // `timestamp` in seconds of the platform clock; negative means now.
    explicit Event(EventType type, TouchSet touches = {}, double timestamp = -1,
                   EventSubtype subtype = EventSubtype::None);
    static Event touches(TouchSet touches, double timestamp = -1) { return Event(EventType::Touches, std::move(touches), timestamp); }
    static Event motion(EventSubtype subtype, double timestamp = -1) { return Event(EventType::Motion, {}, timestamp, subtype); }

    EventType type() const { return type_; }
    EventSubtype subtype() const { return subtype_; }
    double timestamp() const { return timestamp_; }
    const TouchSet& allTouches() const { return touches_; }
    // The touches whose view is `view` (or, for the window form, whose window is `window`).
    TouchSet touchesFor(const View* view) const;
    TouchSet touchesForWindow(const Window* window) const;
    // The touches `recognizer` receives.
    TouchSet touchesFor(const GestureRecognizer* recognizer) const;

private:
    EventType type_;
    EventSubtype subtype_;
    double timestamp_;
    TouchSet touches_;
};

}  // namespace platform::ui
