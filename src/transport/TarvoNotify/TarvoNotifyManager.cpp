#include "src/transport/TarvoNotify/TarvoNotifyManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoNotify/TarvoNotifyDelegate.h"

namespace {

constexpr const char* kTarvoNotifyManagerName = "TarvoNotifyManager";

// Notifications may carry account details: log what arrived, not what it says.
std::string tarvoNotifySummary(const platform::Value& notification) {
    const auto* dictionary = notification.dictionaryPtr();
    return "{" + std::to_string(dictionary ? dictionary->size() : 0) + " keys}";
}

}  // namespace

TarvoNotifyManager::TarvoNotifyManager() = default;

void TarvoNotifyManager::setDelegate(const std::shared_ptr<TarvoNotifyDelegate>& delegate) {
    std::vector<platform::Value> awaiting;
    {
        std::lock_guard lock(mFieldsMutex);
        mDelegate = delegate;
        if (delegate) awaiting.swap(mAwaitingEvents);
    }
    for (const auto& notification : awaiting) delegate->notificationDidReceiveNotification(notification);
}

std::shared_ptr<TarvoNotifyDelegate> TarvoNotifyManager::delegate() const {
    std::lock_guard lock(mFieldsMutex);
    return mDelegate.lock();
}

void TarvoNotifyManager::applicationDidLaunchWithNotification(const platform::Value& notification) {
    KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "%s %s %s", kTarvoNotifyManagerName,
               "applicationDidLaunchWithNotification", tarvoNotifySummary(notification));
    platform::Value launch = notification.isDictionary() ? notification : platform::Value::dictionary();
    {
        std::lock_guard lock(mFieldsMutex);
        mLaunchNotification = notification;
    }
    launch["isLaunchNotification"] = true;
    deliver(launch);
}

void TarvoNotifyManager::applicationDidReceiveRemoteNotification(const platform::Value& notification) {
    KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "%s %s %s", kTarvoNotifyManagerName,
               "applicationDidReceiveRemoteNotification", tarvoNotifySummary(notification));
    deliver(notification);
    platform::NotificationCenter::defaultCenter().post(kDidReceiveRemoteNotification, nullptr, notification);
}

void TarvoNotifyManager::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const platform::Data& token) {
    // The token addresses this device: its length is enough for the log.
    KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "Remote notification registraction received %s",
               "<" + std::to_string(token.size()) + " bytes>");
    tokenDidChange(token);
}

void TarvoNotifyManager::applicationDidFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
    KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "Remote notification registraction error %s", error);
    tokenDidChange(std::nullopt);
}

std::optional<platform::Value> TarvoNotifyManager::launchNotification() const {
    std::lock_guard lock(mFieldsMutex);
    return mLaunchNotification;
}

std::optional<platform::Data> TarvoNotifyManager::deviceToken() const {
    std::lock_guard lock(mFieldsMutex);
    return mDeviceToken;
}

void TarvoNotifyManager::deliver(const platform::Value& notification) {
    std::shared_ptr<TarvoNotifyDelegate> delegate;
    {
        std::lock_guard lock(mFieldsMutex);
        delegate = mDelegate.lock();
        if (!delegate) {
            mAwaitingEvents.push_back(notification);
            return;
        }
    }
    delegate->notificationDidReceiveNotification(notification);
}

void TarvoNotifyManager::tokenDidChange(const std::optional<platform::Data>& token) {
    std::shared_ptr<TarvoNotifyDelegate> delegate;
    {
        std::lock_guard lock(mFieldsMutex);
        mDeviceToken = token;
        delegate = mDelegate.lock();
    }
    if (delegate) delegate->notificationDeviceTokenDidChange(token);
}
