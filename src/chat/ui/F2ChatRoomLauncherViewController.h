#pragma once

#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2Segue;
class F2ZQSegueFactory;
class F2ZQSignInController;
class F2ZQSignInTracker;

// Stands in for a chat room while the chat is not signed in: shows the sign-in progress and,
// signed out on the phone, the sign-in area; performs `onSignInSegue` (the room the user asked
// for) as soon as the chat is signed in. The landing screen also shows it while a sign-out takes
// long, holding the screen it replaced. Main thread only.
class F2ChatRoomLauncherViewController : public F2ViewController {
public:
    static std::shared_ptr<F2ChatRoomLauncherViewController> initWithSignInTracker(
        const std::shared_ptr<F2ZQSignInTracker>& tracker, const std::shared_ptr<F2UserContext>& userContext);
    F2ChatRoomLauncherViewController(const std::shared_ptr<F2ZQSignInTracker>& tracker,
                                     const std::shared_ptr<F2UserContext>& userContext);
    ~F2ChatRoomLauncherViewController() override;

    const std::shared_ptr<F2Segue>& onSignInSegue() const { return onSignInSegue_; }
    void setOnSignInSegue(std::shared_ptr<F2Segue> segue) { onSignInSegue_ = std::move(segue); }
    const std::shared_ptr<platform::ui::View>& signInView() const { return signInView_; }
    const std::shared_ptr<F2ZQSignInController>& signInController() const { return signInController_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void checkSignInStatus();
    void signIn();
    void pushViewControllerForSignout(const std::shared_ptr<F2ViewController>& screen);
    void popViewControllerForSignout();
    void releaseViewControllerForSignout() { signoutParentVc_.reset(); }
    void dismissZQ();
    void dismissLauncherAnimated(bool animated);

private:
    void start();

    std::shared_ptr<F2ZQSignInTracker> signInTracker_;
    std::shared_ptr<F2ZQSignInController> signInController_;
    std::shared_ptr<F2ZQSegueFactory> zqSegueFactory_;
    std::shared_ptr<F2ViewController> signoutParentVc_;
    std::shared_ptr<F2Segue> onSignInSegue_;
    std::shared_ptr<platform::ui::View> signInView_;
    platform::KeyValueObservation stateObservation_;
    platform::ObserverToken dismissObservation_;
};
