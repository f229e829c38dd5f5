#include "src/startup/Root/F2RootViewController.h"

#include <sqlcipher/sqlite3.h>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MoviePlayerController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/kxlib/F2UtilsViewController.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

std::shared_ptr<F2RootViewController> F2RootViewController::create() {
    std::shared_ptr<F2RootViewController> made(new F2RootViewController());
    made->observeApplication();
    return made;
}

std::shared_ptr<F2RootViewControllerPad> F2RootViewControllerPad::create() {
    std::shared_ptr<F2RootViewControllerPad> made(new F2RootViewControllerPad());
    made->observeApplication();
    return made;
}

std::shared_ptr<F2RootViewControllerPhone> F2RootViewControllerPhone::create() {
    std::shared_ptr<F2RootViewControllerPhone> made(new F2RootViewControllerPhone());
    made->observeApplication();
    return made;
}

F2RootViewController::~F2RootViewController() = default;

void F2RootViewController::observeApplication() {
    // The first-generation pad has little memory: SQLite's page caches are kept small.
    if (DadizedIvuZodaDIVirezo::productVersion() == "iPad1,1") sqlite3_soft_heap_limit64(307200);
    std::weak_ptr<F2RootViewController> weakSelf =
        std::static_pointer_cast<F2RootViewController>(shared_from_this());
    foregroundObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kWillEnterForegroundNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->appWillEnterForeground();
        });
    movieObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::MoviePlayerController::kDidExitFullscreenNotification, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->moviePlayerDidExitFullscreen();
        });
}

void F2RootViewController::moviePlayerDidExitFullscreen() {
    if (!isViewLoaded()) return;
    auto root = view();
    auto window = root->window();
    if (!window) return;
    const auto statusBar = root->transform().apply(platform::ui::Screen::main().statusBarFrame());
    if (!root->frame().intersects(statusBar)) return;
    const double top = statusBar.maxY();
    const auto windowBounds = window->bounds();
    root->setFrame(platform::ui::Rect(0, top, windowBounds.width(), windowBounds.height() - top));
}

platform::ui::Rect F2RootViewController::contentFrame() {
    if (!isViewLoaded()) return {};
    // Before version 7 the status bar is not drawn over the content: the child starts below it.
    const double top = F2DeviceSystemMajorVersion() < 7 ? 20 : 0;
    const auto bounds = view()->bounds();
    return {0, top, bounds.size.width, bounds.size.height - top};
}

void F2RootViewController::addCurrentView() {
    if (!current_ || !isViewLoaded()) return;
    auto content = current_->view();
    content->setFrame(contentFrame());
    content->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                 platform::ui::AutoresizingMask::FlexibleHeight);
    if (content->superview() == view()) {
        view()->bringSubviewToFront(content.get());
    } else {
        view()->addSubview(content);
    }
}

void F2RootViewController::appWillEnterForeground() {
    platform::Application::shared().setIdleTimerDisabled(
        platform::UserDefaults::standard().boolValue(kDisableScreenSaverKey));
    addCurrentView();
}

void F2RootViewController::viewDidLoad() {
    platform::ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::ui::Color::black());
    // The hints live as long as the root view: their overlay is made on it.
    if (!educationPopoverManager_) {
        educationPopoverManager_ = F2EducationPopoverManager::create(view());
        educationPopoverManager_->loadPopovers();
    }
    appWillEnterForeground();
}

void F2RootViewController::dismissFloatingContent() {
    if (auto sheet = F2ActionSheet::visibleActionSheet()) sheet->dismissAnimated(true);
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    if (presentedViewController()) dismissViewController(false);
    if (auto control = F2ModalControl::visibleControl()) control->dismissAnimated(true);
}

void F2RootViewController::setViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                             bool animated) {
    if (controller == current_) return;
    const bool live = isViewLoaded() &&
                      platform::Application::shared().state() != platform::Application::State::Background;
    if (live) {
        // Full-screen screens are laid out for portrait on the phone.
        if (platform::Device::current().idiom() != platform::Device::Idiom::Pad)
            DadizedIvuZodaDIVirezo::forceOrientation(platform::DeviceOrientation::Portrait);
        dismissFloatingContent();
    }
    auto previous = current_;
    if (controller) addChildViewController(controller);
    if (previous) {
        previous->willMoveToParentViewController(nullptr);
        if (auto oldView = previous->viewIfLoaded()) oldView->removeFromSuperview();
    }
    current_ = controller;
    // Otherwise the view comes when the root view loads or the application returns to the front.
    if (live) addCurrentView();
    if (previous) previous->removeFromParentViewController();
    if (!controller) return;
    controller->didMoveToParentViewController(sharedAs<platform::ui::ViewController>());
    if (live && animated) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(0.25);
        view()->layer()->addAnimation(fade, "fade");
    }
}

bool F2RootViewController::shouldAutorotate() const {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone && F2ActionSheet::visibleActionSheet())
        return false;
    if (!current_) return true;
    const auto decider = F2Utils::viewControllerForRotationDelegation(current_);
    return (decider ? decider : current_)->shouldAutorotate();
}

platform::ui::StatusBarStyle F2RootViewController::preferredStatusBarStyle() const {
    return platform::ui::StatusBarStyle::LightContent;
}

platform::InterfaceOrientationMask F2RootViewController::supportedInterfaceOrientations() const {
    if (current_) {
        const auto decider = F2Utils::viewControllerForRotationDelegation(current_);
        return (decider ? decider : current_)->supportedInterfaceOrientations();
    }
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                               : platform::InterfaceOrientationMask::Portrait;
}
