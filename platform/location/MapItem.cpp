/*
 * Records requests to open places in a maps application, in one process-wide store behind a mutex.
 * Opening a single item wraps a copy of it and takes the same path as opening several, and that
 * path adds to the record only while the application is marked available.
 */
#include "platform/location/MapItem.h"

#include <mutex>

#include "platform/location/Placemark.h"

namespace platform::location {

namespace {

struct MapsApplication {
    std::mutex mapsMutex;  // guards everything below
    bool available = true;
    std::vector<MapItem::Opening> openings;
};

MapsApplication& maps() {
    // Allocated once and not deleted, so the mutex and the record stay usable during static
    // destruction at exit.
    static auto* const shared = new MapsApplication;
    return *shared;
}

}  // namespace

std::shared_ptr<MapItem> MapItem::create(std::shared_ptr<const Placemark> placemark) {
    return std::make_shared<MapItem>(std::move(placemark), false);
}

// Such an item has a null placemark, so check isCurrentLocation() before dereferencing it.
std::shared_ptr<MapItem> MapItem::mapItemForCurrentLocation() { return std::make_shared<MapItem>(nullptr, true); }

MapItem::MapItem(std::shared_ptr<const Placemark> placemark, bool currentLocation)
    : placemark_(std::move(placemark)), currentLocation_(currentLocation) {}

bool MapItem::canOpenMapsWithItems() {
    auto& app = maps();
    std::lock_guard lock(app.mapsMutex);
    return app.available;
}

bool MapItem::openMapsWithItems(const std::vector<std::shared_ptr<MapItem>>& items, const LaunchOptions& launchOptions) {
    Opening opening;
    opening.launchOptions = launchOptions;
    // Items are copied, so a later setName() does not alter the record. Null entries are skipped,
    // and a list of nothing else returns false.
    for (const auto& item : items)
        if (item) opening.items.push_back(*item);
    if (opening.items.empty()) return false;
    auto& app = maps();
    std::lock_guard lock(app.mapsMutex);
    if (!app.available) return false;
    app.openings.push_back(std::move(opening));
    return true;
}

bool MapItem::openInMapsWithLaunchOptions(const LaunchOptions& launchOptions) const {
    return openMapsWithItems({std::make_shared<MapItem>(*this)}, launchOptions);
}

std::vector<MapItem::Opening> MapItem::openings() {
    auto& app = maps();
    std::lock_guard lock(app.mapsMutex);
    return app.openings;
}

void MapItem::setAvailableForTesting(bool available) {
    auto& app = maps();
    std::lock_guard lock(app.mapsMutex);
    app.available = available;
    // The record is cleared whichever value is set, even if availability does not change.
    app.openings.clear();
}

void MapItem::resetForTesting() { setAvailableForTesting(true); }

}  // namespace platform::location
