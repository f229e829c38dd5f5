/*
 * Appends each notification to a mutex-guarded list in memory and prints it to standard error;
 * readers get a copy of the list.
 */
#include "platform/app/LocalNotifications.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& notificationsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<LocalNotification>& presentedList() {  // guarded by notificationsMutex()
    static std::vector<LocalNotification> list;
    return list;
}

}  // namespace

void LocalNotifications::presentLocalNotificationNow(const LocalNotification& notification) {
    {
        // The lock ends before the print, so slow output does not hold up other callers.
        std::lock_guard lock(notificationsMutex());
        presentedList().push_back(notification);
    }
    std::fprintf(stderr, "local notification: %s (sound %s)\n", notification.alertBody.c_str(),
                 notification.soundName.c_str());
}

std::vector<LocalNotification> LocalNotifications::presented() {
    std::lock_guard lock(notificationsMutex());
    // The copy is made before the lock is released.
    return presentedList();
}

void LocalNotifications::resetForTesting() {
    std::lock_guard lock(notificationsMutex());
    presentedList().clear();
}

}  // namespace platform
