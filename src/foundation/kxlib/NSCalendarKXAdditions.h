#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/text/TimeZone.h"
#include "src/foundation/kxlib/CalendarPeriod.h"

// Calendar periods on the Gregorian calendar of a time zone (the device's by default): how many
// periods lie between two dates, where the period containing a time ends, and the periods the
// charts offer. Weeks begin on Sunday. Stateless; any thread.
class NSCalendarKXAdditions {
public:
    NSCalendarKXAdditions() = delete;

    // The whole periods from `from` to `to`: the difference in the period's unit divided by its
    // count. Units other than era, year, month, week, day, weekday, weekday ordinal, hour, minute
    // and second give 0; so does a `to` before `from` (the count is unsigned) and a count of 0.
    static std::uint32_t countOfPeriod(CalendarPeriod period, platform::Date from, platform::Date to,
                                       const platform::text::TimeZone& zone = platform::text::TimeZone::local());

    // For a time t in seconds since the platform's reference date (2001-01-01): with count 1, the
    // end of the unit that contains t; with a larger count, the first boundary strictly after t
    // of `count`-unit steps counted from the start of the enclosing unit (year for year and month
    // periods, month for weeks, week for days, day for hours, hour for minutes, minute for
    // seconds). Any other unit gives t unchanged. A count of 0 counts as 1.
    static double timeIntervalAtEndOfPeriod(CalendarPeriod period, double sinceReferenceDate,
                                            const platform::text::TimeZone& zone = platform::text::TimeZone::local());

    // 1 week, 1 month, 3 months, 1 year, 5 years, then {0, 0}.
    static const std::vector<CalendarPeriod>& interdayPeriods();
    // 1 s, 10 s, 1 min, 5 min, 30 min, 1 h, 2 h, 6 h, then {0, 0}.
    static const std::vector<CalendarPeriod>& intradayPeriods();

    // The whole units (one KXCalendarUnit) from `from` to `to`, negative when `to` is earlier:
    // calendar units (year, month, week, day) count wall-clock steps, time units elapsed time.
    static std::int64_t unitsBetween(std::uint32_t unit, platform::Date from, platform::Date to,
                                     const platform::text::TimeZone& zone = platform::text::TimeZone::local());
    // The start of the unit that contains `date`, and the start of the next one; false for a
    // unit that has no such range here (era).
    static bool rangeOfUnit(std::uint32_t unit, platform::Date date, const platform::text::TimeZone& zone,
                            platform::Date& start, platform::Date& end);
};
