/*
 * Joins the device and the application object to the windows: it seats a root controller's view,
 * passes memory warnings down the controller trees and turns the interface. install sets a window
 * hook and two notification observers, whose work is moved to the main run loop. A device turn
 * reaches rotateTo, which asks a deciding window's controller and the application for permission,
 * then runs the will, change, animate and did steps in that order.
 */
#include "platform/ui/ApplicationWindows.h"

#include <functional>

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ModalPresentation.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Runs the work before returning when already on the main run loop, else queues it, so the work
// must not refer to the caller's locals.
void applicationWindowsOnMain(std::function<void()> work) {
    if (RunLoop::main().isCurrent()) {
        work();
    } else {
        RunLoop::main().perform(std::move(work));
    }
}

void applicationWindowsRootHook(Window& window, const std::shared_ptr<ViewController>& previous) {
    auto current = window.rootViewController();
    if (previous && previous != current) {
        // A former view that has since moved to another superview is left there, and one that was
        // never loaded is not loaded just to be removed.
        if (auto view = previous->viewIfLoaded(); view && view->superview().get() == &window) view->removeFromSuperview();
    }
    if (!current) return;
    auto view = current->view();
    view->setFrame(window.bounds());
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (view->superview().get() != &window) window.addSubview(view);
}

// Relies on InterfaceOrientationMask using the bit numbered by the enumerator: a value of 3 gives
// 1 << 3 = 8.
unsigned applicationWindowsMaskBit(InterfaceOrientation orientation) { return 1u << static_cast<unsigned>(orientation); }

std::shared_ptr<Window> applicationWindowsDecidingWindow() {
    auto key = Window::keyWindow();
    if (key && key->rootViewController()) return key;
    auto windows = Window::visibleWindows();
    // Without a usable key window, the last normal-level window in the list that has a root
    // decides. A null result makes rotateTo skip the permission checks.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->windowLevel() == Window::kLevelNormal && (*it)->rootViewController()) return *it;
    }
    return nullptr;
}

std::vector<std::shared_ptr<ViewController>> applicationWindowsLoadedControllers() {
    std::vector<std::shared_ptr<ViewController>> all;
    for (const auto& window : Window::visibleWindows()) {
        for (auto& controller : ApplicationWindows::controllers(*window)) {
            if (controller->isViewLoaded()) all.push_back(std::move(controller));
        }
    }
    return all;
}

}  // namespace

void ApplicationWindows::install() {
    Window::setRootViewControllerHook(applicationWindowsRootHook);
    // From now on the interface turns only by rotation: it no longer follows the device by itself
    // (the device may turn to an orientation the controllers do not support).
    Screen& screen = Screen::main();
    screen.setInterfaceOrientation(screen.interfaceOrientation());
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Kept for the life of the process.
    static std::vector<ObserverToken> tokens;
    auto& center = NotificationCenter::defaultCenter();
    tokens.push_back(center.addObserver(Application::kDidReceiveMemoryWarningNotification, [](const Notification&) {
        applicationWindowsOnMain([] { forwardMemoryWarning(); });
    }));
    tokens.push_back(center.addObserver(Device::kOrientationDidChangeNotification, [](const Notification&) {
        applicationWindowsOnMain([] { rotateToDeviceOrientation(); });
    }));
}

std::vector<std::shared_ptr<ViewController>> ApplicationWindows::controllers(const Window& window) {
    std::vector<std::shared_ptr<ViewController>> out;
    // Visits a controller's children before what it presents: a root with children A and B, where
    // A presents P, gives root, A, P, B.
    std::function<void(const std::shared_ptr<ViewController>&)> visit = [&](const std::shared_ptr<ViewController>& c) {
        out.push_back(c);
        for (const auto& child : c->childViewControllers()) visit(child);
        if (c->presentation_) visit(c->presentation_->presented());
    };
    if (auto root = window.rootViewController()) visit(root);
    return out;
}

std::shared_ptr<ViewController> ApplicationWindows::rotationDecider(const Window& window) {
    auto decider = window.rootViewController();
    while (decider && decider->presentation_) {
        auto presented = decider->presentation_->presented();
        // Stops at the presenter when the presented controller leaves it showing or is being
        // dismissed. If the root presents A covering it and A presents B without covering, A
        // decides.
        if (!ModalPresentation::coversPresenter(decider->presentation_->style()) || presented->isBeingDismissed()) break;
        decider = presented;
    }
    return decider;
}

InterfaceOrientationMask ApplicationWindows::supportedInterfaceOrientations(const Window&) {
    // A mask from the delegate is final; nullopt falls through to Info.plist.
    if (auto delegate = Application::shared().delegate()) {
        if (auto mask = delegate->supportedInterfaceOrientations()) return *mask;
    }
    Bundle bundle = Bundle::main();
    Value list;
    if (Device::current().idiom() == Device::Idiom::Pad) list = bundle.objectForInfoKey("UISupportedInterfaceOrientations~ipad");
    // The general key is read only when the pad key gave no array, so an empty pad array does not
    // fall back to it but allows all orientations.
    if (!list.isArray()) list = bundle.objectForInfoKey("UISupportedInterfaceOrientations");
    if (!list.isArray() || list.asArray().empty()) return InterfaceOrientationMask::All;
    unsigned mask = 0;
    for (const auto& entry : list.asArray()) {
        std::string name = entry.stringValue();
        if (name == "UIInterfaceOrientationPortrait") mask |= applicationWindowsMaskBit(InterfaceOrientation::Portrait);
        else if (name == "UIInterfaceOrientationPortraitUpsideDown")
            mask |= applicationWindowsMaskBit(InterfaceOrientation::PortraitUpsideDown);
        else if (name == "UIInterfaceOrientationLandscapeLeft")
            mask |= applicationWindowsMaskBit(InterfaceOrientation::LandscapeLeft);
        else if (name == "UIInterfaceOrientationLandscapeRight")
            mask |= applicationWindowsMaskBit(InterfaceOrientation::LandscapeRight);
    }
    // Unrecognised names add no bit, so a list of nothing else ends at 0 and counts as allowing
    // all, not none.
    return mask ? static_cast<InterfaceOrientationMask>(mask) : InterfaceOrientationMask::All;
}

