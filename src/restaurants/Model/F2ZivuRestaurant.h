#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/location/Location.h"
#include "platform/location/MapGeometry.h"
#include "src/dataservices/Request/F2Pair.h"
#include "src/restaurants/Model/F2ZivuPairs.h"

// One restaurant as the service describes it; a map annotation at its coordinate.
class F2ZivuRestaurant : public platform::location::MapAnnotation {
public:
    using Array = std::vector<std::shared_ptr<F2ZivuRestaurant>>;

    static std::shared_ptr<F2ZivuRestaurant> restaurantWithDictionary(const F2ZivuRecord& record);
    static std::shared_ptr<F2ZivuRestaurant> restaurantFromPairs(const F2Pair::Array& pairs);
    // Records split at "RestId".
    static Array restaurantsFromPairs(const F2Pair::Array& pairs);
    static std::shared_ptr<F2ZivuRestaurant> restaurantWithId(std::optional<std::string> restId, std::optional<std::string> name);

    std::optional<std::string> name, address, city, country, cuisine, email, expense, fax, openHours, phoneArea,
        phoneNumber, restId, rspHash, state, website, zip;
    float foodRating = 0;
    float goRating = 0;
    float serviceRating = 0;
    std::int32_t reviews = 0;      // peer reviews: 0 or more
    std::int32_t lyreReviews = 0;  // critics' reviews, set by the restaurant request
    platform::location::Coordinate coordinate_{};

    const std::optional<std::string>& phoneCntry() const { return m_phoneCntry; }
    // Stored with a leading "+".
    void setPhoneCntry(std::optional<std::string> code);

    // 3 don't go, 2 maybe, 1 go, 0 outside -1...1.
    int goFactor() const;
    platform::location::Location location() const;
    platform::location::Coordinate coordinate() const override { return coordinate_; }
    std::optional<std::string> title() const override { return name; }
    // "<cuisine> - <expense>".
    std::optional<std::string> subtitle() const override;
    std::string description() const;
    // The same id, or without ids the same name, address, city and country.
    bool isEqual(const F2ZivuRestaurant& other) const;

    // A review count of the service as a field holds it: negatives read as 0, the rest kept
    // up to the field's range.
    static std::int32_t countFromText(long long value);

private:
    std::optional<std::string> m_phoneCntry;
};
