/*
 * Times a sign-out in rounds of the threshold and turns the session's sign-out events into tracker
 * transitions. create() enters the state, which starts a one-shot main run loop timer; when it
 * fires, the tracker decides, and may call waitMore() for another round. A finished sign-out stops
 * the timer and switches the tracker to signed out. The tracker pointer is raw, so tearDown() must
 * run before the tracker goes away.
 */
#include "src/chat/ui/F2ZQAwaitingSignOutForLongerThanThresholdState.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

std::shared_ptr<F2ZQAwaitingSignOutForLongerThanThresholdState> F2ZQAwaitingSignOutForLongerThanThresholdState::create(
    F2ZQSignInTracker* tracker, std::shared_ptr<F2ZQSessionModel> session, int threshold) {
    std::shared_ptr<F2ZQAwaitingSignOutForLongerThanThresholdState> state(
        new F2ZQAwaitingSignOutForLongerThanThresholdState(tracker, std::move(session), threshold));
    // Entered here and not in the constructor: waitMore() uses weak_from_this(), which is empty
    // until a shared_ptr owns the object.
    state->enterState();
    return state;
}

F2ZQAwaitingSignOutForLongerThanThresholdState::F2ZQAwaitingSignOutForLongerThanThresholdState(
    F2ZQSignInTracker* tracker, std::shared_ptr<F2ZQSessionModel> session, int threshold)
    : tracker_(tracker), session_(std::move(session)), threshold_(threshold) {}

F2ZQAwaitingSignOutForLongerThanThresholdState::~F2ZQAwaitingSignOutForLongerThanThresholdState() { stopTimer(); }

void F2ZQAwaitingSignOutForLongerThanThresholdState::enterState() { waitMore(); }

void F2ZQAwaitingSignOutForLongerThanThresholdState::waitMore() {
    // A running wait is left as it is, so calling this 5 seconds into a 15 second wait still fires
    // at 15, not at 20.
    if (timer_ && timer_->isValid()) return;
    std::weak_ptr<F2ZQAwaitingSignOutForLongerThanThresholdState> weak = weak_from_this();
    timer_ = platform::RunLoop::main().scheduleTimer(threshold_, false, [weak](platform::Timer&) {
        auto self = weak.lock();
        if (!self || !self->tracker_) return;
        // Cleared before the tracker is asked, so that a waitMore() from inside onSignOutTimeout()
        // finds no timer and schedules a new one. The local `self` keeps this state alive if the
        // tracker drops it during the call.
        self->stopTimer();
        self->tracker_->onSignOutTimeout(self);
    });
}

void F2ZQAwaitingSignOutForLongerThanThresholdState::exitState() { stopTimer(); }

void F2ZQAwaitingSignOutForLongerThanThresholdState::tearDown() {
    stopTimer();
    // From here on, late sign-out events find no tracker and change nothing.
    tracker_ = nullptr;
}

void F2ZQAwaitingSignOutForLongerThanThresholdState::onSignOutSucceeded() { signedOut(); }

void F2ZQAwaitingSignOutForLongerThanThresholdState::onSignOutDueToMultipleSignIn() { signedOut(); }

void F2ZQAwaitingSignOutForLongerThanThresholdState::onSignOutDueToHeartbeatAction() { signedOut(); }

void F2ZQAwaitingSignOutForLongerThanThresholdState::onSignOutFailed(const std::string&) {
    // The timer is not touched, so a retry does not lengthen the current wait.
    if (tracker_) tracker_->retrySignOut();
}

void F2ZQAwaitingSignOutForLongerThanThresholdState::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void F2ZQAwaitingSignOutForLongerThanThresholdState::signedOut() {
    stopTimer();
    if (tracker_) tracker_->switchToState(F2ZQSignInTracker::SignedOut);
}
