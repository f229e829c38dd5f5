/*
 * Builds a place from a coordinate and address entries, which are stored as given, without checks,
 * and have no setters afterwards.
 */
#include "platform/location/Placemark.h"

namespace platform::location {

std::shared_ptr<Placemark> Placemark::create(Coordinate coordinate, AddressDictionary addressDictionary) {
    return std::make_shared<Placemark>(coordinate, std::move(addressDictionary));
}

Placemark::Placemark(Coordinate coordinate, AddressDictionary addressDictionary)
    : coordinate_(coordinate), addressDictionary_(std::move(addressDictionary)) {}

}  // namespace platform::location
