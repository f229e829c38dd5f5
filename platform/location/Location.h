#pragma once

#include "platform/foundation/Date.h"

namespace platform::location {

// One position fix: degrees, metres, and when it was taken.
struct Location {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;
    platform::Date timestamp{};

    // Great-circle distance in metres.
    double distanceFrom(const Location& other) const;
};

}  // namespace platform::location
