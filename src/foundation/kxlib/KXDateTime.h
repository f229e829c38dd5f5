#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// A small broken-down local time for the core: an instant (seconds since 1970, 64 bits so that
// it runs past 2038) and that instant in the device's time zone (`platform::text::TimeZone::local()`),
// held as a POSIX `struct tm`.
class KXDateTime {
public:
    // Now, by the platform clock.
    KXDateTime();
    explicit KXDateTime(std::int64_t secondsSince1970);
    // Local midnight of that day; the fields roll over (29 February of a common year becomes
    // 1 March). `month` counts from 1.
    KXDateTime(int year, int month, int day);
    virtual ~KXDateTime();
    KXDateTime(const KXDateTime& other) = default;
    KXDateTime& operator=(const KXDateTime& other);

    // Whether that instant, in local time, has the same day of month, month and year.
    bool isSameDay(std::int64_t secondsSince1970) const;

    int day() const { return m_tm.tm_mday; }
    int hour() const { return m_tm.tm_hour; }
    int minute() const { return m_tm.tm_min; }
    int second() const { return m_tm.tm_sec; }
    // 0 to 11, and years since 1900, as `struct tm` holds them.
    int month() const { return m_tm.tm_mon; }
    int year() const { return m_tm.tm_year; }
    const std::tm& localTime() const { return m_tm; }

    // "Jan" ... "Dec" for months 0 to 11; the empty string otherwise.
    std::string monthAsString() const { return monthAsString(m_tm.tm_mon); }
    static std::string monthAsString(int month);

    std::int64_t time() const { return m_time; }
    operator std::int64_t() const { return m_time; }

private:
    std::int64_t m_time = 0;
    std::tm m_tm{};
};
