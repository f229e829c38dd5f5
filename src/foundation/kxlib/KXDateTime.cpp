#include "src/foundation/kxlib/KXDateTime.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/text/TimeZone.h"

namespace {

// The C library's calendar: Gregorian for every year, also before its adoption
// in 1582 (the platform's calendar follows the historical change-over to the
// Julian one there).
std::int64_t kxDaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void kxCivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

std::int64_t kxFloorDivide(std::int64_t value, std::int64_t by) {
    const std::int64_t quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

// `struct tm` points at its zone's name: every name handed out stays for the
// process (a zone has two or three of them).
const char* kxDateTimeZoneName(const std::string& abbreviation) {
    static std::mutex namesMutex;  // guards names
    static std::set<std::string> names;
    const std::lock_guard lock(namesMutex);
    return names.insert(abbreviation).first->c_str();
}

// That instant as the device's time zone sees it (the platform's local zone,
// which the device settings and tests set; never the host's TZ behind the
// platform's back).
std::tm kxDateTimeLocal(std::int64_t seconds) {
    const platform::Date date{static_cast<double>(seconds)};
    const auto zone = platform::text::TimeZone::local();
    const int offset = zone.secondsFromGMT(date);
    const std::int64_t local = seconds + offset;
    const std::int64_t days = kxFloorDivide(local, 86400);
    const std::int64_t inDay = local - days * 86400;
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    kxCivilFromDays(days, year, month, day);

    std::tm fields{};
    fields.tm_year = static_cast<int>(year - 1900);
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = static_cast<int>(inDay / 3600);
    fields.tm_min = static_cast<int>(inDay / 60 % 60);
    fields.tm_sec = static_cast<int>(inDay % 60);
    fields.tm_wday = static_cast<int>(days - kxFloorDivide(days + 4, 7) * 7 + 4);  // 1 January 1970 was a Thursday
    fields.tm_yday = static_cast<int>(days - kxDaysFromCivil(year, 1, 1));
    fields.tm_isdst = zone.isDaylightSavingTime(date) ? 1 : 0;
    fields.tm_gmtoff = offset;
    fields.tm_zone = kxDateTimeZoneName(zone.abbreviation(date));
    return fields;
}

}  // namespace

KXDateTime::KXDateTime() : KXDateTime(static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970))) {}

KXDateTime::KXDateTime(std::int64_t secondsSince1970)
    : m_time(secondsSince1970), m_tm(kxDateTimeLocal(secondsSince1970)) {}

KXDateTime::KXDateTime(int year, int month, int day) {
    // The fields roll over (29 February of a common year is 1 March, month 13 is
    // January of the next year), and the day starts at its local midnight, in
    // summer time or not.
    const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
    const std::int64_t days =
        kxDaysFromCivil(kxFloorDivide(months, 12), static_cast<int>(months - kxFloorDivide(months, 12) * 12) + 1, 1) +
        (day - 1);
    const std::int64_t midnightAsUtc = days * 86400;
    const auto zone = platform::text::TimeZone::local();
    const auto offsetAt = [&](std::int64_t seconds) {
        return zone.secondsFromGMT(platform::Date{static_cast<double>(seconds)});
    };
    m_time = midnightAsUtc - offsetAt(midnightAsUtc - offsetAt(midnightAsUtc));
    m_tm = kxDateTimeLocal(m_time);
}

KXDateTime::~KXDateTime() = default;

KXDateTime& KXDateTime::operator=(const KXDateTime& other) {
    if (this != &other) {
        m_time = other.m_time;
        m_tm = other.m_tm;
    }
    return *this;
}

bool KXDateTime::isSameDay(std::int64_t secondsSince1970) const {
    const std::tm other = kxDateTimeLocal(secondsSince1970);
    return other.tm_mday == m_tm.tm_mday && other.tm_mon == m_tm.tm_mon && other.tm_year == m_tm.tm_year;
}

std::string KXDateTime::monthAsString(int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 0 || month > 11) return {};
    return names[month];
}
