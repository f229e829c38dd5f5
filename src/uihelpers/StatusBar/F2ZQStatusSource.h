#pragma once

#include <memory>

namespace platform {
class KeyValueObservable;
}
class F2ZQStatusObserver;

// The chat status as the status bar reads it. The chat feature's status object implements it and
// announces the keys "signInStatus", "activityStatus" and "unreadCount" (with old and new values)
// through its key-value observable, on the main thread.
class F2ZQStatusSource {
public:
    virtual ~F2ZQStatusSource() = default;
    // 0 signed out, 1 signing out, 2 signing in, 3 signed in.
    virtual int signInStatus() const = 0;
    // 1 after a new chat message or invitation, 0 once cleared.
    virtual int activityStatus() const = 0;
    virtual int unreadCount() const = 0;
    virtual bool masterViewIsVisible() const = 0;
    virtual platform::KeyValueObservable& keyValueObservable() = 0;
    // Observers are held weakly.
    virtual void addObserver(const std::weak_ptr<F2ZQStatusObserver>& observer) = 0;
    virtual void removeObserver(const F2ZQStatusObserver* observer) = 0;
};
