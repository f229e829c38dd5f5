#pragma once

#include <cstdint>
#include <memory>

#include "platform/location/MapGeometry.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"

class F2ZivuSearch;

// One search's results as far as loaded, page by page.
class F2ZivuRestaurantList {
public:
    // "Total" (first pair; a negative one reads 0) and the restaurants of the page.
    static std::shared_ptr<F2ZivuRestaurantList> initWithSearch(std::shared_ptr<F2ZivuSearch> search, const F2Pair::Array& pairs);

    const std::shared_ptr<F2ZivuSearch>& search() const { return m_search; }
    const F2ZivuRestaurant::Array& array() const { return m_array; }
    std::uint32_t total() const { return m_total; }
    std::uint32_t start() const { return m_start; }
    std::uint32_t end() const { return m_end; }

    void appendRestaurantList(const F2ZivuRestaurant::Array& restaurants);
    void appendRestaurantList(const F2ZivuRestaurantList& next) { appendRestaurantList(next.array()); }
    std::size_t count() const { return m_array.size(); }
    std::shared_ptr<F2ZivuRestaurant> restaurantAtIndex(std::size_t index) const;
    bool isComplete() const { return m_total == m_end; }
    // The region that shows every restaurant.
    platform::location::CoordinateRegion boundingRegion() const;

private:
    std::shared_ptr<F2ZivuSearch> m_search;
    F2ZivuRestaurant::Array m_array;
    std::uint32_t m_total = 0;
    std::uint32_t m_start = 0;
    std::uint32_t m_end = 0;
};
