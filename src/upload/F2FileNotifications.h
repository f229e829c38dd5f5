#pragma once

#include <functional>
#include <memory>

namespace platform {
class NotificationCenter;
}

// The file-upload notification poster, kept by the upload service for other features. Its
// notification carries no object and no user information.
class F2FileNotifications {
public:
    static constexpr const char* kFileUploadNotification = "F2FileUploadNotification";

    // Posts to the process's default notification center.
    F2FileNotifications();

    platform::NotificationCenter& notificationCenter() const { return *notificationCenter_; }
    void setNotificationCenter(platform::NotificationCenter& center) { notificationCenter_ = &center; }
    // Posts "F2FileUploadNotification" to the notification center, later on the main queue (the
    // poster may be on any thread; observers run on the main thread).
    void postFileUploadNotification() const;
    // Calls `selector` for every such notification while `observer` lives, or until removed.
    void addFileUploadObserver(const std::shared_ptr<const void>& observer, std::function<void()> selector) const;
    void removeFileUploadObserver(const void* observer) const;

private:
    platform::NotificationCenter* notificationCenter_;
};
