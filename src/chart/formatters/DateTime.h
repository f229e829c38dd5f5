#pragma once

#include <cstdint>
#include <ctime>

namespace Kestrolan::Mobile::Util {

// A time broken down in the device's time zone, with the time it was made from.
struct DateTime {
    std::tm fields{};
    std::int64_t time = 0;  // seconds since 1970-01-01 UTC

    DateTime() = default;
    // Truncates `seconds` and breaks it down in the device's zone (platform::text::TimeZone::local).
    // The fields carry the zone's offset and daylight flag; their zone name stays empty, and
    // DateTimeFormatter fills it in for a pattern that prints it.
    explicit DateTime(double seconds);
};

}  // namespace Kestrolan::Mobile::Util
