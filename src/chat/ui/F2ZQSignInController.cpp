/*
 * Turns the tracker's sign-in states into a loading overlay and an alert over one view. The state
 * found at creation is drawn once, and an observation of the tracker's currentState drives the
 * later changes. Reaching signed in or signed out clears both the alert and the overlay, as does
 * destroying the controller.
 */
#include "src/chat/ui/F2ZQSignInController.h"

#include "platform/ui/AlertView.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/theme/Components/F2ModalLoadingView.h"

std::shared_ptr<F2ZQSignInController> F2ZQSignInController::create(std::shared_ptr<F2ZQSignInTracker> tracker,
                                                                   std::shared_ptr<platform::ui::View> view) {
    std::shared_ptr<F2ZQSignInController> controller(new F2ZQSignInController(std::move(tracker), std::move(view)));
    // Start has to wait until a shared pointer owns the controller, because shared_from_this
    // throws inside the constructor.
    controller->start();
    return controller;
}

F2ZQSignInController::F2ZQSignInController(std::shared_ptr<F2ZQSignInTracker> tracker, std::shared_ptr<platform::ui::View> view)
    : tracker_(std::move(tracker)), parentView_(std::move(view)) {}

void F2ZQSignInController::start() {
    loadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
    switch (tracker_->currentState()) {
        case F2ZQSignInTracker::InitiatingSignIn: loadingView_->showLoadingInView(parentView_, kSigningInText, false); break;
        case F2ZQSignInTracker::AwaitingSignInForLongerThanThreshold:
        // Only the overlay is shown here; the alert needs a change into this state while the
        // screen is visible.
        case F2ZQSignInTracker::AwaitingSignInIndefinitely:
            loadingView_->showLoadingInView(parentView_, kSearchingText, false);
            break;
        case F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold:
            loadingView_->showLoadingInView(parentView_, kSigningOutText, false);
            break;
        default: break;
    }
    std::weak_ptr<F2ZQSignInController> weak = shared_from_this();
    // The weak capture keeps the observation, which the controller owns, from keeping the
    // controller alive.
    observation_ = tracker_->keyValueObservable().observe("currentState", [weak](const platform::KeyValueChange& change) {
        if (auto self = weak.lock()) self->trackerStateDidChange(static_cast<int>(change.newValue.intValue(-1)));
    });
}

F2ZQSignInController::~F2ZQSignInController() {
    observation_.reset();
    if (loadingView_) loadingView_->hideLoadingAnimated(false);
    if (infoAlert_) infoAlert_->dismiss();
}

void F2ZQSignInController::trackerStateDidChange(int state) {
    switch (state) {
        case F2ZQSignInTracker::InitiatingSignIn: loadingView_->showLoadingInView(parentView_, kSigningInText, true); break;
        // Only the text changes, on the overlay that the earlier sign-in state put up.
        case F2ZQSignInTracker::AwaitingSignInForLongerThanThreshold: loadingView_->setText(kSearchingText); break;
        case F2ZQSignInTracker::AwaitingSignInIndefinitely:
            if (visible_) showInfoAlert();
            break;
        case F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold:
            loadingView_->showLoadingInView(parentView_, kSigningOutText, true);
            break;
        case F2ZQSignInTracker::SignedIn:
        case F2ZQSignInTracker::SignedOut:
            // Moving the alert out empties the member first, so an OK handler run by the dismissal
            // finds nothing left to release, while the local pointer keeps the alert alive through
            // the call.
            if (auto alert = std::move(infoAlert_)) alert->alert()->dismissWithClickedButtonIndex(0, false);
            loadingView_->hideLoadingAnimated(true);
            break;
        default: break;
    }
}

void F2ZQSignInController::showInfoAlert() {
    // One alert at a time: the member stays set until OK is pressed or the sign-in ends, and a
    // later long wait can then raise a new one.
    if (infoAlert_) return;
    std::weak_ptr<F2ZQSignInController> weak = shared_from_this();
    infoAlert_ = F2AlertView::create("", kStillTryingText);
    infoAlert_->addButtonWithTitle("OK", [weak] {
        if (auto self = weak.lock()) self->infoAlert_.reset();
    });
    infoAlert_->show();
}
