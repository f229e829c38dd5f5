#pragma once

#include "platform/foundation/Date.h"
#include "platform/text/DateComponents.h"
#include "platform/text/TimeZone.h"

namespace platform::text {

// Gregorian calendar arithmetic in a time zone. Adding days, weeks, months or years keeps the
// wall-clock time across a daylight-saving change (one day after 12:00 is 12:00 the next day,
// 23 or 25 hours later); adding hours, minutes or seconds adds elapsed time. A wall-clock time
// that a change skips resolves to the time after the gap, one that repeats to its first
// occurrence. Fractions of a second carry through unchanged.
//
// Each thread keeps its own ICU calendar, so these functions are safe from any thread.
class Calendar {
public:
    enum class Unit { Year, Month, WeekOfYear, Day, Hour, Minute, Second };

    static DateComponents components(Date date, const TimeZone& zone = TimeZone::local());
    static Date date(const DateComponents& components, const TimeZone& zone = TimeZone::local());
    static Date adding(Date date, Unit unit, int amount, const TimeZone& zone = TimeZone::local());
    static Date startOfDay(Date date, const TimeZone& zone = TimeZone::local());
    static bool isSameDay(Date a, Date b, const TimeZone& zone = TimeZone::local());
    // The number of Sunday-to-Saturday weeks that touch a month (4 to 6): the rows of a month
    // page whose weeks start on Sunday.
    static int weeksOfMonth(int year, int month, const TimeZone& zone = TimeZone::local());
};

}  // namespace platform::text
