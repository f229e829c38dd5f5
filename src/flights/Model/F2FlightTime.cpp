/*
 * Parses three- or four-digit clock text into hours and minutes and formats times and durations
 * for display. Parsing checks the ranges, while the public constructor takes its numbers as given.
 */
#include "src/flights/Model/F2FlightTime.h"

#include <cctype>
#include <cstdio>

std::optional<F2FlightTime> F2FlightTime::initWithTimeString(const std::string& text) {
    if (text.size() != 3 && text.size() != 4) return std::nullopt;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // The last two digits are the minutes and the rest the hours: "905" splits into "9" and "05".
    // The digit check above keeps stoul from throwing.
    const std::size_t hourDigits = text.size() - 2;
    const auto hours = static_cast<std::uint32_t>(std::stoul(text.substr(0, hourDigits)));
    const auto minutes = static_cast<std::uint32_t>(std::stoul(text.substr(hourDigits)));
    // "2575" would read 25:75: a time the timetable cannot mean.
    if (hours > 23 || minutes > 59) return std::nullopt;
    return F2FlightTime(hours, minutes);
}

std::string F2FlightTime::formatForDisplay() const {
    char text[16];
    // Midnight keeps its 0, so 0:05 shows as "0:05a"; noon stays 12 with "p", and from 13 on 12 is
    // subtracted.
    if (m_hours < 12) std::snprintf(text, sizeof text, "%u:%.2ua", m_hours, m_minutes);
    else if (m_hours == 12) std::snprintf(text, sizeof text, "%u:%.2up", m_hours, m_minutes);
    else std::snprintf(text, sizeof text, "%u:%.2up", m_hours - 12, m_minutes);
    return text;
}

std::string F2FlightTime::description() const {
    char text[16];
    std::snprintf(text, sizeof text, "%u:%.2u", m_hours, m_minutes);
    return text;
}

std::string F2FlightTime::formatDurationForDisplay(std::uint32_t minutes) {
    // Minutes are not padded and the hours are shown even when 0: 45 gives "0h 45m".
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}
