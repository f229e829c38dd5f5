/*
 * Passes fixes and failures from one process-wide device to the managers that are updating, and
 * from each manager to its delegate. Starting a manager registers it weakly with the device.
 * Feeding the device takes a snapshot of the live registrations and calls each manager, which
 * queues a block on its own run loop; that block checks the manager's state again before it calls
 * the delegate. Device and manager have a mutex each, and neither is held while the other is taken
 * or a delegate is called.
 */
#include "platform/location/LocationManager.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace platform::location {

void LocationManagerDelegate::didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations) {
    if (locations.empty()) return;
    std::optional<Location> previous;
    // With fixes A, B, C the new location is C and the old one B. deliver() hands over a single
    // fix per call, so from there the old location is empty.
    if (locations.size() > 1) previous = locations[locations.size() - 2];
    didUpdateToLocation(manager, locations.back(), previous);
}

LocationDevice& LocationDevice::shared() {
    static LocationDevice* device = new LocationDevice();  // lives for the process
    return *device;
}

AuthorizationStatus LocationDevice::authorizationStatus() const {
    std::lock_guard guard(deviceMutex_);
    return status_;
}

void LocationDevice::setAuthorizationStatus(AuthorizationStatus status) {
    std::lock_guard guard(deviceMutex_);
    status_ = status;
}

bool LocationDevice::locationServicesEnabled() const {
    std::lock_guard guard(deviceMutex_);
    return enabled_;
}

void LocationDevice::setLocationServicesEnabled(bool enabled) {
    std::lock_guard guard(deviceMutex_);
    enabled_ = enabled;
}

void LocationDevice::feedLocation(const Location& location) {
    // updating() has released the device lock by now, so a start or stop that follows from a
    // delivery can take it.
    for (const auto& manager : updating()) manager->deliver(location);
}

void LocationDevice::feedFailure(const platform::Error& error) {
    for (const auto& manager : updating()) manager->fail(error);
}

void LocationDevice::setCurrentLocation(std::optional<Location> location) {
    {
        std::lock_guard guard(deviceMutex_);
        current_ = location;
    }
    // Fed outside the block above, since updating() locks the same non-recursive mutex. An empty
    // location only clears the stored position.
    if (location) feedLocation(*location);
}

std::optional<Location> LocationDevice::currentLocation() const {
    std::lock_guard guard(deviceMutex_);
    return current_;
}

void LocationDevice::denyAccess() {
    {
        std::lock_guard guard(deviceMutex_);
        status_ = AuthorizationStatus::denied;
        current_.reset();
    }
    // The status is set before the list is read, while a starting manager registers before it
    // reads the status. A manager that starts at the same moment therefore gets the failure by at
    // least one of the two ways.
    feedFailure(platform::Error(kErrorDomain, kErrorDenied));
}

std::size_t LocationDevice::updatingManagers() const { return updating().size(); }

void LocationDevice::resetForTesting() {
    std::lock_guard guard(deviceMutex_);
    status_ = AuthorizationStatus::authorizedAlways;
    enabled_ = true;
    current_.reset();
    // Empties the device's list only; each manager's own updating_ flag stays as it was.
    updating_.clear();
}

void LocationDevice::setUpdating(const std::shared_ptr<LocationManager>& manager, bool updating) {
    std::lock_guard guard(deviceMutex_);
    // Removing the manager before adding it keeps one entry however often it is started, and
    // expired entries go in the same pass.
    std::erase_if(updating_, [&](const std::weak_ptr<LocationManager>& weak) {
        auto live = weak.lock();
        return !live || live == manager;
    });
    if (updating) updating_.push_back(manager);
}

std::vector<std::shared_ptr<LocationManager>> LocationDevice::updating() const {
    std::lock_guard guard(deviceMutex_);
    std::vector<std::shared_ptr<LocationManager>> live;
    for (const auto& weak : updating_) {
        // The strong references keep each manager alive while the caller walks the result.
        if (auto manager = weak.lock()) live.push_back(std::move(manager));
    }
    return live;
}

