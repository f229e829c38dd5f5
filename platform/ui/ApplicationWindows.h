#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

class ViewController;
class Window;

// The screen side of the application: what joins the application object and the device to the
// windows and their view controllers.
//  - The window's root view controller slot: the root controller's view fills the window (and
//    follows its size); the former root's view leaves it.
//  - Memory warnings (the application's memory-warning notification, whoever posts it): every
//    controller of the visible windows' trees (root, children, presented controllers) whose view
//    is loaded hears didReceiveMemoryWarning, parents first.
//  - Rotation (the device's orientation-change notification): the interface turns to the
//    device's orientation when the application allows it for the key window (its delegate's
//    supportedInterfaceOrientations, else the Info.plist's "UISupportedInterfaceOrientations",
//    "~ipad" first on a pad, else all) and the deciding controller (the key window's root, or
//    the topmost controller it presents full screen) supports it and shouldAutorotate. Then:
//    the will-change-status-bar-orientation notification; willRotateToInterfaceOrientation down
//    the trees; the screen's interface orientation changes and full-screen windows take the new
//    screen bounds; viewWillTransitionToSize; inside a View::animate block of the rotation's
//    duration, willAnimateRotationToInterfaceOrientation and a layout pass; when that ends,
//    didRotateFromInterfaceOrientation and the did-change notification.
// Installed by every view controller made (idempotent); from then on the screen's interface
// orientation no longer follows the device by itself but only through the rotation above (the
// orientation it has at that moment is kept). Calls must come on the main thread (notifications
// posted elsewhere are moved to the main run loop).
class ApplicationWindows {
public:
    static constexpr const char* kWillChangeStatusBarOrientationNotification =
        "ApplicationWillChangeStatusBarOrientationNotification";
    static constexpr const char* kDidChangeStatusBarOrientationNotification =
        "ApplicationDidChangeStatusBarOrientationNotification";
    // User info: the new (will) or former (did) interface orientation as an integer, and the
    // duration of the rotation's animation in seconds.
    static constexpr const char* kStatusBarOrientationUserInfoKey = "StatusBarOrientationUserInfoKey";
    static constexpr const char* kAnimationDurationUserInfoKey = "AnimationDurationUserInfoKey";
    // A quarter turn; a half turn takes twice as long.
    static constexpr double kRotationDuration = 0.4;

    ApplicationWindows() = delete;

    // Idempotent. Installs the window root hook again and keeps the present interface orientation
    // on every call (tests may reset both).
    static void install();

    // Every controller of the window's tree: the root, then depth first its children and the
    // controllers it presents.
    static std::vector<std::shared_ptr<ViewController>> controllers(const Window& window);
    // The controller that decides the key window's rotation.
    static std::shared_ptr<ViewController> rotationDecider(const Window& window);
    // The application's orientations for `window`.
    static InterfaceOrientationMask supportedInterfaceOrientations(const Window& window);

    static void forwardMemoryWarning();
    // Turns the interface to `orientation` when allowed (see above); whether it turned.
    static bool rotateTo(InterfaceOrientation orientation, bool animated = true);
    static bool rotateToDeviceOrientation();
    // The interface orientation matching how the device is held; nullopt for face up, face down
    // and unknown.
    static std::optional<InterfaceOrientation> interfaceOrientationFor(DeviceOrientation orientation);
};

}  // namespace platform::ui
