#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/location/Location.h"

namespace platform {
class RunLoop;
}

namespace platform::location {

class LocationManager;

// Authorisation of location use for this application.
enum class AuthorizationStatus : int {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};

// Desired accuracies, in metres.
constexpr double kAccuracyBest = -1;
constexpr double kAccuracyNearestTenMeters = 10;
constexpr double kAccuracyHundredMeters = 100;
constexpr double kAccuracyKilometer = 1000;
constexpr double kAccuracyThreeKilometers = 3000;
constexpr double kDistanceFilterNone = -1;

// The error domain of location failures; code 1: access denied, 0: position unknown.
constexpr const char* kErrorDomain = "kCLErrorDomain";
constexpr int kErrorLocationUnknown = 0;
constexpr int kErrorDenied = 1;

// Told on the run loop of the thread that made the manager.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    // The default passes the last fix on as didUpdateToLocation, with the one before it (or none).
    virtual void didUpdateLocations(LocationManager& manager, const std::vector<Location>& locations);
    virtual void didUpdateToLocation(LocationManager& manager, const Location& newLocation,
                                     const std::optional<Location>& oldLocation) {
        (void)manager, (void)newLocation, (void)oldLocation;
    }
    virtual void didFailWithError(LocationManager& manager, const platform::Error& error) {
        (void)manager, (void)error;
    }
};

// The device's location services: a stand-in that tests drive. The authorisation status and the
// services-enabled flag are the device's; fixes and failures fed here reach every manager that is
// updating, on its own thread's run loop. Thread-safe.
class LocationDevice {
public:
    static LocationDevice& shared();

    AuthorizationStatus authorizationStatus() const;
    void setAuthorizationStatus(AuthorizationStatus status);
    bool locationServicesEnabled() const;
    void setLocationServicesEnabled(bool enabled);

    // A fix for every updating manager (subject to each one's distance filter).
    void feedLocation(const Location& location);
    // Where the device is: a fix for every updating manager now, and a fresh one (timed when it
    // starts) for every manager that starts updating later, until the position is forgotten.
    void setCurrentLocation(std::optional<Location> location);
    std::optional<Location> currentLocation() const;
    // The user turns location use off for this application: the position is forgotten, every
    // updating manager fails with kErrorDenied, and so does every manager that starts later.
    void denyAccess();
    // A failure for every updating manager.
    void feedFailure(const platform::Error& error);
    // How many managers are updating now.
    std::size_t updatingManagers() const;

    // Authorised, enabled, no position, no managers remembered.
    void resetForTesting();

private:
    friend class LocationManager;
    void setUpdating(const std::shared_ptr<LocationManager>& manager, bool updating);
    std::vector<std::shared_ptr<LocationManager>> updating() const;

    mutable std::mutex deviceMutex_;  // guards everything below
    AuthorizationStatus status_ = AuthorizationStatus::authorizedAlways;
    bool enabled_ = true;
    std::optional<Location> current_;
    std::vector<std::weak_ptr<LocationManager>> updating_;
};

// Delivers position fixes while updating. The delegate is held weakly and called on the run loop
// of the thread that made the manager.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    static std::shared_ptr<LocationManager> create();
    ~LocationManager();

    static AuthorizationStatus authorizationStatus() { return LocationDevice::shared().authorizationStatus(); }
    static bool locationServicesEnabled() { return LocationDevice::shared().locationServicesEnabled(); }

    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate);
    std::shared_ptr<LocationManagerDelegate> delegate() const;
    double desiredAccuracy() const;
    void setDesiredAccuracy(double metres);
    double distanceFilter() const;
    void setDistanceFilter(double metres);

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const;
    // The last fix delivered, if any.
    std::optional<Location> location() const;

    struct Passkey;
    LocationManager(const Passkey&, platform::RunLoop& loop);

private:
    friend class LocationDevice;
    void deliver(const Location& location);
    void fail(const platform::Error& error);

    platform::RunLoop& loop_;
    mutable std::mutex managerMutex_;  // guards everything below
    std::weak_ptr<LocationManagerDelegate> delegate_;
    double desiredAccuracy_ = kAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    bool updating_ = false;
    std::optional<Location> last_;
};

struct LocationManager::Passkey {
private:
    Passkey() = default;
    friend class LocationManager;
};

}  // namespace platform::location
