/*
 * Does Gregorian date arithmetic in a given time zone through ICU. A date is split into whole
 * seconds, which go to ICU as milliseconds, and nanoseconds, which bypass it and are joined on
 * again at the end. The functions share one calendar per thread, so each sets the zone and then
 * the time or fields before it reads anything, and none relies on what an earlier call left there.
 */
#include "platform/text/Calendar.h"

#include <cmath>
#include <optional>

#include <unicode/gregocal.h>

#include "platform/text/TextDetail.h"

namespace platform::text {

namespace {

// A date split into whole seconds (for ICU, which counts milliseconds in a double) and the
// nanoseconds that remain.
struct CalendarSplit {
    double wholeSeconds;
    int nanoseconds;
};

CalendarSplit calendarSplit(Date date) {
    // Rounding down keeps the remainder positive before 1970 too: -0.25 becomes -1 whole second
    // and 750,000,000 nanoseconds.
    double whole = std::floor(date.secondsSince1970);
    auto nanos = static_cast<long long>(std::llround((date.secondsSince1970 - whole) * 1e9));
    // Rounding can reach a full second: 9.9999999996 gives 1,000,000,000 nanoseconds, which is
    // carried to become 10 seconds and 0.
    if (nanos >= 1'000'000'000) {
        whole += 1;
        nanos -= 1'000'000'000;
    }
    return {whole, static_cast<int>(nanos)};
}

// ICU time is in milliseconds: 2000 with 250,000,000 nanoseconds gives 2.25 seconds.
Date calendarJoin(double udate, int nanoseconds) { return Date{udate / 1000.0 + nanoseconds / 1e9}; }

// This thread's calendar, set to `zone`. Building a calendar costs far more than using it, and a
// calendar may not be shared between threads.
icu::Calendar& calendarFor(const TimeZone& zone) {
    thread_local std::unique_ptr<icu::GregorianCalendar> calendar;
    thread_local std::optional<TimeZone> calendarZone;  // keeps the zone compared below alive
    if (!calendar) {
        UErrorCode status = U_ZERO_ERROR;
        calendar = std::make_unique<icu::GregorianCalendar>(icu::Locale::getRoot(), status);
        detail::checkIcu(status, "Calendar");
        // Lenient mode accepts fields out of range and carries them over, so day 32 of January
        // means 1 February.
        calendar->setLenient(true);
    }
    // Zones are compared by the address of their ICU object. The stored copy keeps that object
    // alive; otherwise a new zone could appear at the same address and be taken for the old one.
    if (!calendarZone || &detail::IcuAccess::zone(*calendarZone) != &detail::IcuAccess::zone(zone)) {
        calendar->setTimeZone(detail::IcuAccess::zone(zone));
        calendarZone = zone;
    }
    return *calendar;
}

int calendarGet(icu::Calendar& calendar, UCalendarDateFields field) {
    UErrorCode status = U_ZERO_ERROR;
    const int value = calendar.get(field, status);
    detail::checkIcu(status, "Calendar field");
    return value;
}

double calendarTime(icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    const UDate time = calendar.getTime(status);
    detail::checkIcu(status, "Calendar time");
    return time;
}

void calendarSetTime(icu::Calendar& calendar, double udate) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(udate, status);
    detail::checkIcu(status, "Calendar set time");
}

UCalendarDateFields calendarField(Calendar::Unit unit) {
    switch (unit) {
        case Calendar::Unit::Year: return UCAL_YEAR;
        case Calendar::Unit::Month: return UCAL_MONTH;
        case Calendar::Unit::WeekOfYear: return UCAL_WEEK_OF_YEAR;
        case Calendar::Unit::Day: return UCAL_DATE;
        case Calendar::Unit::Hour: return UCAL_HOUR_OF_DAY;
        case Calendar::Unit::Minute: return UCAL_MINUTE;
        // Leaves the switch for the return below, which also gives values outside the enumerators
        // a result.
        case Calendar::Unit::Second: break;
    }
    return UCAL_SECOND;
}

}  // namespace

