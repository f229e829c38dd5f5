#pragma once

#include <memory>

#include "platform/foundation/KeyValueObserving.h"

class F2AlertView;
class F2ModalLoadingView;
class F2ZQSignInTracker;
namespace platform::ui {
class View;
}

// Binds one chat screen's view to the sign-in tracker: a loading overlay while signing in
// ("Signing in to ZQ...", then "Searching for connection...") or out ("Signing out of ZQ..."),
// and, when a sign-in outlasts both thresholds while the screen is visible, an alert that the
// sign-in goes on in the background. Main thread.
class F2ZQSignInController : public std::enable_shared_from_this<F2ZQSignInController> {
public:
    static constexpr const char* kSigningInText = "Signing in to ZQ...";
    static constexpr const char* kSearchingText = "Searching for connection...";
    static constexpr const char* kSigningOutText = "Signing out of ZQ...";
    static constexpr const char* kStillTryingText =
        "Sign in still in progress.  You can continue to use the app while we keep trying.  You will be notified via "
        "the status bar and vibration once you are signed in.";

    static std::shared_ptr<F2ZQSignInController> create(std::shared_ptr<F2ZQSignInTracker> tracker,
                                                        std::shared_ptr<platform::ui::View> view);
    ~F2ZQSignInController();
    F2ZQSignInController(const F2ZQSignInController&) = delete;
    F2ZQSignInController& operator=(const F2ZQSignInController&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return loadingView_; }
    const std::shared_ptr<platform::ui::View>& parentView() const { return parentView_; }
    const std::shared_ptr<F2AlertView>& infoAlert() const { return infoAlert_; }

private:
    F2ZQSignInController(std::shared_ptr<F2ZQSignInTracker> tracker, std::shared_ptr<platform::ui::View> view);
    void start();
    void trackerStateDidChange(int state);
    void showInfoAlert();

    std::shared_ptr<F2ZQSignInTracker> tracker_;
    std::shared_ptr<F2AlertView> infoAlert_;
    bool visible_ = false;
    std::shared_ptr<F2ModalLoadingView> loadingView_;
    std::shared_ptr<platform::ui::View> parentView_;
    platform::KeyValueObservation observation_;
};
