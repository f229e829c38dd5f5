#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/location/MapGeometry.h"
#include "src/dataservices/Request/F2Pair.h"
#include "src/restaurants/Model/F2ZivuPairs.h"

// A place the user saved at the service.
class F2ZivuLocation {
public:
    using Array = std::vector<std::shared_ptr<F2ZivuLocation>>;

    static std::shared_ptr<F2ZivuLocation> locationWithDictionary(const F2ZivuRecord& record);
    static std::shared_ptr<F2ZivuLocation> locationFromPairs(const F2Pair::Array& pairs);
    // The same single-record reader under its second name.
    static std::shared_ptr<F2ZivuLocation> restaurantFromPairs(const F2Pair::Array& pairs);
    // Records split at "LocName".
    static Array locationsFromPairs(const F2Pair::Array& pairs);

    std::optional<std::string> name, street, city, state, country, zip;
    platform::location::Coordinate coordinate{};
    std::string description() const;
};