void ApplicationWindows::forwardMemoryWarning() {
    for (const auto& controller : applicationWindowsLoadedControllers()) controller->didReceiveMemoryWarning();
}

std::optional<InterfaceOrientation> ApplicationWindows::interfaceOrientationFor(DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::Portrait: return InterfaceOrientation::Portrait;
        case DeviceOrientation::PortraitUpsideDown: return InterfaceOrientation::PortraitUpsideDown;
        // The device turned left shows the interface turned right, and the other way round.
        case DeviceOrientation::LandscapeLeft: return InterfaceOrientation::LandscapeRight;
        case DeviceOrientation::LandscapeRight: return InterfaceOrientation::LandscapeLeft;
        default: return std::nullopt;
    }
}

bool ApplicationWindows::rotateToDeviceOrientation() {
    auto orientation = interfaceOrientationFor(Device::current().orientation());
    return orientation && rotateTo(*orientation);
}

bool ApplicationWindows::rotateTo(InterfaceOrientation orientation, bool animated) {
    if (orientation == InterfaceOrientation::Unknown) return false;
    Screen& screen = Screen::main();
    InterfaceOrientation former = screen.interfaceOrientation();
    if (orientation == former) return false;
    auto window = applicationWindowsDecidingWindow();
    // The orientation must be in both masks: if the application allows portrait and landscape left
    // and the controller both landscapes, only landscape left passes. shouldAutorotate is asked
    // last, once the masks agree.
    if (window) {
        auto decider = rotationDecider(*window);
        unsigned allowed = static_cast<unsigned>(supportedInterfaceOrientations(*window));
        if (decider) allowed &= static_cast<unsigned>(decider->supportedInterfaceOrientations());
        if ((allowed & applicationWindowsMaskBit(orientation)) == 0) return false;
        if (decider && !decider->shouldAutorotate()) return false;
    }

    // Two landscapes or two portraits are half a turn apart: landscape left to landscape right
    // takes 0.8 s, portrait to landscape left 0.4 s.
    bool halfTurn = isLandscape(orientation) == isLandscape(former);
    double duration = animated ? (halfTurn ? 2 * kRotationDuration : kRotationDuration) : 0;
    auto& center = NotificationCenter::defaultCenter();
    // Posted before the screen changes, so observers can still read the former orientation there
    // and take the new one from the user info.
    center.post(kWillChangeStatusBarOrientationNotification, nullptr,
                Value::dictionary({{kStatusBarOrientationUserInfoKey, static_cast<int>(orientation)},
                                   {kAnimationDurationUserInfoKey, duration}}));

    // One snapshot serves all the callbacks of this turn, so they go to the same controllers even
    // if a callback changes the tree.
    auto controllers = applicationWindowsLoadedControllers();
    for (const auto& c : controllers) c->willRotateToInterfaceOrientation(orientation, duration);

    // Both rectangles must be read before setInterfaceOrientation, as they describe the screen
    // before the turn.
    Rect oldBounds = screen.bounds();
    const Rect formerStatusBar = screen.statusBarFrame();
    screen.setInterfaceOrientation(orientation);
    Rect newBounds = screen.bounds();
    for (const auto& w : Window::visibleWindows()) {
        // Equality marks a full-screen window: when the screen goes from 320 x 480 to 480 x 320, a
        // 320 x 480 window follows and a 300 x 200 one keeps its frame.
        if (w->frame() == oldBounds) w->setFrame(newBounds);
    }
    for (const auto& c : controllers) {
        // The windows already have their new frames here. The screen's size stands in for a view
        // that is no longer loaded.
        auto view = c->viewIfLoaded();
        c->viewWillTransitionToSize(view ? view->bounds().size : newBounds.size, duration);
    }

    std::vector<std::weak_ptr<ViewController>> weakControllers(controllers.begin(), controllers.end());
    // Layout comes after the controllers' own changes so that it takes them in, and runs in the
    // same block so that the resulting frames animate too.
    auto animations = [controllers, orientation, duration] {
        for (const auto& c : controllers) c->willAnimateRotationToInterfaceOrientation(orientation, duration);
        Window::layoutVisibleWindows();
    };
    // Holds the controllers weakly, so this block does not keep them alive until the animation
    // ends; those gone by then are skipped.
    auto finished = [weakControllers, former, formerStatusBar](bool) {
        // Screens that end at the keyboard's top edge follow it to its turned frame.
        Keyboard::interfaceDidTurn();
        for (const auto& weak : weakControllers) {
            if (auto c = weak.lock()) c->didRotateFromInterfaceOrientation(former);
        }
        NotificationCenter::defaultCenter().post(kDidChangeStatusBarOrientationNotification, nullptr,
                                                 Value::dictionary({{kStatusBarOrientationUserInfoKey, static_cast<int>(former)}}));
        Screen::postStatusBarFrameChange(formerStatusBar);
    };
    // Without animation the did callbacks are over when this returns; with it, true means the
    // interface has turned, not that the animation has ended.
    if (animated) {
        View::animate(duration, animations, finished);
    } else {
        animations();
        finished(true);
    }
    return true;
}

}  // namespace platform::ui
