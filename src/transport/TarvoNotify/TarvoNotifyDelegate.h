#pragma once

#include <optional>

#include "platform/foundation/Value.h"

// What the notification manager passes on: token changes and remote notifications.
class TarvoNotifyDelegate {
public:
    virtual ~TarvoNotifyDelegate() = default;
    // The new device token, or nothing when registration failed.
    virtual void notificationDeviceTokenDidChange(const std::optional<platform::Data>& deviceToken) = 0;
    virtual void notificationDidReceiveNotification(const platform::Value& notification) = 0;
};
