#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

class F2EducationPopoverManager;

// The window's one root controller for the whole run: it shows one full-screen child at a time
// (splash, landing, login, lock, the user's interface) and, when the child changes while the
// view is loaded and the application is not in the background, first closes what floated over
// the old one (action sheet, popover, presented screens, modal control). F2RootViewControllerPad and
// F2RootViewControllerPhone add nothing; the root level picks one by the device idiom.
class F2RootViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kDisableScreenSaverKey = "disableScreenSaverKey";

    static std::shared_ptr<F2RootViewController> create();
    ~F2RootViewController() override;

    // Makes `controller` the shown child (nothing when it already is).
    void setViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    std::shared_ptr<platform::ui::ViewController> currentViewController() const { return current_; }
    std::shared_ptr<F2EducationPopoverManager> educationPopoverManager() const { return educationPopoverManager_; }
    void setEducationPopoverManager(std::shared_ptr<F2EducationPopoverManager> manager) {
        educationPopoverManager_ = std::move(manager);
    }
    // The frame a child's view gets: the whole root view, below the status bar before version 7.
    platform::ui::Rect contentFrame();
    // Re-applies the idle-timer setting and puts the child's view back in front.
    void appWillEnterForeground();
    // A movie leaving full screen can leave the root view under the status bar: moves it below.
    void moviePlayerDidExitFullscreen();

    void viewDidLoad() override;
    bool shouldAutorotate() const override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
    std::string className() const override { return "F2RootViewController"; }

protected:
    F2RootViewController() = default;
    void observeApplication();

private:
    void dismissFloatingContent();
    void addCurrentView();

    std::shared_ptr<platform::ui::ViewController> current_;
    std::shared_ptr<F2EducationPopoverManager> educationPopoverManager_;
    platform::ObserverToken foregroundObserver_;
    platform::ObserverToken movieObserver_;
};

class F2RootViewControllerPad : public F2RootViewController {
public:
    static std::shared_ptr<F2RootViewControllerPad> create();
    std::string className() const override { return "F2RootViewControllerPad"; }
};

class F2RootViewControllerPhone : public F2RootViewController {
public:
    static std::shared_ptr<F2RootViewControllerPhone> create();
    std::string className() const override { return "F2RootViewControllerPhone"; }
};
