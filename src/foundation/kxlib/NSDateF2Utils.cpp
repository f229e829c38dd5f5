/*
 * Finds day boundaries by replacing the time fields of a calendar date rather than by subtracting
 * seconds. The two current-day functions share one helper and differ only in the time they ask
 * for.
 */
#include "src/foundation/kxlib/NSDateF2Utils.h"

#include "platform/text/Calendar.h"

namespace F2Utils {

namespace {

platform::Date nsDateF2UtilsCurrentDayAt(const std::optional<platform::text::TimeZone>& zone, int hour, int minute,
                                         int second) {
    // The zone also decides which day is current: at 23:30 UTC a zone two hours ahead is already
    // in the next day.
    const platform::text::TimeZone calendarZone = zone.value_or(platform::text::TimeZone::local());
    platform::text::DateComponents c = platform::text::Calendar::components(platform::Date::now(), calendarZone);
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    // Clears the fraction, so the end of a day is exactly 23:59:59.
    c.nanosecond = 0;
    return platform::text::Calendar::date(c, calendarZone);
}

}  // namespace

platform::Date startOfCurrentDayInTimeZone(const std::optional<platform::text::TimeZone>& zone) {
    return nsDateF2UtilsCurrentDayAt(zone, 0, 0, 0);
}

platform::Date endOfCurrentDayInTimeZone(const std::optional<platform::text::TimeZone>& zone) {
    return nsDateF2UtilsCurrentDayAt(zone, 23, 59, 59);
}

platform::Date startOfDay(platform::Date date) { return platform::text::Calendar::startOfDay(date); }

platform::Date changedByDays(platform::Date date, int days) {
    return platform::text::Calendar::adding(date, platform::text::Calendar::Unit::Day, days);
}

}  // namespace F2Utils
