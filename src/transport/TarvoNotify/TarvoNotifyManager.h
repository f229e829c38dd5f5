#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"

class TarvoNotifyDelegate;

// Lives as long as the application: the application delegate forwards the push service's callbacks
// here. Keeps the device token and the launch notification and passes events on to one delegate
// (the logged-in user's TarvoNotify), holding notifications back while there is none.
// Called on the main thread; the delegate is called outside the manager's lock.
class TarvoNotifyManager {
public:
    static constexpr const char* kDidReceiveRemoteNotification = "TarvoNotifyDidReceiveRemoteNotification";

    TarvoNotifyManager();

    // Held weakly. A new delegate first receives every notification held back, in arrival order.
    void setDelegate(const std::shared_ptr<TarvoNotifyDelegate>& delegate);
    std::shared_ptr<TarvoNotifyDelegate> delegate() const;

    void applicationDidLaunchWithNotification(const platform::Value& notification);
    // Passed on (or held back), then posted as kDidReceiveRemoteNotification with the dictionary
    // as user info.
    void applicationDidReceiveRemoteNotification(const platform::Value& notification);
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& deviceToken);
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const std::string& error);

    std::optional<platform::Value> launchNotification() const;
    std::optional<platform::Data> deviceToken() const;

private:
    void deliver(const platform::Value& notification);
    void tokenDidChange(const std::optional<platform::Data>& token);

    mutable std::mutex mFieldsMutex;  // guards every field below
    std::optional<platform::Data> mDeviceToken;
    std::weak_ptr<TarvoNotifyDelegate> mDelegate;
    std::vector<platform::Value> mAwaitingEvents;
    std::optional<platform::Value> mLaunchNotification;
};
