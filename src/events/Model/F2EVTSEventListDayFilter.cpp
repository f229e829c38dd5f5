/*
 * Prepares a fetched list for display by sorting it and then dropping events outside the chosen
 * days. Each step returns a new list that shares the event objects and leaves its input unchanged.
 * Filtering walks the events in order, so the sorted order survives it.
 */
#include "src/events/Model/F2EVTSEventListDayFilter.h"

#include <algorithm>

#include "platform/text/TimeZone.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

namespace {

using platform::text::TimeZone;

// A day as a comparable number (yyyymmdd) in a zone.
int dayIn(platform::Date date, const TimeZone& zone) {
    // Callers pass the device's zone or UTC, the two cases told apart here.
    const auto c = zone == TimeZone::utc() ? NSDateKXAdditions::componentsInUTC(date) : NSDateKXAdditions::components(date);
    // Month and day together stay below 10000, so comparing the numbers compares the days: 5 March
    // 2024 gives 20240305, which is less than 20240401.
    return c.year * 10000 + c.month * 100 + c.day;
}

}  // namespace

std::shared_ptr<F2EVTSEventList> F2EVTSEventListDayFilter::postProcessEventList(const F2EVTSEventList& list,
                                                                               const F2EVTSEventListParameters& parameters) {
    return filterEventList(*sortEventList(list), parameters);
}

std::shared_ptr<F2EVTSEventList> F2EVTSEventListDayFilter::sortEventList(const F2EVTSEventList& list) {
    // A copy, because the list's own vector is const and cannot be reordered.
    auto events = list.eventList();
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        const bool da = a && a->dateTime, db = b && b->dateTime;
        // When just one of the two has a date, that one goes first. Two undated events compare as
        // equal below, which keeps the ordering consistent and leaves them to the stable sort.
        if (da != db) return da;
        return da && a->dateTime->secondsSince1970 > b->dateTime->secondsSince1970;
    });
    return F2EVTSEventList::create(std::move(events), list.eventsTruncated());
}

std::shared_ptr<F2EVTSEventList> F2EVTSEventListDayFilter::filterEventList(const F2EVTSEventList& list,
                                                                          const F2EVTSEventListParameters& parameters) {
    const auto& range = parameters.dateRange;
    if (!range || !range->isComplete()) return F2EVTSEventList::create(list.eventList(), list.eventsTruncated());
    // The chosen days are calendar days of the device; an event without market time is a UTC
    // date, so its day is compared with the same calendar day numbers.
    const int firstDay = dayIn(*range->dateStart, TimeZone::local());
    const int lastDay = dayIn(*range->dateEnd, TimeZone::local());
    std::vector<std::shared_ptr<const F2EVTSEvent>> kept;
    for (const auto& event : list.eventList()) {
        if (!event || !event->dateTime) {
            kept.push_back(event);
            continue;
        }
        // Taking a UTC date's day in the device's zone could move it: midnight UTC on 5 March is
        // still 4 March in New York.
        const int day = dayIn(*event->dateTime, event->marketTimeSpecified ? TimeZone::local() : TimeZone::utc());
        if (day >= firstDay && day <= lastDay) kept.push_back(event);
    }
    return F2EVTSEventList::create(std::move(kept), list.eventsTruncated());
}
