#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// What the leg details add to a leg: time zones, airports with their positions, the carrier's
// telephone and site, the day offsets and the duration ("3:05" becomes "3h 5m").
class F2FlightLegExtra {
public:
    static std::shared_ptr<F2FlightLegExtra> initWithDictionary(const platform::Value& entry);
    // "3:05 hrs" gives "3h 5m"; anything else is kept.
    static std::string normalisedDuration(const std::string& text);

    std::string airlinePhoneNumber, airlineWebsite, departureCity, departureGMTOffset, departureAirport, departureLat, departureLong,
        arrivalCity, arrivalGMTOffset, arrivalAirport, arrivalLat, arrivalLong, legDuration;
    std::int64_t departureDateOffset = 0;
    std::int64_t arrivalDateOffset = 0;
    std::optional<std::string> departureTimeZone, arrivalTimeZone;
};
