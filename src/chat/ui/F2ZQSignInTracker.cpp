/*
 * Runs a state machine between the chat session model and the published chat status. signIn and
 * signOut record the wish in currentMode_ and ask the model; its answers arrive as listener calls,
 * which passToState hands to the object in state_, and that object calls back into the tracker,
 * often to switchToState. A switch ends the old object, announces the new number, makes the next
 * object and then publishes the status. States hold the tracker by plain pointer, cleared by their
 * tearDown, while timers, retries and alert buttons hold weak handles. Objects come from create,
 * because start needs shared ownership.
 */
#include "src/chat/ui/F2ZQSignInTracker.h"

#include <algorithm>

#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "src/chat/ui/F2ZQAwaitingSignOutForLongerThanThresholdState.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/popover/F2PopoverController.h"

namespace {

constexpr const char* kMultipleSignInMessage =
    "You were signed out of ZQ on this device as you have signed in on another device.  You may only sign into ZQ on "
    "one device at a time.  Would you like to sign in?";
constexpr const char* kHeartbeatSignOutMessage =
    "You were signed out of ZQ on this device by the server.  Would you like to sign in?";

// Folds the six tracker states into the four values of F2ZQStatus. The three sign-in states all
// give 2, so moving from quick to slow to endless does not alter the published status; SignedOut
// falls to the default, 0.
int signInStatusOf(int state) {
    switch (state) {
        case F2ZQSignInTracker::InitiatingSignIn:
        case F2ZQSignInTracker::AwaitingSignInForLongerThanThreshold:
        case F2ZQSignInTracker::AwaitingSignInIndefinitely: return 2;
        case F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold: return 1;
        case F2ZQSignInTracker::SignedIn: return 3;
        default: return 0;
    }
}

// The common part of every state: the tracker (not held), and a one-shot timer for the timed ones.
class StateBase : public F2ZQSignInTrackerState, public std::enable_shared_from_this<StateBase> {
public:
    // The threshold is in seconds; states without a time limit leave it at 0 and must not start
    // the timer.
    explicit StateBase(F2ZQSignInTracker* tracker, int threshold = 0) : tracker_(tracker), threshold_(threshold) {}
    ~StateBase() override { stopTimer(); }
    // The tracker pointer is not owning, so it is cleared here: a state object can outlive its
    // turn, for instance while passToState still holds it, and must not reach the tracker by a
    // stale pointer.
    void tearDown() override {
        stopTimer();
        tracker_ = nullptr;
    }
    void exitState() override { stopTimer(); }

protected:
    // Needs an object already owned by a shared pointer, so it is called from enterState and not
    // from a constructor. The callback holds the state weakly and looks at tracker_ as well, so a
    // timer that fires after the state has ended does nothing.
    void startTimer(std::function<void(StateBase&)> fired) {
        // A running timer keeps its first deadline; calling this again does not extend it.
        if (timer_ && timer_->isValid()) return;
        std::weak_ptr<StateBase> weak = shared_from_this();
        timer_ = platform::RunLoop::main().scheduleTimer(threshold_, false, [weak, fired](platform::Timer&) {
            if (auto self = weak.lock())
                if (self->tracker_) fired(*self);
        });
    }
    void stopTimer() {
        if (timer_) timer_->invalidate();
        timer_.reset();
    }
    F2ZQSignInTracker* tracker_;
    int threshold_;
    std::shared_ptr<platform::Timer> timer_;
};

// States 0 and 1: a sign-in under way, for at most the threshold before the next state.
class AwaitingSignInState : public StateBase {
public:
    // `next` is the state to move to when the time runs out. A sign-in that hangs goes from state
    // 0 to 1 after 5 seconds and from 1 to 2 after 5 more, so it counts as endless about 10
    // seconds after it began.
    AwaitingSignInState(F2ZQSignInTracker* tracker, int next) : StateBase(tracker, F2ZQSignInTracker::kSignInThresholdSeconds), next_(next) {}
    void enterState() override {
        // Each of the three sign-in states starts again from the shortest pause. States 0 and 1
        // last 5 seconds at most, so only state 2 leaves time for the pauses to grow to their
        // limit.
        tracker_->maintainOrAbortSessionResetRetryPeriod();
        const int next = next_;
        startTimer([next](StateBase& self) { static_cast<AwaitingSignInState&>(self).tracker()->switchToState(next); });
    }
    void onSignInSucceeded() override {
        stopTimer();
        tracker_->switchToState(F2ZQSignInTracker::SignedIn);
    }
    // A failure does not change the state while the user still wants to be signed in: the retry is
    // scheduled and the threshold timer runs on, so repeated quick failures still lead to the slow
    // and endless states.
    void onSignInFailed(const std::string&) override { tracker_->maintainOrAbortSession(); }
    F2ZQSignInTracker* tracker() const { return tracker_; }

private:
    int next_;
};

class F2ZQSignInTrackerInitiatingSignInState : public AwaitingSignInState {
public:
    explicit F2ZQSignInTrackerInitiatingSignInState(F2ZQSignInTracker* tracker)
        : AwaitingSignInState(tracker, F2ZQSignInTracker::AwaitingSignInForLongerThanThreshold) {}
};

class F2ZQAwaitingSignInForLongerThanThresholdState : public AwaitingSignInState {
public:
    explicit F2ZQAwaitingSignInForLongerThanThresholdState(F2ZQSignInTracker* tracker)
        : AwaitingSignInState(tracker, F2ZQSignInTracker::AwaitingSignInIndefinitely) {}
};

// The last sign-in state has no timer. It is left when the sign-in succeeds, when a failure finds
// that the user no longer wants it, or when signOutInternal meets the wish at once.
class F2ZQAwaitingSignInIndefinitelyState : public StateBase {
public:
    using StateBase::StateBase;
    void enterState() override { tracker_->maintainOrAbortSessionResetRetryPeriod(); }
    void onSignInSucceeded() override { tracker_->switchToState(F2ZQSignInTracker::SignedIn); }
    void onSignInFailed(const std::string&) override { tracker_->maintainOrAbortSession(); }
};

class F2ZQSignedInState : public StateBase {
public:
    F2ZQSignedInState(F2ZQSignInTracker* tracker, std::shared_ptr<F2ZQSessionModel> session)
        : StateBase(tracker), session_(std::move(session)) {}
    void enterState() override { session_->signIn(); }
    void onSessionMarkedAsMightBeStale() override { tracker_->reportSessionMightBeStale(); }
    void onSignOutInitiated() override { tracker_->switchToState(F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold); }
    void onSignOutDueToMultipleSignIn() override {
        // Copied before the two calls, since the member is cleared as soon as this state is torn
        // down. The report comes first and sets the mode to signed out; the switch then brings the
        // tracker to SignedOut, the state in which the alert's "Sign In" button can start a new
        // attempt.
        auto* tracker = tracker_;
        tracker->reportSignOutDueToMultipleSignIn();
        tracker->switchToState(F2ZQSignInTracker::SignedOut);
    }
    void onSignOutDueToHeartbeatAction() override {
        auto* tracker = tracker_;
        tracker->reportSignOutDueToHeartbeatAction();
        tracker->switchToState(F2ZQSignInTracker::SignedOut);
    }

private:
    std::shared_ptr<F2ZQSessionModel> session_;
};

class F2ZQSignedOutState : public StateBase {
public:
    using StateBase::StateBase;
    // Asking to sign in does not leave this state by itself. The tracker's signIn calls the model,
    // and the move to state 0 waits until the model reports that the sign-in has begun.
    void onSignInInitiated() override { tracker_->switchToState(F2ZQSignInTracker::InitiatingSignIn); }
};

}  // namespace

