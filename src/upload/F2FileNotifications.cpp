#include "src/upload/F2FileNotifications.h"

#include "platform/foundation/NotificationCenter.h"

F2FileNotifications::F2FileNotifications() : notificationCenter_(&platform::NotificationCenter::defaultCenter()) {}

void F2FileNotifications::postFileUploadNotification() const { notificationCenter_->post(kFileUploadNotification); }
