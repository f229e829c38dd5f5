/*
 * Computes the distance between two fixes with the haversine formula on a sphere of 6371 km
 * radius, from latitude and longitude alone; one degree of latitude comes to about 111.2 km.
 */
#include "platform/location/Location.h"

#include <cmath>

namespace platform::location {

double Location::distanceFrom(const Location& other) const {
    constexpr double kEarthRadius = 6371000.0;
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (other.latitude - latitude) * kRadians;
    const double dLon = (other.longitude - longitude) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitude * kRadians) * std::cos(other.latitude * kRadians) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    return 2 * kEarthRadius * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

}  // namespace platform::location