std::shared_ptr<F2ZQSignInTracker> F2ZQSignInTracker::create(std::shared_ptr<F2ZQSessionModel> session,
                                                             std::shared_ptr<F2ZQStatus> status,
                                                             std::shared_ptr<F2MenuScreenDisplayer> menuDisplayer) {
    // The constructor is private, so make_shared cannot be used here. start runs after the pointer
    // exists because weakSelf relies on shared_from_this, which throws while no shared pointer
    // owns the object.
    std::shared_ptr<F2ZQSignInTracker> tracker(
        new F2ZQSignInTracker(std::move(session), std::move(status), std::move(menuDisplayer)));
    tracker->start();
    return tracker;
}

F2ZQSignInTracker::F2ZQSignInTracker(std::shared_ptr<F2ZQSessionModel> session, std::shared_ptr<F2ZQStatus> status,
                                     std::shared_ptr<F2MenuScreenDisplayer> menuDisplayer)
    : session_(std::move(session)), status_(std::move(status)), menuDisplayer_(std::move(menuDisplayer)) {}

std::weak_ptr<F2ZQSignInTracker> F2ZQSignInTracker::weakSelf() {
    return std::static_pointer_cast<F2ZQSignInTracker>(shared_from_this());
}

// Takes over whatever the model is already doing, so a tracker made in the middle of a sign-in or
// sign-out agrees with it. The wish is inferred too: a model that is signing out gives
// WantsSignedOut and state 3. A sign-in found under way has an unknown age and goes straight to
// state 2, without the two timed steps.
void F2ZQSignInTracker::start() {
    switch (session_->currentState()) {
        case F2ZQSessionModelStateSignedIn: currentMode_ = WantsSignedIn, currentState_ = SignedIn; break;
        case F2ZQSessionModelStateSigningOut:
            currentMode_ = WantsSignedOut, currentState_ = AwaitingSignOutForLongerThanThreshold;
            break;
        case F2ZQSessionModelStateSigningIn: currentMode_ = WantsSignedIn, currentState_ = AwaitingSignInIndefinitely; break;
        default: currentMode_ = WantsSignedOut, currentState_ = SignedOut; break;
    }
    state_ = makeState(currentState_);
    status_->setSignInStatus(signInStatusOf(currentState_));

    std::weak_ptr<F2ZQSignInTracker> weak = weakSelf();
    stateObservation_ = session_->keyValueObservable().observe("currentState", [weak](const platform::KeyValueChange&) {
        if (auto self = weak.lock())
            if (self->state_) self->state_->sessionStateDidChange();
    });
    unreadObservation_ = session_->keyValueObservable().observe("totalUnreadCount", [weak](const platform::KeyValueChange&) {
        auto self = weak.lock();
        if (!self) return;
        // The model's count is signed and the status takes an unsigned one, so a negative count is
        // raised to 0 first; -1 would otherwise be published as a huge number.
        const auto count = static_cast<unsigned>(std::max(0, self->session_->totalUnreadCount()));
        if (static_cast<unsigned>(self->status_->unreadCount()) != count) self->status_->setUnreadCount(count);
    });
    // Joined last, when the first state and the status are already in place. The model gets a
    // plain pointer, which the destructor must take back.
    session_->addListener(this);
}

