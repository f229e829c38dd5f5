#pragma once

#include <cstdint>
#include <mutex>

#include "platform/foundation/KeyValueObserving.h"
#include "src/uihelpers/StatusBar/MSGStatusSource.h"

// The mail counts the badges watch, observable under "newMessagesInInbox", "unreadCount" and
// "badgeCount". The message lists keep the counts; a value is announced only when it changes.
class MSGStatus : public MSGStatusSource {
public:
    bool newMessagesInInbox() const override;
    int unreadCount() const override;
    int badgeCount() const override;
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }

    void setNewMessagesInInbox(bool value);
    void setUnreadCount(std::uint32_t value);
    void setBadgeCount(std::uint32_t value);

private:
    platform::KeyValueObservable observable_;
    mutable std::mutex statusMutex_;  // guards the three values
    bool newMessagesInInbox_ = false;
    std::uint32_t unreadCount_ = 0;
    std::uint32_t badgeCount_ = 0;
};
