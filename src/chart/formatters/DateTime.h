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
    explicit DateTime(double seconds);
};

}  // namespace Kestrolan::Mobile::Util
