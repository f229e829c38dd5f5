#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/Object.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2AlertView;
class F2UserContext;
class F2ZQStatus;

// Gives the tracker a weak handle on the user context: it only asks whether one still exists.
class F2MenuScreenDisplayer {
public:
    explicit F2MenuScreenDisplayer(std::weak_ptr<F2UserContext> userContext) : userContext_(std::move(userContext)) {}
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    void displayMenuScreenAnimated(bool /*animated*/) {}

private:
    std::weak_ptr<F2UserContext> userContext_;
};

// One state of the sign-in machine. Made on entry (its enterState runs), ended on exit.
class F2ZQSignInTrackerState : public F2ZQSessionListenerProtocol {
public:
    virtual void enterState() {}
    virtual void sessionStateDidChange() {}
    virtual void exitState() {}
    // Stops its timer and forgets the tracker.
    virtual void tearDown() = 0;
};

// Stands between the user's wish to be signed in to chat and the session model: retries a failed
// sign-in with growing pauses while the user still wants to be signed in, tells the screens
// whether a sign-in is quick (state 0), slow (1) or endless (2), bounds a hanging sign-out (3) to
// 15 s, reports involuntary sign-outs in an alert, remembers the wish across restarts, and
// publishes the sign-in state and unread count in the chat status. Registered with the transport
// for running state and pushes, which it passes to the model. Main thread, but for pushes.
class F2ZQSignInTracker : public platform::Object,
                          public F2ZQSessionListenerProtocol,
                          public TarvoTransportStateRunningObserver,
                          public TarvoTransportRequestManagerPushObserver,
                          public platform::KeyValueObserving {
public:
    enum State : int {
        InitiatingSignIn = 0,
        AwaitingSignInForLongerThanThreshold = 1,
        AwaitingSignInIndefinitely = 2,
        AwaitingSignOutForLongerThanThreshold = 3,
        SignedIn = 4,
        SignedOut = 5,
    };
    enum Mode : int { WantsSignedIn = 0, WantsSignedOut = 1 };

    static constexpr const char* kAutoLogonKey = "zqAutoLogonOnRestart";
    static constexpr const char* kDismissNotification = "F2ZQDismissZQNotification";
    static constexpr int kSignInThresholdSeconds = 5;
    static constexpr int kSignOutThresholdSeconds = 15;
    static constexpr double kFirstRetryPeriod = 0.5;
    static constexpr double kLongestRetryPeriod = 30;

    static std::shared_ptr<F2ZQSignInTracker> create(std::shared_ptr<F2ZQSessionModel> session,
                                                     std::shared_ptr<F2ZQStatus> status,
                                                     std::shared_ptr<F2MenuScreenDisplayer> menuDisplayer);
    ~F2ZQSignInTracker() override;

    void signIn();
    void signOut();
    // Leaves the wish to sign in at the next start as it is, and never asks the user.
    void signOutSilent();
    bool hasForcedSignout() const { return currentState_ == SignedOut && forcedSignOut_; }
    static bool shouldAutoLogonOnRestart();
    // The per-user wipe: the next user starts without this user's wish.
    static void forgetAutoLogon();
    const std::shared_ptr<F2ZQSessionModel>& session() const { return session_; }
    const std::shared_ptr<F2ZQStatus>& status() const { return status_; }

    int currentState() const { return currentState_; }
    int currentMode() const { return currentMode_; }
    bool downloadingRooms() const { return downloadingRooms_; }
    bool roomDownloadFailed() const { return roomDownloadFailed_; }
    // Both are key-value observable ("downloadingRooms", "roomDownloadFailed").
    void setRoomDownloadFailed(bool value);
    void setDownloadingRooms(bool value);
    long lastSignInTime() const { return lastSignInTime_; }
    double retryPeriod() const { return retryPeriod_; }

    // Services of the states.
    void switchToState(int state);
    void maintainOrAbortSession();
    void maintainOrAbortSessionResetRetryPeriod() { retryPeriod_ = kFirstRetryPeriod; }
    void retrySignOut();
    void onSignOutTimeout(const std::shared_ptr<F2ZQSignInTrackerState>& state);
    void reportSessionMightBeStale();
    void reportSignOutDueToMultipleSignIn();
    void reportSignOutDueToHeartbeatAction();
    void reportInvolutarySignOut(const std::string& message);
    // Ends the pending retries and the current state (the user context's tear-down).
    void tearDown();

    // Session events, passed to the current state.
    void onSessionMarkedAsMightBeStale() override;
    void onSignInSucceeded() override;
    void onSignInFailed(const std::string& message) override;
    void onSignOutInitiated() override;
    void onSignOutSucceeded() override;
    void onSignOutDueToMultipleSignIn() override;
    void onSignOutDueToHeartbeatAction() override;
    void onSignOutFailed(const std::string& message) override;
    void onSignInInitiated() override;
    void onDownloadRoomsStarted() override { setDownloadingRooms(true); }
    void onDownloadRoomsSuccess() override { setDownloadingRooms(false); }
    void onDownloadRoomsFailure() override {
        setDownloadingRooms(false);
        setRoomDownloadFailed(true);
    }
    // Transport events.
    void runningStateDidStart() override;
    void runningStateDidStop() override;
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager, const platform::Data& payload,
                                                    std::int32_t applicationId) override;

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    F2ZQSignInTracker(std::shared_ptr<F2ZQSessionModel> session, std::shared_ptr<F2ZQStatus> status,
                      std::shared_ptr<F2MenuScreenDisplayer> menuDisplayer);
    void start();
    void signOutInternal(bool silent);
    void cancelRetries();
    std::shared_ptr<F2ZQSignInTrackerState> makeState(int state);
    std::weak_ptr<F2ZQSignInTracker> weakSelf();
    template <typename F>
    void passToState(F&& call);

    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<F2ZQStatus> status_;
    std::shared_ptr<F2ZQSignInTrackerState> state_;
    std::shared_ptr<F2AlertView> staleSessionAlert_;
    std::shared_ptr<F2MenuScreenDisplayer> menuDisplayer_;
    double retryPeriod_ = kFirstRetryPeriod;
    bool silentSignOutMode_ = false;
    bool forcedSignOut_ = false;
    bool downloadingRooms_ = false;
    bool roomDownloadFailed_ = false;
    long lastSignInTime_ = 0;
    int currentMode_ = WantsSignedOut;
    int currentState_ = SignedOut;
    platform::KeyValueObservable observable_;
    platform::KeyValueObservation stateObservation_;
    platform::KeyValueObservation unreadObservation_;
};
