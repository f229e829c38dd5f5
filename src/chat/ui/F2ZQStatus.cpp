/*
 * Holds the published chat state and tells two kinds of listener about it. The setters store the
 * new value before announcing it, so key-value observers that read back see the new one;
 * markedStale calls the registered status observers directly.
 */
#include "src/chat/ui/F2ZQStatus.h"

#include <algorithm>

#include "src/uihelpers/StatusBar/F2ZQStatusObserver.h"

void F2ZQStatus::setSignInStatus(int value) {
    const int old = signInStatus_;
    signInStatus_ = value;
    observable_.didChangeValueForKey("signInStatus", platform::Value(old), platform::Value(value));
}

void F2ZQStatus::setActivityStatus(int value) {
    const int old = activityStatus_;
    activityStatus_ = value;
    observable_.didChangeValueForKey("activityStatus", platform::Value(old), platform::Value(value));
}

void F2ZQStatus::setUnreadCount(unsigned value) {
    const unsigned old = unreadCount_;
    unreadCount_ = value;
    observable_.didChangeValueForKey("unreadCount", platform::Value(old), platform::Value(value));
}

void F2ZQStatus::setMasterViewIsVisible(bool value) {
    const bool old = masterViewIsVisible_;
    masterViewIsVisible_ = value;
    observable_.didChangeValueForKey("masterViewIsVisible", platform::Value(old), platform::Value(value));
}

void F2ZQStatus::addObserver(const std::weak_ptr<F2ZQStatusObserver>& observer) {
    const auto target = observer.lock();
    if (!target) return;
    // Compared by the object pointed to, so adding the same observer twice still gives one call
    // per event.
    for (const auto& o : observers_)
        if (o.lock() == target) return;
    observers_.push_back(observer);
}

void F2ZQStatus::removeObserver(const F2ZQStatusObserver* observer) {
    // Entries whose observer has already gone are swept out in the same pass, whichever observer
    // was asked for.
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const auto& o) {
                                        const auto target = o.lock();
                                        return !target || target.get() == observer;
                                    }),
                     observers_.end());
}

void F2ZQStatus::markedStale() {
    // Works on a copy, because an observer may add or remove observers while it is being told,
    // which would upset a loop over the member.
    const auto observers = observers_;
    for (const auto& o : observers)
        if (auto target = o.lock()) target->zqWasMarkedStale();
}
