#pragma once

#include <optional>
#include <string>

namespace platform::location {

// A point on the map, degrees.
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

// A part of the map: its centre and spans, degrees.
struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center{};
    CoordinateSpan span{};
};

// A point of the flat (Mercator) world map: x grows east, y south, the world kMapWorldSize wide.
struct MapPoint {
    double x = 0;
    double y = 0;
};

constexpr double kMapWorldSize = 268'435'456;  // 2^28
// The map's latitudes end where the square world map ends.
constexpr double kMapMaxLatitude = 85.05112878;

MapPoint mapPointForCoordinate(Coordinate coordinate);
Coordinate coordinateForMapPoint(MapPoint point);
// The great-circle distance between the places of two map points, metres.
double metersBetweenMapPoints(MapPoint a, MapPoint b);
// A region around `center` of `latitudinalMeters` north to south and `longitudinalMeters` east
// to west.
CoordinateRegion regionMakeWithDistance(Coordinate center, double latitudinalMeters, double longitudinalMeters);
// A latitude within the map's and a longitude within -180..180.
bool isValidCoordinate(Coordinate coordinate);

// What a map shows as a pin: a position and two texts.
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual std::optional<std::string> title() const { return std::nullopt; }
    virtual std::optional<std::string> subtitle() const { return std::nullopt; }
};

}  // namespace platform::location
