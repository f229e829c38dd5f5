#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/location/MapGeometry.h"

namespace platform::location {

// The keys of a placemark's address (the address book's postal address keys).
constexpr const char* kAddressStreetKey = "Street";
constexpr const char* kAddressCityKey = "City";
constexpr const char* kAddressStateKey = "State";
constexpr const char* kAddressZIPKey = "ZIP";
constexpr const char* kAddressCountryKey = "Country";

// A place on the map with its postal address, as the maps application is handed it.
class Placemark {
public:
    using AddressDictionary = std::map<std::string, std::string>;

    static std::shared_ptr<Placemark> create(Coordinate coordinate, AddressDictionary addressDictionary = {});
    Placemark(Coordinate coordinate, AddressDictionary addressDictionary);

    Coordinate coordinate() const { return coordinate_; }
    const AddressDictionary& addressDictionary() const { return addressDictionary_; }

private:
    Coordinate coordinate_;
    AddressDictionary addressDictionary_;
};

}  // namespace platform::location