F2ZQSignInTracker::~F2ZQSignInTracker() {
    session_->removeListener(this);
    stateObservation_.reset();
    unreadObservation_.reset();
    // Pending retries are filed under this object's address, so they are dropped before the
    // address can be used again.
    cancelRetries();
    if (state_) state_->tearDown();
}

void F2ZQSignInTracker::tearDown() {
    cancelRetries();
    if (state_) state_->tearDown();
}

// Makes the object for a state and enters it, so callers must not call enterState themselves. An
// unknown number gives null, which passToState accepts.
std::shared_ptr<F2ZQSignInTrackerState> F2ZQSignInTracker::makeState(int state) {
    std::shared_ptr<F2ZQSignInTrackerState> object;
    switch (state) {
        case InitiatingSignIn: object = std::make_shared<F2ZQSignInTrackerInitiatingSignInState>(this); break;
        case AwaitingSignInForLongerThanThreshold:
            object = std::make_shared<F2ZQAwaitingSignInForLongerThanThresholdState>(this);
            break;
        case AwaitingSignInIndefinitely: object = std::make_shared<F2ZQAwaitingSignInIndefinitelyState>(this); break;
        case AwaitingSignOutForLongerThanThreshold:
            // Enters itself when made.
            return F2ZQAwaitingSignOutForLongerThanThresholdState::create(this, session_, kSignOutThresholdSeconds);
        case SignedIn: object = std::make_shared<F2ZQSignedInState>(this, session_); break;
        case SignedOut: object = std::make_shared<F2ZQSignedOutState>(this); break;
        default: return nullptr;
    }
    // Entered only after make_shared has returned, because enterState may start a timer and that
    // needs shared_from_this.
    object->enterState();
    return object;
}

