#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/uihelpers/StatusBar/F2ZQStatusSource.h"

// The chat's published state: sign-in status (0 signed out, 1 signing out, 2 signing in, 3 signed
// in), the activity flag the status bar shows, the unread count, and whether the landing screen is
// on screen. Each setter announces its key, old and new values, when the value changes. Main
// thread only.
class F2ZQStatus : public F2ZQStatusSource {
public:
    static std::shared_ptr<F2ZQStatus> create() { return std::make_shared<F2ZQStatus>(); }

    int signInStatus() const override { return signInStatus_; }
    int activityStatus() const override { return activityStatus_; }
    int unreadCount() const override { return static_cast<int>(unreadCount_); }
    bool masterViewIsVisible() const override { return masterViewIsVisible_; }
    void setSignInStatus(int value);
    void setActivityStatus(int value);
    void setUnreadCount(unsigned value);
    void setMasterViewIsVisible(bool value);

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    void addObserver(const std::weak_ptr<F2ZQStatusObserver>& observer) override;
    void removeObserver(const F2ZQStatusObserver* observer) override;
    // Tells every observer that the session may have missed updates.
    void markedStale();

private:
    int signInStatus_ = 0;
    int activityStatus_ = 0;
    unsigned unreadCount_ = 0;
    bool masterViewIsVisible_ = false;
    std::vector<std::weak_ptr<F2ZQStatusObserver>> observers_;
    platform::KeyValueObservable observable_;
};
