#pragma once

namespace platform {
class KeyValueObservable;
}

// The mail status as the status bar reads it. The mail engine's status object implements it and
// announces "newMessagesInInbox", "unreadCount" and "badgeCount" through its key-value
// observable, on the main thread.
class MSGStatusSource {
public:
    virtual ~MSGStatusSource() = default;
    virtual bool newMessagesInInbox() const = 0;
    virtual int unreadCount() const = 0;
    virtual int badgeCount() const = 0;
    virtual platform::KeyValueObservable& keyValueObservable() = 0;
};
