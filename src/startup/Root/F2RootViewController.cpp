#include "src/startup/Root/F2RootViewController.h"

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Color.h"
#include "platform/ui/MoviePlayerController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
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
    const auto bounds = view()->bounds();
    return {0, 0, bounds.size.width, bounds.size.height};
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
    (void)animated;  // the fade completes at once
    if (controller == current_) return;
    const bool live = isViewLoaded() &&
                      platform::Application::shared().state() != platform::Application::State::Background;
    if (live) dismissFloatingContent();
    auto previous = current_;
    if (previous) {
        if (auto oldView = previous->viewIfLoaded()) oldView->removeFromSuperview();
        previous->removeFromParentViewController();
    }
    current_ = controller;
    if (!controller) return;
    addChildViewController(controller);
    if (live) addCurrentView();  // otherwise the view comes when the root view loads
}

bool F2RootViewController::shouldAutorotate() const {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone && F2ActionSheet::visibleActionSheet())
        return false;
    return current_ ? current_->shouldAutorotate() : true;
}

platform::InterfaceOrientationMask F2RootViewController::supportedInterfaceOrientations() const {
    if (current_) return current_->supportedInterfaceOrientations();
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                               : platform::InterfaceOrientationMask::Portrait;
}
