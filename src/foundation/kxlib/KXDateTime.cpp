#include "src/foundation/kxlib/KXDateTime.h"

#include <cmath>

#include "platform/foundation/Date.h"

namespace {

std::tm kxDateTimeLocal(std::int64_t seconds) {
    std::tm local{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    localtime_r(&t, &local);
    return local;
}

}  // namespace

KXDateTime::KXDateTime() : KXDateTime(static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970))) {}

KXDateTime::KXDateTime(std::int64_t secondsSince1970) : m_time(secondsSince1970), m_tm(kxDateTimeLocal(secondsSince1970)) {}

KXDateTime::KXDateTime(int year, int month, int day) {
    m_tm = std::tm{};
    m_tm.tm_mday = day;
    m_tm.tm_mon = month - 1;
    m_tm.tm_year = year - 1900;
    // Let the time zone rules decide whether summer time applies that day: a fixed "no summer
    // time" would give 01:00 instead of midnight for every summer date.
    m_tm.tm_isdst = -1;
    m_time = static_cast<std::int64_t>(std::mktime(&m_tm));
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
