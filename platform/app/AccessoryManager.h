#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A hardware accessory connected to the device (a keyboard dock, a reader...).
struct Accessory {
    std::uint32_t connectionID = 0;  // given when it connects; never 0 for a connected one
    std::string name;
    std::string manufacturer;
    std::string modelNumber;
    std::string serialNumber;
};

// The device's connected accessories. The harness plugs accessories in and out (`connect`,
// `disconnect`); while anyone has registered for local notifications, each change is posted on the
// default notification center on the main queue (connect: kDidConnectNotification with the
// accessory's fields under kAccessoryKey; disconnect: kDidDisconnectNotification the same).
// Thread-safe.
class AccessoryManager {
public:
    static constexpr const char* kDidConnectNotification = "EAAccessoryDidConnectNotification";
    static constexpr const char* kDidDisconnectNotification = "EAAccessoryDidDisconnectNotification";
    // User info: a dictionary {"connectionID", "name", "manufacturer", "modelNumber", "serialNumber"}.
    static constexpr const char* kAccessoryKey = "EAAccessoryKey";

    static AccessoryManager& shared();

    std::vector<Accessory> connectedAccessories() const;
    // Registrations are counted: each register needs its unregister.
    void registerForLocalNotifications();
    void unregisterForLocalNotifications();
    bool isRegisteredForLocalNotifications() const;

    // The harness: an accessory is plugged in (its connection id is given here) / taken out.
    Accessory connect(Accessory accessory);
    // False when no accessory has that id.
    bool disconnect(std::uint32_t connectionID);
    // Every accessory out, every registration dropped, nothing posted.
    void resetForTesting();

private:
    void post(const char* name, const Accessory& accessory) const;

    mutable std::mutex accessoriesMutex_;  // guards the fields below
    std::vector<Accessory> accessories_;
    std::uint32_t nextConnectionID_ = 1;
    int registrations_ = 0;
};

}  // namespace platform
