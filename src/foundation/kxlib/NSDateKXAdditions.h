#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/text/DateComponents.h"
#include "platform/text/TimeZone.h"

namespace platform::text {
class DateFormatter;
}
class KXTimeAgo;

// Amounts to add to a date: each field moves the date by that many of its unit (calendar units
// keep the wall-clock time, time units add elapsed time), largest first.
struct KXDateComponentsDelta {
    int years = 0;
    int months = 0;
    int weeks = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// Date helpers every screen uses, on the Gregorian calendar of the device's time zone
// (`TimeZone::local()`), unless a zone is given. Any thread.
class NSDateKXAdditions {
public:
    NSDateKXAdditions() = delete;

    // The integer date form yyyymmdd: 00:00 of day n % 100, month n / 100 % 100, year n / 10000.
    static platform::Date dateWithKXDate(int yyyymmdd);
    static int kxDate(platform::Date date);

    static std::shared_ptr<KXTimeAgo> kxTimeAgo(platform::Date date);

    // The date in RFC 3339 form in the device's zone, "2013-05-07T14:30:15.250+05:30", by one
    // shared formatter (made on first use, set again whenever the device's zone or the zone's
    // offset for the date printed differs from the one set up; under one lock).
    static std::string rfc3339DateString(platform::Date date);
    // Sets a formatter up for RFC 3339 output in `zone`: POSIX locale, the pattern
    // "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'SSS" and the zone's offset from GMT at `offsetAt` fixed
    // into it as a quoted suffix ("'+00:00'" within 59 seconds of GMT).
    static void configureRfc3339DateFormatter(platform::text::DateFormatter& formatter,
                                              const platform::text::TimeZone& zone,
                                              platform::Date offsetAt = platform::Date::now());

    // Reads "yyyy-MM-ddThh:mm:ss[.fff]" followed by "Z" (anything after it ignored) or by a sign
    // and exactly "hhmm" or "hh:mm"; white space between the parts is skipped. nullopt otherwise
    // (no seconds, no zone, "+1").
    static std::optional<platform::Date> dateFromISO8601DateString(std::string_view text);

    // Same day (day, month and year) in the device's zone, or in `zone`; false without an other date.
    static bool isSameDay(platform::Date date, std::optional<platform::Date> other);
    static bool isSameDay(platform::Date date, std::optional<platform::Date> other, const platform::text::TimeZone& zone);
    static bool isSameMonth(platform::Date date, std::optional<platform::Date> other);
    static bool isSameMonth(platform::Date date, std::optional<platform::Date> other, const platform::text::TimeZone& zone);

    // On the same day as now: the prefix (none read as empty) and the time in the medium time
    // style; on another day: the date in the medium date style, a blank and the time in the short
    // time style, without the prefix. Current locale, device zone.
    static std::string lastUpdatedStringWithDayPrefix(platform::Date date, std::optional<std::string> prefix);
    // The above with the prefix "Last updated: ".
    static std::string lastUpdatedString(platform::Date date);

    // 00:00 of the current day.
    static platform::Date today();
    static platform::Date dateByAddingComponents(const KXDateComponentsDelta& components, platform::Date date);
    // The date's components in the device's zone, and in UTC.
    static platform::text::DateComponents components(platform::Date date);
    static platform::text::DateComponents componentsInUTC(platform::Date date);
};
