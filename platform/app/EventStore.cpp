/*
 * Keeps a calendar as two property lists in the device home's Library/Calendar folder, one with
 * the access answer and one with the events. An access request looks for an answer on disk first
 * and falls back on the in-memory next answer, which it then writes down, so that later requests
 * repeat it. Saving consults the same file, so an event is accepted only while a granting answer
 * is on disk. The mutex covers the in-memory answer alone; the files are read and written without
 * it.
 */
#include "platform/app/EventStore.h"

#include <mutex>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/PropertyList.h"

namespace platform {

namespace {

std::mutex& answerMutex() {
    static std::mutex mutex;
    return mutex;
}

bool& nextAnswer() {
    static bool answer = true;
    return answer;
}

std::filesystem::path calendarFolder() { return DeviceHome::current().library() / "Calendar"; }

void writeAccess(bool granted) {
    std::error_code ec;
    std::filesystem::create_directories(calendarFolder(), ec);
    PropertyList::writeFile(calendarFolder() / "Access.plist", Value::dictionary({{"granted", Value(granted)}}));
}

}  // namespace

std::shared_ptr<EventStore> EventStore::create() { return std::make_shared<EventStore>(); }

std::optional<bool> EventStore::rememberedAccess() {
    const auto stored = PropertyList::tryReadFile(calendarFolder() / "Access.plist");
    // A missing file, a root that is no dictionary and a "granted" that is no boolean all count as
    // never asked, so the next request goes back to the in-memory answer.
    if (!stored || !stored->isDictionary() || !(*stored)["granted"].isBool()) return std::nullopt;
    return (*stored)["granted"].boolValue();
}

void EventStore::setAccessAnswer(bool granted) {
    {
        std::lock_guard lock(answerMutex());
        nextAnswer() = granted;
    }
    // requestAccessToEntityType consults the file first, so the new answer takes effect only once
    // the old file is gone. Removing a file that does not exist is no error.
    std::error_code ec;
    std::filesystem::remove(calendarFolder() / "Access.plist", ec);
}

// The entity type is ignored: events and reminders share one answer.
void EventStore::requestAccessToEntityType(EntityType, std::function<void(bool granted)> completion) {
    auto granted = rememberedAccess();
    if (!granted) {
        {
            std::lock_guard lock(answerMutex());
            granted = nextAnswer();
        }
        // Written before the completion is queued, so that a completion can go on to call
        // saveEvent, which reads the file.
        writeAccess(*granted);
    }
    const bool answer = *granted;
    dispatch::Queue::main()->async([completion = std::move(completion), answer] {
        if (completion) completion(answer);
    });
}

bool EventStore::saveEvent(const CalendarEvent& event) {
    // Comparing the optional with true refuses both a denial and a question that was never
    // answered.
    if (rememberedAccess() != true) return false;
    auto stored = PropertyList::tryReadFile(calendarFolder() / "Events.plist");
    // The file holds one array, so adding an event means reading it all, appending and writing it
    // all back. Without a stored array the list starts empty.
    Value events = stored && stored->isArray() ? *stored : Value::array();
    Value entry = Value::dictionary({{"title", Value(event.title)},
                                     {"start", Value(event.startDate)},
                                     {"end", Value(event.endDate)},
                                     {"allDay", Value(event.allDay)},
                                     {"availability", Value(static_cast<std::int64_t>(event.availability))}});
    // Unset optional fields get no key, which savedEvents reads back as unset.
    if (event.timeZone) entry["timeZone"] = *event.timeZone;
    if (event.notes) entry["notes"] = *event.notes;
    if (event.location) entry["location"] = *event.location;
    events.append(std::move(entry));
    std::error_code ec;
    std::filesystem::create_directories(calendarFolder(), ec);
    try {
        PropertyList::writeFile(calendarFolder() / "Events.plist", events);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::vector<CalendarEvent> EventStore::savedEvents() {
    std::vector<CalendarEvent> out;
    const auto stored = PropertyList::tryReadFile(calendarFolder() / "Events.plist");
    if (!stored || !stored->isArray()) return out;
    for (const auto& entry : stored->asArray()) {
        CalendarEvent event;
        event.title = entry["title"].stringValue();
        // When the accessor yields null the field keeps its default from CalendarEvent.
        if (const auto* start = entry["start"].date()) event.startDate = *start;
        if (const auto* end = entry["end"].date()) event.endDate = *end;
        event.allDay = entry["allDay"].boolValue(false);
        if (const auto* zone = entry["timeZone"].string()) event.timeZone = *zone;
        if (const auto* notes = entry["notes"].string()) event.notes = *notes;
        if (const auto* location = entry["location"].string()) event.location = *location;
        const auto availability = entry["availability"].intValue(0);
        // The number is checked before the cast so that only declared enumerators come out: 2
        // becomes Tentative, while 7 or a missing key (read as 0) becomes Busy.
        event.availability = availability >= -1 && availability <= 3 ? static_cast<EventAvailability>(availability) : EventAvailability::Busy;
        out.push_back(event);
    }
    return out;
}

void EventStore::resetForTesting() {
    {
        std::lock_guard lock(answerMutex());
        nextAnswer() = true;
    }
    std::error_code ec;
    std::filesystem::remove(calendarFolder() / "Access.plist", ec);
    std::filesystem::remove(calendarFolder() / "Events.plist", ec);
}

}  // namespace platform
