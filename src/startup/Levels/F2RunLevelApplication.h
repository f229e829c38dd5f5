#pragma once

#include <memory>
#include <mutex>

#include "platform/foundation/NotificationCenter.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"

class F2UserContext;

namespace platform::ui {
class ViewController;
}

// The running application: starts the feature apps, shows the signed-in user's main interface,
// hands over a URL that arrived before it, signs in to chat again when the user asked for that,
// and from then on locks the session when the application becomes active with an expired session
// (the lock level above it), showing the same interface again after the unlock. Popping it at
// log-off signs out of chat (waiting at most kChatSignOutTimeout on the platform clock) and puts
// the login screen in place. Main thread.
class F2RunLevelApplication : public F2RunLevelSession {
public:
    // The longest the log-off waits for the chat to sign out.
    static constexpr double kChatSignOutTimeout = 5.0;
    static constexpr int kUsageEventUnlock = 2;

    static std::shared_ptr<F2RunLevelApplication> create(F2RunLevelServices services, std::weak_ptr<F2UserContext> userContext);
    ~F2RunLevelApplication() override;

    void enterFromPush() override;
    void willPop() override;
    void enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped,
                              const std::shared_ptr<F2RunLevelBase>& target) override;
    void logoffAndWipe(bool wipe) override { F2RunLevelSession::logoffAndWipe(wipe); }

    void applicationDidBecomeActive();
    // Whether the session must be unlocked now: the stored session expired while the application
    // is in front. Moves the transport to its expired state and records it when so.
    bool checkInactivityLock();
    void notificationsSubscribe();
    void notificationsUnsubscribe();

    bool activityLocked() const;
    const std::shared_ptr<platform::ui::ViewController>& userViewController() const { return userViewController_; }
    std::string className() const override { return "F2RunLevelApplication"; }

private:
    F2RunLevelApplication(F2RunLevelServices services, std::weak_ptr<F2UserContext> userContext)
        : F2RunLevelSession(std::move(services)), userContext_(std::move(userContext)) {}
    void signOutOfChat(F2UserContext& context);

    mutable std::recursive_mutex levelMutex_;  // guards activityLocked_
    bool activityLocked_ = false;
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<platform::ui::ViewController> userViewController_;
    platform::ObserverToken didBecomeActiveObservation_;
};
