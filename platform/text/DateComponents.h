#pragma once

namespace platform::text {

// A moment on the Gregorian calendar as a reader of a given time zone sees it. Month and day
// count from 1; weekday is 1 for Sunday through 7 for Saturday and is ignored when a date is
// made from components. Out-of-range fields roll over (month 13 is January of the next year).
struct DateComponents {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;
    int weekday = 0;

    bool operator==(const DateComponents&) const = default;
};

}  // namespace platform::text