std::shared_ptr<LocationManager> LocationManager::create() {
    // The manager is bound to the run loop of the calling thread. It must be owned by a
    // shared_ptr, as starting and stopping call shared_from_this(); only LocationManager can make
    // a Passkey, which keeps other code from using the public constructor.
    return std::make_shared<LocationManager>(Passkey(), platform::RunLoop::current());
}

LocationManager::LocationManager(const Passkey&, platform::RunLoop& loop) : loop_(loop) {}

LocationManager::~LocationManager() = default;

void LocationManager::setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
    std::lock_guard guard(managerMutex_);
    delegate_ = std::move(delegate);
}

std::shared_ptr<LocationManagerDelegate> LocationManager::delegate() const {
    std::lock_guard guard(managerMutex_);
    return delegate_.lock();
}

double LocationManager::desiredAccuracy() const {
    std::lock_guard guard(managerMutex_);
    return desiredAccuracy_;
}

void LocationManager::setDesiredAccuracy(double metres) {
    std::lock_guard guard(managerMutex_);
    desiredAccuracy_ = metres;
}

double LocationManager::distanceFilter() const {
    std::lock_guard guard(managerMutex_);
    return distanceFilter_;
}

void LocationManager::setDistanceFilter(double metres) {
    std::lock_guard guard(managerMutex_);
    distanceFilter_ = metres;
}

void LocationManager::startUpdatingLocation() {
    {
        // The flag is set before anything is queued, because the blocks from deliver() and fail()
        // drop their work when it is false.
        std::lock_guard guard(managerMutex_);
        updating_ = true;
    }
    auto& device = LocationDevice::shared();
    device.setUpdating(shared_from_this(), true);
    // What the device knows reaches a new listener at once: access refused, or where it is now.
    const auto status = device.authorizationStatus();
    if (status == AuthorizationStatus::denied || status == AuthorizationStatus::restricted) {
        fail(platform::Error(kErrorDomain, kErrorDenied));
    } else if (auto here = device.currentLocation()) {
        // This changes a copy, so the device's stored position keeps its own time.
        here->timestamp = platform::Date::now();
        deliver(*here);
    }
}

void LocationManager::stopUpdatingLocation() {
    {
        std::lock_guard guard(managerMutex_);
        // Clearing the flag also silences blocks that are already queued but have not run.
        updating_ = false;
    }
    LocationDevice::shared().setUpdating(shared_from_this(), false);
}

bool LocationManager::isUpdating() const {
    std::lock_guard guard(managerMutex_);
    return updating_;
}

std::optional<Location> LocationManager::location() const {
    std::lock_guard guard(managerMutex_);
    return last_;
}

void LocationManager::deliver(const Location& location) {
    // The block holds the manager weakly, so a queued fix does not prolong its life; if it is gone
    // by then, the fix is dropped.
    std::weak_ptr<LocationManager> weak = weak_from_this();
    loop_.perform([weak, location] {
        auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<LocationManagerDelegate> delegate;
        {
            std::lock_guard guard(self->managerMutex_);
            // Stopped since the fix was fed, or too close to the last one delivered.
            if (!self->updating_) return;
            // The distance is measured from the last fix delivered, not the last one fed. With a
            // filter of 100, a fix 60 m away is dropped and last_ stays put, so a later one 120 m
            // from last_ passes. The first fix passes, and a filter of zero or less lets all
            // through.
            if (self->last_ && self->distanceFilter_ > 0 &&
                self->last_->distanceFrom(location) < self->distanceFilter_) {
                return;
            }
            self->last_ = location;
            delegate = self->delegate_.lock();
        }
        // Called after the lock is released, so the delegate can use the manager's getters or stop
        // it, which lock the same mutex.
        if (delegate) delegate->didUpdateLocations(*self, {location});
    });
}

// Takes the same route as deliver(), but without the distance filter and leaving last_ as it was.
void LocationManager::fail(const platform::Error& error) {
    std::weak_ptr<LocationManager> weak = weak_from_this();
    loop_.perform([weak, error] {
        auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<LocationManagerDelegate> delegate;
        {
            std::lock_guard guard(self->managerMutex_);
            if (!self->updating_) return;
            delegate = self->delegate_.lock();
        }
        if (delegate) delegate->didFailWithError(*self, error);
    });
}

}  // namespace platform::location
