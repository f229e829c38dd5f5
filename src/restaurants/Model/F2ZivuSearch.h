#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/location/Location.h"

class F2ZivuListItem;

// The criteria of one restaurant search and the page it asks for (results count from 1). A copy
// shares the list items and the position. Main thread.
class F2ZivuSearch {
public:
    static std::shared_ptr<F2ZivuSearch> search();
    static std::shared_ptr<F2ZivuSearch> searchNearby();
    F2ZivuSearch();

    std::shared_ptr<F2ZivuSearch> copy() const { return std::make_shared<F2ZivuSearch>(*this); }
    // Cuisine, expense, radius and meal equal as items, private dining and delivery the same.
    bool filtersAreEqualTo(const F2ZivuSearch& other) const;

    std::uint32_t start = 1;
    std::uint32_t end = 20;
    std::optional<std::string> state;
    std::optional<std::string> country;
    std::shared_ptr<F2ZivuListItem> cuisine;
    std::shared_ptr<F2ZivuListItem> meal;
    std::shared_ptr<F2ZivuListItem> sort;
    std::optional<std::string> name;
    std::optional<std::string> city;
    std::optional<std::string> street;
    std::optional<std::string> zip;
    std::optional<platform::location::Location> location;
    std::shared_ptr<F2ZivuListItem> radius;
    std::shared_ptr<F2ZivuListItem> expense;
    bool onlyVIP = false;
    bool onlyOwnerReviews = false;
    bool onlyLyreReviews = false;
    bool privateDining = false;
    bool outdoorDining = false;  // kept, never sent
    bool delivery = false;
};