void F2ZQSignInTracker::setRoomDownloadFailed(bool value) {
    if (value == roomDownloadFailed_) return;
    roomDownloadFailed_ = value;
    // The early return leaves only real changes, and a bool has two values, so the old value is
    // simply the opposite: setting true announces false, then true.
    observable_.didChangeValueForKey("roomDownloadFailed", platform::Value(!value), platform::Value(value));
}

void F2ZQSignInTracker::setDownloadingRooms(bool value) {
    if (value == downloadingRooms_) return;
    downloadingRooms_ = value;
    observable_.didChangeValueForKey("downloadingRooms", platform::Value(!value), platform::Value(value));
}

void F2ZQSignInTracker::switchToState(int state) {
    // Switching to the present state does nothing: the object is not remade and its timer is not
    // restarted.
    if (state == currentState_) return;
    auto self = shared_from_this();  // a state may be what last holds the way here
    // The move empties state_ at once. Until makeState has returned and its result is stored,
    // passToState finds no state, so session events that arrive in between are dropped and cannot
    // reach the object being ended.
    if (auto old = std::move(state_)) {
        old->exitState();
        old->tearDown();
    }
    const int previous = currentState_;
    currentState_ = state;
    // Observers called here already read the new currentState(), but the status still has the old
    // sign-in value, which is replaced at the end of the switch.
    observable_.didChangeValueForKey("currentState", platform::Value(previous), platform::Value(state));
    // Stamped on a switch only; a tracker that starts with the model already signed in keeps 0.
    if (state == SignedIn) lastSignInTime_ = static_cast<long>(platform::Date::now().secondsSince1970);
    state_ = makeState(state);
    status_->setSignInStatus(signInStatusOf(state));
}

// Retries of sign-in and of sign-out are both filed under `this`, so one call drops both kinds.
void F2ZQSignInTracker::cancelRetries() { platform::RunLoop::main().cancelPerforms(this); }

void F2ZQSignInTracker::maintainOrAbortSession() {
    // The wish may have changed while the attempt was under way. The failed attempt is then not
    // repeated, and the tracker goes on to the sign-out state.
    if (currentMode_ != WantsSignedIn) {
        switchToState(AwaitingSignOutForLongerThanThreshold);
        return;
    }
    // The retry belongs to the wish to be signed in: sign-out and tear-down cancel it, and it
    // looks again before it acts.
    std::weak_ptr<F2ZQSignInTracker> weak = weakSelf();
    platform::RunLoop::main().performAfter(
        retryPeriod_,
        [weak] {
            if (auto self = weak.lock())
                if (self->currentMode_ == WantsSignedIn) self->session_->signIn();
        },
        this);
    // Grows after the pause has been used: the waits are 0.5, 0.7, 0.98 seconds and so on. The
    // thirteenth is about 28.3, and the next would be 39.7 but is held at 30.
    if (retryPeriod_ < kLongestRetryPeriod) retryPeriod_ = std::min(retryPeriod_ * 1.4, kLongestRetryPeriod);
}

void F2ZQSignInTracker::retrySignOut() {
    // Sent whatever the user has asked since: the model is still signing out, and only another
    // request ends that; a sign-in asked meanwhile stays a wish until the model is signed out.
    std::weak_ptr<F2ZQSignInTracker> weak = weakSelf();
    platform::RunLoop::main().performAfter(
        0.5,
        [weak] {
            if (auto self = weak.lock()) self->session_->signOut();
        },
        this);
}

