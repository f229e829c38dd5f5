/*
 * Does calendar arithmetic for chart periods by stepping real calendar units in a zone, because
 * days, months and years vary in length. Counting goes from countOfPeriod through unitsBetween to
 * a forward count that corrects an estimate by trial steps. Finding where a period ends rests on
 * rangeOfUnit, which gives the start of a unit and of the next one; longer periods repeat it from
 * the start of an enclosing unit. Apart from the two constant period tables nothing is kept
 * between calls.
 */
#include "src/foundation/kxlib/NSCalendarKXAdditions.h"

#include <cmath>
#include <optional>

#include "platform/text/Calendar.h"
#include "platform/text/DateComponents.h"

namespace {

// The calendar step of a unit (weekday counts days, weekday ordinal counts weeks).
std::optional<platform::text::Calendar::Unit> kxCalendarStepUnit(std::uint32_t unit) {
    // Era and unknown units have no step, and rangeOfUnit turns that into its false result.
    switch (unit) {
        case KXCalendarUnitYear: return platform::text::Calendar::Unit::Year;
        case KXCalendarUnitMonth: return platform::text::Calendar::Unit::Month;
        case KXCalendarUnitWeek:
        case KXCalendarUnitWeekdayOrdinal: return platform::text::Calendar::Unit::WeekOfYear;
        case KXCalendarUnitDay:
        case KXCalendarUnitWeekday: return platform::text::Calendar::Unit::Day;
        case KXCalendarUnitHour: return platform::text::Calendar::Unit::Hour;
        case KXCalendarUnitMinute: return platform::text::Calendar::Unit::Minute;
        case KXCalendarUnitSecond: return platform::text::Calendar::Unit::Second;
        default: return std::nullopt;
    }
}

// Whole calendar steps from `from` to `to` (to >= from), starting from an estimate.
std::int64_t kxCalendarWholeSteps(platform::text::Calendar::Unit unit, platform::Date from, platform::Date to,
                                  std::int64_t estimate, const platform::text::TimeZone& zone) {
    // Every trial is measured from the original date, not from the preceding trial, so a change
    // made to fit a short month cannot build up over several steps.
    auto at = [&](std::int64_t n) { return platform::text::Calendar::adding(from, unit, static_cast<int>(n), zone); };
    // The estimate only has to be near: the first loop walks back while it overshoots, the second
    // walks on while another whole step still fits. From 15 January to 10 March the month estimate
    // is 2, but two steps reach 15 March, so the result is 1.
    std::int64_t n = std::max<std::int64_t>(estimate, 0);
    while (n > 0 && at(n) > to) --n;
    while (at(n + 1) <= to) ++n;
    return n;
}

std::int64_t kxCalendarForwardUnits(std::uint32_t unit, platform::Date from, platform::Date to,
                                    const platform::text::TimeZone& zone) {
    // Callers pass the dates in ascending order, so this is never negative.
    const double elapsed = to.secondsSince1970 - from.secondsSince1970;
    switch (unit) {
        case KXCalendarUnitHour: return static_cast<std::int64_t>(std::floor(elapsed / 3600.0));
        case KXCalendarUnitMinute: return static_cast<std::int64_t>(std::floor(elapsed / 60.0));
        case KXCalendarUnitSecond: return static_cast<std::int64_t>(std::floor(elapsed));
        case KXCalendarUnitYear:
        case KXCalendarUnitMonth: {
            const platform::text::DateComponents a = platform::text::Calendar::components(from, zone);
            const platform::text::DateComponents b = platform::text::Calendar::components(to, zone);
            // Only year and month fields enter the estimate; the day and time are settled by the
            // trial steps. From June 2020 to March 2023 this is 3 * 12 - 3 = 33 months, and 33 /
            // 12 gives 2 years.
            const std::int64_t months = (static_cast<std::int64_t>(b.year) - a.year) * 12 + (b.month - a.month);
            const std::int64_t estimate = unit == KXCalendarUnitYear ? months / 12 : months;
            return kxCalendarWholeSteps(unit == KXCalendarUnitYear ? platform::text::Calendar::Unit::Year
                                                                   : platform::text::Calendar::Unit::Month,
                                        from, to, estimate, zone);
        }
        case KXCalendarUnitWeek:
        case KXCalendarUnitWeekdayOrdinal:
        case KXCalendarUnitDay:
        case KXCalendarUnitWeekday: {
            // Dividing by 86400 is only a guess, since a day with a clock change is not 24 hours
            // long. Midnight to midnight over a 23-hour day estimates 0, and the trial step raises
            // it to 1.
            const std::int64_t days = kxCalendarWholeSteps(platform::text::Calendar::Unit::Day, from, to,
                                                           static_cast<std::int64_t>(elapsed / 86400.0), zone);
            // Weeks are whole groups of seven days from the first date, not calendar weeks
            // crossed: 20 days give 2.
            return unit == KXCalendarUnitDay || unit == KXCalendarUnitWeekday ? days : days / 7;
        }
        default: return 0;  // era: one era covers every date the system meets
    }
}

}  // namespace

std::int64_t NSCalendarKXAdditions::unitsBetween(std::uint32_t unit, platform::Date from, platform::Date to,
                                                 const platform::text::TimeZone& zone) {
    if (to >= from) return kxCalendarForwardUnits(unit, from, to, zone);
    // Swapping the dates and negating rounds toward zero in both directions: 90 minutes back is -1
    // hour, not -2.
    return -kxCalendarForwardUnits(unit, to, from, zone);
}

