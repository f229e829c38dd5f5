#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A clock time of a timetable: "905" is 9:05, "1715" 17:15. Hours above 23 or minutes above 59
// are no time.
class F2FlightTime {
public:
    static std::optional<F2FlightTime> initWithTimeString(const std::string& text);
    F2FlightTime(std::uint32_t hours, std::uint32_t minutes) : m_hours(hours), m_minutes(minutes) {}

    std::uint32_t hours() const { return m_hours; }
    std::uint32_t minutes() const { return m_minutes; }
    // "9:05a", "12:30p", "11:59p".
    std::string formatForDisplay() const;
    // "9:05".
    std::string description() const;
    // 1715 for 17:15.
    std::uint32_t numericTime() const { return m_hours * 100 + m_minutes; }
    // "2h 15m" for 135.
    static std::string formatDurationForDisplay(std::uint32_t minutes);

private:
    std::uint32_t m_hours;
    std::uint32_t m_minutes;
};
