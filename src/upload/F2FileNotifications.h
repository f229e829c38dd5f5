#pragma once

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
    // Posts "F2FileUploadNotification" to the notification center.
    void postFileUploadNotification() const;

private:
    platform::NotificationCenter* notificationCenter_;
};
