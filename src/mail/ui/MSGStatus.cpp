#include "src/mail/ui/MSGStatus.h"

#include "platform/foundation/Value.h"

bool MSGStatus::newMessagesInInbox() const {
    std::lock_guard lock(statusMutex_);
    return newMessagesInInbox_;
}

int MSGStatus::unreadCount() const {
    std::lock_guard lock(statusMutex_);
    return static_cast<int>(unreadCount_);
}

int MSGStatus::badgeCount() const {
    std::lock_guard lock(statusMutex_);
    return static_cast<int>(badgeCount_);
}

void MSGStatus::setNewMessagesInInbox(bool value) {
    bool old;
    {
        std::lock_guard lock(statusMutex_);
        old = newMessagesInInbox_;
        newMessagesInInbox_ = value;
    }
    observable_.didChangeValueForKey("newMessagesInInbox", platform::Value(old), platform::Value(value));
}

void MSGStatus::setUnreadCount(std::uint32_t value) {
    std::uint32_t old;
    {
        std::lock_guard lock(statusMutex_);
        old = unreadCount_;
        unreadCount_ = value;
    }
    observable_.didChangeValueForKey("unreadCount", platform::Value(old), platform::Value(value));
}

void MSGStatus::setBadgeCount(std::uint32_t value) {
    std::uint32_t old;
    {
        std::lock_guard lock(statusMutex_);
        old = badgeCount_;
        badgeCount_ = value;
    }
    observable_.didChangeValueForKey("badgeCount", platform::Value(old), platform::Value(value));
}
