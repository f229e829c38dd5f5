#pragma once

#include <string>
#include <vector>

namespace platform {

// A notification the application shows the user itself (not a push), presented at once. This
// device has no notification centre: each one is recorded, in order, and written to the log.
struct LocalNotification {
    static constexpr const char* kDefaultSoundName = "UILocalNotificationDefaultSoundName";
    std::string alertBody;
    std::string soundName;
    bool operator==(const LocalNotification&) const = default;
};

class LocalNotifications {
public:
    static void presentLocalNotificationNow(const LocalNotification& notification);
    static std::vector<LocalNotification> presented();
    static void resetForTesting();
};

}  // namespace platform