// Called with the state whose time ran out. If the user can be asked, the alert decides and the
// tracker stays in state 3 meanwhile; after a silent sign-out, or with no user context left, the
// sign-out is forced at once.
void F2ZQSignInTracker::onSignOutTimeout(const std::shared_ptr<F2ZQSignInTrackerState>& state) {
    if (!silentSignOutMode_ && menuDisplayer_ && menuDisplayer_->userContext()) {
        KXLOG_WARN(KXConsoleCategory::ZQ, "ZQ sign out timed-out, will offer user an option to Ignore");
        std::weak_ptr<F2ZQSignInTracker> weak = weakSelf();
        // Held weakly because the sign-out may finish while the alert is open. "Retry" then finds
        // no state object and does nothing, so it cannot prolong a sign-out that is over.
        std::weak_ptr<F2ZQSignInTrackerState> weakState = state;
        auto alert = F2AlertView::create("Unable to sign out of ZQ", "You may continue to receive ZQ notifications.\n\nRetry sign out?");
        alert->addButtonWithTitle("Ignore", [weak] {
            auto self = weak.lock();
            if (!self) return;
            // The alert does not block the machine, so the state is looked at again: if the
            // sign-out succeeded before the tap, forcing it now could disturb whatever came after.
            if (self->currentState_ == AwaitingSignOutForLongerThanThreshold) {
                KXLOG_WARN(KXConsoleCategory::ZQ,
                           "ZQ sign out timed-out and user chose to Ignore, will force a time out. The server may be unaware.");
                // The switch comes before forceSignOut, so events the model sends while it is
                // being forced meet the SignedOut state and not the one that was waiting for them.
                self->switchToState(SignedOut);
                self->session_->forceSignOut();
            } else {
                KXLOG_WARN(KXConsoleCategory::ZQ, "ZQ sign out succeeded while during onSignOutTimeout -- ignoring user input.");
            }
        });
        alert->addButtonWithTitle("Retry", [weakState] {
            if (auto s = std::dynamic_pointer_cast<F2ZQAwaitingSignOutForLongerThanThresholdState>(weakState.lock())) s->waitMore();
        });
        alert->show();
        return;
    }
    KXLOG_WARN(KXConsoleCategory::ZQ, "ZQ sign out timed-out but no user context so wll ignore.");
    auto self = shared_from_this();
    switchToState(SignedOut);
    session_->forceSignOut();
    forcedSignOut_ = true;
}

void F2ZQSignInTracker::reportSessionMightBeStale() { status_->markedStale(); }

void F2ZQSignInTracker::reportSignOutDueToMultipleSignIn() { reportInvolutarySignOut(kMultipleSignInMessage); }

void F2ZQSignInTracker::reportSignOutDueToHeartbeatAction() { reportInvolutarySignOut(kHeartbeatSignOutMessage); }

void F2ZQSignInTracker::reportInvolutarySignOut(const std::string& message) {
    // One alert at a time: while it is open, further reports are ignored. Both buttons clear the
    // pointer, which lets the next involuntary sign-out be shown.
    if (staleSessionAlert_) return;
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    // Only the wish in memory changes. The stored auto-logon value is left alone, so a sign-out
    // made by the server does not alter what happens at the next start.
    currentMode_ = WantsSignedOut;
    std::weak_ptr<F2ZQSignInTracker> weak = weakSelf();
    staleSessionAlert_ = F2AlertView::create("ZQ Session Signed Out", message);
    staleSessionAlert_->addButtonWithTitle("Cancel", [weak] {
        if (auto self = weak.lock()) {
            self->staleSessionAlert_.reset();
            platform::NotificationCenter::defaultCenter().post(kDismissNotification, self);
        }
    });
    staleSessionAlert_->addButtonWithTitle("Sign In", [weak] {
        if (auto self = weak.lock()) {
            self->staleSessionAlert_.reset();
            self->signIn();
        }
    });
    staleSessionAlert_->show();
}

bool F2ZQSignInTracker::shouldAutoLogonOnRestart() { return platform::UserDefaults::standard().boolValue(kAutoLogonKey); }

void F2ZQSignInTracker::forgetAutoLogon() {
    platform::UserDefaults::standard().remove(kAutoLogonKey);
    platform::UserDefaults::standard().synchronize();
}

