#pragma once

#include <cstdint>

// Calendar unit flags, as the platform's calendar numbers them.
enum KXCalendarUnit : std::uint32_t {
    KXCalendarUnitEra = 2,
    KXCalendarUnitYear = 4,
    KXCalendarUnitMonth = 8,
    KXCalendarUnitDay = 16,
    KXCalendarUnitHour = 32,
    KXCalendarUnitMinute = 64,
    KXCalendarUnitSecond = 128,
    KXCalendarUnitWeek = 256,
    KXCalendarUnitWeekday = 512,
    KXCalendarUnitWeekdayOrdinal = 1024,
};

// A count of one calendar unit: "3 months", "5 minutes". The constant tables of periods end with
// a pair of zeros.
struct CalendarPeriod {
    std::uint32_t unit = 0;
    std::uint32_t count = 0;

    bool operator==(const CalendarPeriod&) const = default;
};
