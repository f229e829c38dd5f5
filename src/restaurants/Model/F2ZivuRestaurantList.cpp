/*
 * Collects the pages of one search and works out the map region around them. The first page sets
 * the search, the start and the total; later pages are appended, and the inclusive end position is
 * recalculated from the start and the number held. isComplete compares that end with the total, so
 * the two must be counted on the same scale.
 */
#include "src/restaurants/Model/F2ZivuRestaurantList.h"

#include <algorithm>
#include <limits>

#include "src/restaurants/Model/F2ZivuSearch.h"

std::shared_ptr<F2ZivuRestaurantList> F2ZivuRestaurantList::initWithSearch(std::shared_ptr<F2ZivuSearch> search,
                                                                           const F2Pair::Array& pairs) {
    auto list = std::make_shared<F2ZivuRestaurantList>();
    // Read before search is moved into the list, because a moved-from shared_ptr is null.
    list->m_start = search ? search->start : 0;
    list->m_search = std::move(search);
    for (const auto& pair : pairs) {
        // Total needs its own scan, since restaurantsFromPairs drops whatever precedes the first
        // RestId.
        if (pair && F2ZivuPairs::text(pair->key()) == "Total") {
            list->m_total = static_cast<std::uint32_t>(
                std::clamp<long long>(F2ZivuPairs::integer(F2ZivuPairs::text(pair->value())), 0,
                                      std::numeric_limits<std::uint32_t>::max()));
            break;
        }
    }
    list->m_array = F2ZivuRestaurant::restaurantsFromPairs(pairs);
    // A page that starts at 1 and holds 20 restaurants ends at 20; an empty page starting at 1
    // ends at 0.
    list->m_end = list->m_start + static_cast<std::uint32_t>(list->m_array.size()) - 1;
    return list;
}

void F2ZivuRestaurantList::appendRestaurantList(const F2ZivuRestaurant::Array& restaurants) {
    for (const auto& r : restaurants) {
        // boundingRegion dereferences the entries without a test, so no null may enter m_array.
        if (r) m_array.push_back(r);
    }
    const auto n = static_cast<std::uint32_t>(m_array.size());
    m_end = m_start + n - 1;
    // The service's total may be smaller than what has been loaded, so it is raised to the number
    // held: 45 with 47 restaurants becomes 47.
    m_total = std::max(m_total, n);
}

std::shared_ptr<F2ZivuRestaurant> F2ZivuRestaurantList::restaurantAtIndex(std::size_t index) const {
    return index < m_array.size() ? m_array[index] : nullptr;
}

platform::location::CoordinateRegion F2ZivuRestaurantList::boundingRegion() const {
    // The limits start out swapped, so the first restaurant replaces them with its own position.
    double minLat = 180, maxLat = -180, minLon = 180, maxLon = -180;
    for (const auto& r : m_array) {
        const auto c = r->coordinate();
        if (c.latitude < minLat) minLat = c.latitude;
        if (c.latitude > maxLat) maxLat = c.latitude;
        if (c.longitude < minLon) minLon = c.longitude;
        if (c.longitude > maxLon) maxLon = c.longitude;
    }
    platform::location::CoordinateRegion region;
    // Latitudes 50.00 and 50.01 give a span of 0.0103. A single restaurant would give only 0.0003,
    // which the minimum lifts to 0.0015.
    region.span.latitudeDelta = std::max(maxLat - minLat + 0.0003, 0.0015);
    region.span.longitudeDelta = std::max(maxLon - minLon + 0.0003, 0.0015);
    region.center.latitude = minLat + region.span.latitudeDelta / 2;
    region.center.longitude = minLon + region.span.longitudeDelta / 2;
    return region;
}
