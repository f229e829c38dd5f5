#include "src/foundation/kxlib/KXDateTime.h"

#include <cmath>

#include "platform/foundation/Date.h"
#include "platform/text/Calendar.h"

namespace {

std::tm kxDateTimeFields(const platform::text::DateComponents& parts, bool summerTime) {
    std::tm local{};
    local.tm_year = parts.year - 1900;
    local.tm_mon = parts.month - 1;
    local.tm_mday = parts.day;
    local.tm_hour = parts.hour;
    local.tm_min = parts.minute;
    local.tm_sec = parts.second;
    local.tm_wday = parts.weekday - 1;
    local.tm_isdst = summerTime ? 1 : 0;
    return local;
}

// That instant as the device's time zone sees it (the platform's local zone, which the device
// settings and tests set; never the host's TZ behind the platform's back).
std::tm kxDateTimeLocal(std::int64_t seconds) {
    const platform::Date date{static_cast<double>(seconds)};
    const auto zone = platform::text::TimeZone::local();
    return kxDateTimeFields(platform::text::Calendar::components(date, zone), zone.isDaylightSavingTime(date));
}

}  // namespace

KXDateTime::KXDateTime() : KXDateTime(static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970))) {}

KXDateTime::KXDateTime(std::int64_t secondsSince1970) : m_time(secondsSince1970), m_tm(kxDateTimeLocal(secondsSince1970)) {}

KXDateTime::KXDateTime(int year, int month, int day) {
    // The calendar rolls the fields over (29 February of a common year is 1 March) and decides
    // whether summer time applies that day, so that every date starts at its local midnight.
    platform::text::DateComponents parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    const platform::Date midnight = platform::text::Calendar::date(parts);
    m_time = static_cast<std::int64_t>(std::floor(midnight.secondsSince1970));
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
