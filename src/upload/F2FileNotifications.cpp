/*
 * Posts and observes one named notification through a replaceable notification center; posting
 * waits for the main queue, while adding and removing observers act on the calling thread.
 */
#include "src/upload/F2FileNotifications.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"

F2FileNotifications::F2FileNotifications() : notificationCenter_(&platform::NotificationCenter::defaultCenter()) {}

void F2FileNotifications::postFileUploadNotification() const {
    // The center is captured now, so a later setNotificationCenter does not redirect a post
    // already queued.
    platform::dispatch::Queue::main()->async([center = notificationCenter_] { center->post(kFileUploadNotification); });
}

void F2FileNotifications::addFileUploadObserver(const std::shared_ptr<const void>& observer, std::function<void()> selector) const {
    notificationCenter_->addObserver(observer, kFileUploadNotification,
                                     [selector = std::move(selector)](const platform::Notification&) { selector(); });
}

void F2FileNotifications::removeFileUploadObserver(const void* observer) const {
    notificationCenter_->removeObserver(observer, kFileUploadNotification);
}
