#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

namespace platform {

// How an event shows the person's time in the calendar.
enum class EventAvailability { NotSupported = -1, Busy = 0, Free = 1, Tentative = 2, Unavailable = 3 };

// One event of the device's calendar. An all-day event covers the calendar days of its start and
// end; `timeZone` (a zone identifier) is the zone its times are read in, none for floating times.
struct CalendarEvent {
    std::string title;
    Date startDate;
    Date endDate;
    bool allDay = false;
    std::optional<std::string> timeZone;
    std::optional<std::string> notes;
    std::optional<std::string> location;
    EventAvailability availability = EventAvailability::Busy;

    bool operator==(const CalendarEvent&) const = default;
};

// The device's calendar: the access question (asked once per home; the answer is remembered in
// Library/Calendar/Access.plist) and the saved events (Library/Calendar/Events.plist), which tests
// read back. The person's answer to the question is set with `setAccessAnswer` (yes until set).
// Main thread for the answers; the store's files are written whole.
class EventStore : public Object {
public:
    enum class EntityType { Event = 0, Reminder = 1 };

    static std::shared_ptr<EventStore> create();

    // The remembered answer, or the question's (then remembered); the completion runs on the main
    // queue, after the call has returned.
    void requestAccessToEntityType(EntityType type, std::function<void(bool granted)> completion);
    // Whether the home holds an answer.
    static std::optional<bool> rememberedAccess();
    // What the person answers the next time the question is asked; forgets a remembered answer.
    static void setAccessAnswer(bool granted);

    // Adds the event to the calendar; false when access was not granted or the file cannot be written.
    bool saveEvent(const CalendarEvent& event);
    static std::vector<CalendarEvent> savedEvents();
    // Forgets the answers and the events (tests).
    static void resetForTesting();
};

}  // namespace platform
