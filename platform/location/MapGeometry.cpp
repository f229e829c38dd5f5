/*
 * Converts between degrees and a square Mercator world map, and turns sizes in metres into spans
 * in degrees. The two conversions undo each other within the map's latitudes. Distances between
 * map points go back through degrees to Location, because the map's scale grows away from the
 * equator.
 */
#include "platform/location/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/location/Location.h"

namespace platform::location {

namespace {
constexpr double kEarthRadius = 6'378'137;  // metres, at the equator
constexpr double kMetersPerDegree = kEarthRadius * std::numbers::pi / 180;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
}  // namespace

MapPoint mapPointForCoordinate(Coordinate coordinate) {
    // Towards a pole the logarithm below grows without bound, so latitude 90 is placed where 85.05
    // is, at the top edge. Longitude is not clamped.
    const double latitude = std::clamp(coordinate.latitude, -kMapMaxLatitude, kMapMaxLatitude);
    const double x = (coordinate.longitude + 180) / 360 * kMapWorldSize;
    // At the equator the logarithm is 0, which gives half the world size, 134,217,728.
    const double y = (1 - std::log(std::tan(radians(latitude)) + 1 / std::cos(radians(latitude))) / std::numbers::pi) / 2 *
                     kMapWorldSize;
    return {x, y};
}

Coordinate coordinateForMapPoint(MapPoint point) {
    const double longitude = point.x / kMapWorldSize * 360 - 180;
    const double n = std::numbers::pi * (1 - 2 * point.y / kMapWorldSize);
    const double latitude = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    return {latitude, longitude};
}

double metersBetweenMapPoints(MapPoint a, MapPoint b) {
    const auto from = coordinateForMapPoint(a);
    const auto to = coordinateForMapPoint(b);
    return Location{from.latitude, from.longitude}.distanceFrom(Location{to.latitude, to.longitude});
}

CoordinateRegion regionMakeWithDistance(Coordinate center, double latitudinalMeters, double longitudinalMeters) {
    // A degree of longitude shrinks with the cosine of latitude: at 60 degrees, 1000 m spans about
    // 0.018 degrees, against 0.009 at the equator. The floor keeps the division finite at the
    // poles.
    const double cosine = std::max(std::cos(radians(center.latitude)), 1e-6);
    return {center, {latitudinalMeters / kMetersPerDegree, longitudinalMeters / (kMetersPerDegree * cosine)}};
}

bool isValidCoordinate(Coordinate coordinate) {
    return std::isfinite(coordinate.latitude) && std::isfinite(coordinate.longitude) &&
           std::abs(coordinate.latitude) <= 90 && std::abs(coordinate.longitude) <= 180;
}

}  // namespace platform::location