DateComponents Calendar::components(Date date, const TimeZone& zone) {
    const auto split = calendarSplit(date);
    icu::Calendar& calendar = calendarFor(zone);
    calendarSetTime(calendar, split.wholeSeconds * 1000.0);
    DateComponents c;
    // The extended year has no era: 1 BC is year 0 and earlier years are negative. date() sets the
    // same field, so years survive a round trip.
    c.year = calendarGet(calendar, UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, so January is 0 there and 1 here; date() subtracts the 1 again.
    c.month = calendarGet(calendar, UCAL_MONTH) + 1;
    c.day = calendarGet(calendar, UCAL_DATE);
    c.hour = calendarGet(calendar, UCAL_HOUR_OF_DAY);
    c.minute = calendarGet(calendar, UCAL_MINUTE);
    c.second = calendarGet(calendar, UCAL_SECOND);
    c.nanosecond = split.nanoseconds;
    c.weekday = calendarGet(calendar, UCAL_DAY_OF_WEEK);
    return c;
}

Date Calendar::date(const DateComponents& components, const TimeZone& zone) {
    icu::Calendar& calendar = calendarFor(zone);
    // Drops fields left by the previous use, such as a weekday or week number, which could
    // otherwise compete with the day set below. The weekday in the components is not used.
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, components.year);
    calendar.set(UCAL_MONTH, components.month - 1);
    calendar.set(UCAL_DATE, components.day);
    calendar.set(UCAL_HOUR_OF_DAY, components.hour);
    calendar.set(UCAL_MINUTE, components.minute);
    calendar.set(UCAL_SECOND, components.second);
    calendar.set(UCAL_MILLISECOND, 0);
    return calendarJoin(calendarTime(calendar), components.nanosecond);
}

Date Calendar::adding(Date date, Unit unit, int amount, const TimeZone& zone) {
    const auto split = calendarSplit(date);
    icu::Calendar& calendar = calendarFor(zone);
    calendarSetTime(calendar, split.wholeSeconds * 1000.0);
    UErrorCode status = U_ZERO_ERROR;
    // ICU works on calendar fields: 31 January plus one month is pinned to the last day of
    // February, and adding a day keeps the local clock time across a daylight saving change, while
    // adding 24 hours need not.
    calendar.add(calendarField(unit), amount, status);
    detail::checkIcu(status, "Calendar add");
    return calendarJoin(calendarTime(calendar), split.nanoseconds);
}

Date Calendar::startOfDay(Date date, const TimeZone& zone) {
    const auto split = calendarSplit(date);
    icu::Calendar& calendar = calendarFor(zone);
    calendarSetTime(calendar, split.wholeSeconds * 1000.0);
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    // The split's nanoseconds are left out on purpose, as the start of a day has no fraction.
    return calendarJoin(calendarTime(calendar), 0);
}

bool Calendar::isSameDay(Date a, Date b, const TimeZone& zone) {
    // The components are returned by value, so the second call can reuse the thread's calendar
    // without disturbing the first result.
    const auto ca = components(a, zone);
    const auto cb = components(b, zone);
    return ca.year == cb.year && ca.month == cb.month && ca.day == cb.day;
}

int Calendar::weeksOfMonth(int year, int month, const TimeZone& zone) {
    DateComponents first;
    first.year = year;
    first.month = month;
    first.day = 1;
    const Date start = date(first, zone);
    const int weekday = components(start, zone).weekday;  // 1 Sunday ... 7 Saturday
    // One month on and one day back is the last day of the month, whatever its length; for
    // December it passes through 1 January and gives 31.
    const int days = components(adding(adding(start, Unit::Month, 1, zone), Unit::Day, -1, zone), zone).day;
    // Counts the rows of a month grid whose weeks begin on Sunday: blank cells before the 1st plus
    // the days, divided by 7 and rounded up by the + 6. May 2021 starts on a Saturday, so (6 + 31
    // + 6) / 7 = 6; February 2015 starts on a Sunday, so (0 + 28 + 6) / 7 = 4.
    return (weekday - 1 + days + 6) / 7;
}

}  // namespace platform::text