void F2ZQSignInTracker::signIn() {
    // Stored before anything is attempted, so the wish survives a restart even if this sign-in
    // fails.
    platform::UserDefaults::standard().set(kAutoLogonKey, platform::Value(true));
    platform::UserDefaults::standard().synchronize();
    currentMode_ = WantsSignedIn;
    // In the other states the wish is only recorded: a sign-in under way is not started twice, and
    // a sign-out under way is not interrupted.
    if (currentState_ == SignedOut) session_->signIn();
}

void F2ZQSignInTracker::signOut() { signOutInternal(false); }

void F2ZQSignInTracker::signOutSilent() { signOutInternal(true); }

// Silent mode differs in two ways: the stored auto-logon value stays as it was, and a later
// timeout forces the sign-out without asking.
void F2ZQSignInTracker::signOutInternal(bool silent) {
    if (!silent) {
        platform::UserDefaults::standard().set(kAutoLogonKey, platform::Value(false));
        platform::UserDefaults::standard().synchronize();
    }
    forcedSignOut_ = false;
    silentSignOutMode_ = silent;
    currentMode_ = WantsSignedOut;
    // A retry pause under way must not sign the user in again.
    cancelRetries();
    // Between a failed attempt and the next one there is nothing to sign out of: the wish is
    // met now, not when a sign-in that will not come fails.
    if (currentState_ <= AwaitingSignInIndefinitely && session_->currentState() == F2ZQSessionModelStateSignedOut) {
        switchToState(SignedOut);
        return;
    }
    session_->signOut();
}

// Hands one session event to the current state. The copies keep the tracker and the state object
// alive through the call, since a handler may call switchToState, which lets go of state_ while
// that handler is still running.
template <typename F>
void F2ZQSignInTracker::passToState(F&& call) {
    if (!state_) return;
    auto self = shared_from_this();
    auto state = state_;
    call(*state);
}

void F2ZQSignInTracker::onSessionMarkedAsMightBeStale() { passToState([](auto& s) { s.onSessionMarkedAsMightBeStale(); }); }
void F2ZQSignInTracker::onSignInSucceeded() { passToState([](auto& s) { s.onSignInSucceeded(); }); }
void F2ZQSignInTracker::onSignInFailed(const std::string& m) { passToState([&](auto& s) { s.onSignInFailed(m); }); }
void F2ZQSignInTracker::onSignOutInitiated() { passToState([](auto& s) { s.onSignOutInitiated(); }); }
void F2ZQSignInTracker::onSignOutSucceeded() { passToState([](auto& s) { s.onSignOutSucceeded(); }); }
void F2ZQSignInTracker::onSignOutDueToMultipleSignIn() { passToState([](auto& s) { s.onSignOutDueToMultipleSignIn(); }); }
void F2ZQSignInTracker::onSignOutDueToHeartbeatAction() { passToState([](auto& s) { s.onSignOutDueToHeartbeatAction(); }); }
void F2ZQSignInTracker::onSignOutFailed(const std::string& m) { passToState([&](auto& s) { s.onSignOutFailed(m); }); }
void F2ZQSignInTracker::onSignInInitiated() { passToState([](auto& s) { s.onSignInInitiated(); }); }

void F2ZQSignInTracker::runningStateDidStart() {
    std::weak_ptr<F2ZQSignInTracker> weak = weakSelf();
    // Moved to the main run loop, so the model is not called from inside the transport's
    // notification. The weak handle turns the call into nothing if the tracker goes first.
    platform::RunLoop::main().perform([weak] {
        if (auto self = weak.lock()) self->session_->runningStateDidStart();
    });
}

void F2ZQSignInTracker::runningStateDidStop() {
    std::weak_ptr<F2ZQSignInTracker> weak = weakSelf();
    platform::RunLoop::main().perform([weak] {
        if (auto self = weak.lock()) self->session_->runningStateDidStop();
    });
}

void F2ZQSignInTracker::tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager& manager,
                                                                   const platform::Data& payload, std::int32_t applicationId) {
    // Passed on directly on the thread it arrives on. It reads only session_, which is not
    // reassigned after construction; using the state, mode or status here would break the
    // main-thread rule for them.
    session_->tarvoTransportRequestManagerDidReceivePush(manager, payload, applicationId);
}

platform::Value F2ZQSignInTracker::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "currentState") return platform::Value(currentState_);
    return {};
}
