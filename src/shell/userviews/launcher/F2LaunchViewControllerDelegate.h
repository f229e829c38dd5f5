#pragma once

#include <memory>

class F2LaunchViewController;
class F2Segue;

// The root user view: performs the launcher's segues that need an app stack, and closes the
// launcher on request (the pad).
class F2LaunchViewControllerDelegate {
public:
    virtual ~F2LaunchViewControllerDelegate() = default;
    virtual void launchViewControllerCannotPerformSegue(F2LaunchViewController& launcher,
                                                        const std::shared_ptr<F2Segue>& segue, bool animated) = 0;
    // Whether launchViewWantsToDismiss is answered (the phone's user view does not).
    virtual bool respondsToLaunchViewWantsToDismiss() const { return false; }
    virtual void launchViewWantsToDismiss() {}
};
