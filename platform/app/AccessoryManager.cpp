/*
 * Keeps the list of plugged-in accessories and a count of listeners, both behind one mutex.
 * Connecting or disconnecting edits the list under the lock, releases it, and then goes through a
 * shared posting step that checks the count and queues a notification on the main queue. Observers
 * therefore hear of a change after the list already shows it.
 */
#include "platform/app/AccessoryManager.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

namespace platform {

AccessoryManager& AccessoryManager::shared() {
    static AccessoryManager manager;
    return manager;
}

std::vector<Accessory> AccessoryManager::connectedAccessories() const {
    std::lock_guard lock(accessoriesMutex_);
    return accessories_;
}

void AccessoryManager::registerForLocalNotifications() {
    std::lock_guard lock(accessoriesMutex_);
    ++registrations_;
}

void AccessoryManager::unregisterForLocalNotifications() {
    std::lock_guard lock(accessoriesMutex_);
    // An unregister without a matching register leaves the count at zero, so the next register
    // still turns posting on.
    if (registrations_ > 0) --registrations_;
}

bool AccessoryManager::isRegisteredForLocalNotifications() const {
    std::lock_guard lock(accessoriesMutex_);
    return registrations_ > 0;
}

Accessory AccessoryManager::connect(Accessory accessory) {
    {
        // The lock ends with this block because post() takes the same non-recursive mutex; calling
        // it with the lock held would deadlock.
        std::lock_guard lock(accessoriesMutex_);
        accessory.connectionID = nextConnectionID_++;
        accessories_.push_back(accessory);
    }
    post(kDidConnectNotification, accessory);
    return accessory;
}

bool AccessoryManager::disconnect(std::uint32_t connectionID) {
    Accessory gone;
    {
        std::lock_guard lock(accessoriesMutex_);
        const auto it = std::find_if(accessories_.begin(), accessories_.end(),
                                     [connectionID](const Accessory& a) { return a.connectionID == connectionID; });
        if (it == accessories_.end()) return false;
        // Copied before the erase, since the notification still needs the accessory's fields.
        gone = *it;
        accessories_.erase(it);
    }
    post(kDidDisconnectNotification, gone);
    return true;
}

// The id counter is left alone, so ids handed out before a reset are not given again to
// accessories connected after it.
void AccessoryManager::resetForTesting() {
    std::lock_guard lock(accessoriesMutex_);
    accessories_.clear();
    registrations_ = 0;
}

void AccessoryManager::post(const char* name, const Accessory& accessory) const {
    // Registration is checked when the change happens, not on delivery: a block already queued
    // still posts after the last unregister.
    if (!isRegisteredForLocalNotifications()) return;
    Value info = Value::dictionary({{"connectionID", Value(static_cast<std::int64_t>(accessory.connectionID))},
                                    {"name", Value(accessory.name)},
                                    {"manufacturer", Value(accessory.manufacturer)},
                                    {"modelNumber", Value(accessory.modelNumber)},
                                    {"serialNumber", Value(accessory.serialNumber)}});
    std::string notification(name);
    dispatch::Queue::main()->async([notification, info = std::move(info)] {
        NotificationCenter::defaultCenter().post(notification, nullptr,
                                                 Value::dictionary({{AccessoryManager::kAccessoryKey, info}}));
    });
}

}  // namespace platform
