#pragma once

#include <memory>
#include <string>

#include "src/chat/ui/F2ZQSignInTracker.h"

namespace platform {
class Timer;
}

// The sign-in tracker's state 3: a sign-out under way. It waits `threshold` seconds at a time (the
// tracker passes 15) and then asks the tracker what to do (`onSignOutTimeout`), which may tell it
// to wait more. A finished sign-out, forced or not, leads to the signed-out state; a failed one is
// tried again. Main thread.
class F2ZQAwaitingSignOutForLongerThanThresholdState
    : public F2ZQSignInTrackerState,
      public std::enable_shared_from_this<F2ZQAwaitingSignOutForLongerThanThresholdState> {
public:
    // Keeps the tracker without holding it (the tracker holds its state) and holds the session.
    // Enters the state at once.
    static std::shared_ptr<F2ZQAwaitingSignOutForLongerThanThresholdState> create(
        F2ZQSignInTracker* tracker, std::shared_ptr<F2ZQSessionModel> session, int threshold);
    ~F2ZQAwaitingSignOutForLongerThanThresholdState() override;

    void enterState() override;
    // Starts another wait of the threshold unless one is running.
    void waitMore();
    void exitState() override;
    void tearDown() override;

    void onSignOutSucceeded() override;
    void onSignOutDueToMultipleSignIn() override;
    void onSignOutDueToHeartbeatAction() override;
    void onSignOutFailed(const std::string& message) override;

    int threshold() const { return threshold_; }
    const std::shared_ptr<F2ZQSessionModel>& session() const { return session_; }

private:
    F2ZQAwaitingSignOutForLongerThanThresholdState(F2ZQSignInTracker* tracker, std::shared_ptr<F2ZQSessionModel> session,
                                                   int threshold);
    void stopTimer();
    void signedOut();

    F2ZQSignInTracker* tracker_;
    std::shared_ptr<F2ZQSessionModel> session_;
    int threshold_;
    std::shared_ptr<platform::Timer> timer_;
};