bool NSCalendarKXAdditions::rangeOfUnit(std::uint32_t unit, platform::Date date, const platform::text::TimeZone& zone,
                                        platform::Date& start, platform::Date& end) {
    const std::optional<platform::text::Calendar::Unit> step = kxCalendarStepUnit(unit);
    if (!step) return false;
    platform::text::DateComponents c = platform::text::Calendar::components(date, zone);
    c.nanosecond = 0;
    // Each case resets its own field and falls through to the smaller ones, so the order of the
    // cases matters. For a month, 17 May 14:35:20 becomes 1 May 00:00:00; for an hour it becomes
    // 17 May 14:00:00.
    switch (unit) {
        case KXCalendarUnitYear: c.month = 1; [[fallthrough]];
        case KXCalendarUnitMonth: c.day = 1; [[fallthrough]];
        case KXCalendarUnitDay:
        case KXCalendarUnitWeekday: c.hour = 0; [[fallthrough]];
        case KXCalendarUnitHour: c.minute = 0; [[fallthrough]];
        case KXCalendarUnitMinute: c.second = 0; [[fallthrough]];
        case KXCalendarUnitSecond: start = platform::text::Calendar::date(c, zone); break;
        default: {  // weeks begin on Sunday (weekday 1)
            const platform::Date dayStart = platform::text::Calendar::startOfDay(date, zone);
            // A Wednesday has weekday 4 and goes back 3 days; a Sunday goes back 0.
            start =
                platform::text::Calendar::adding(dayStart, platform::text::Calendar::Unit::Day, -(c.weekday - 1), zone);
            break;
        }
    }
    end = platform::text::Calendar::adding(start, *step, 1, zone);
    // The loop in timeIntervalAtEndOfPeriod depends on this progress to finish.
    if (end <= start) end = platform::Date{start.secondsSince1970 + 1};  // never a range that does not move
    return true;
}

std::uint32_t NSCalendarKXAdditions::countOfPeriod(CalendarPeriod period, platform::Date from, platform::Date to,
                                                   const platform::text::TimeZone& zone) {
    // Guards the division below; the {0, 0} entry that ends the period tables therefore gives 0.
    if (period.count == 0) return 0;
    const std::int64_t units = unitsBetween(period.unit, from, to, zone);
    if (units <= 0) return 0;
    // Incomplete periods are dropped: 14 months counted in periods of 3 months give 4.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(units) / period.count);
}

double NSCalendarKXAdditions::timeIntervalAtEndOfPeriod(CalendarPeriod period, double sinceReferenceDate,
                                                        const platform::text::TimeZone& zone) {
    const platform::Date t = platform::Date::fromReferenceDate(sinceReferenceDate);
    platform::Date start;
    platform::Date end;
    if (period.count <= 1) {
        if (!rangeOfUnit(period.unit, t, zone, start, end)) return sinceReferenceDate;
        return end.sinceReferenceDate();
    }
    // A count above 1 needs a fixed origin, or the boundaries would shift with t. The weekday
    // units have a range of their own but no enclosing unit here, so with such a count they return
    // t unchanged.
    std::uint32_t enclosing = 0;
    switch (period.unit) {
        case KXCalendarUnitYear:
        case KXCalendarUnitMonth: enclosing = KXCalendarUnitYear; break;
        case KXCalendarUnitWeek: enclosing = KXCalendarUnitMonth; break;
        case KXCalendarUnitDay: enclosing = KXCalendarUnitWeek; break;
        case KXCalendarUnitHour: enclosing = KXCalendarUnitDay; break;
        case KXCalendarUnitMinute: enclosing = KXCalendarUnitHour; break;
        case KXCalendarUnitSecond: enclosing = KXCalendarUnitMinute; break;
        default: return sinceReferenceDate;
    }
    if (!rangeOfUnit(enclosing, t, zone, start, end)) return sinceReferenceDate;
    platform::Date boundary = start;
    // For 5-minute periods and t at 10:37:20 the boundaries run from 10:00 through 10:35 to 10:40,
    // which is returned. A t of exactly 10:35 also gives 10:40, because a boundary equal to t is
    // passed over.
    while (boundary <= t) {
        for (std::uint32_t i = 0; i < period.count; ++i) {
            platform::Date unitStart;
            platform::Date unitEnd;
            // The result can be ignored, as each unit let through by the switch above has a range.
            // In a month that does not begin on a Sunday the first week step is a short one,
            // ending at the first Sunday.
            rangeOfUnit(period.unit, boundary, zone, unitStart, unitEnd);
            boundary = unitEnd;
        }
    }
    return boundary.sinceReferenceDate();
}

const std::vector<CalendarPeriod>& NSCalendarKXAdditions::interdayPeriods() {
    // The {0, 0} entry is an end mark, not a period; code that walks the list has to stop there.
    static const std::vector<CalendarPeriod> periods{{KXCalendarUnitWeek, 1},  {KXCalendarUnitMonth, 1},
                                                     {KXCalendarUnitMonth, 3}, {KXCalendarUnitYear, 1},
                                                     {KXCalendarUnitYear, 5},  {0, 0}};
    return periods;
}

const std::vector<CalendarPeriod>& NSCalendarKXAdditions::intradayPeriods() {
    static const std::vector<CalendarPeriod> periods{
        {KXCalendarUnitSecond, 1}, {KXCalendarUnitSecond, 10}, {KXCalendarUnitMinute, 1},
        {KXCalendarUnitMinute, 5}, {KXCalendarUnitMinute, 30}, {KXCalendarUnitHour, 1},
        {KXCalendarUnitHour, 2},   {KXCalendarUnitHour, 6},    {0, 0}};
    return periods;
}
