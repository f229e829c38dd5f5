#pragma once

#include <optional>

#include "platform/app/Device.h"

namespace platform::ui {

class NavigationController;
class ViewController;

// What a navigation controller tells about the screens it shows. Every method is optional.
// willShow comes before a screen comes on (and, for an interactive pop, as the swipe begins,
// while the pop gesture recogniser is in the began state); didShow once it is on screen (not
// when an interactive pop is cancelled).
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController& navigation, ViewController& controller, bool animated) {
        (void)navigation;
        (void)controller;
        (void)animated;
    }
    virtual void didShowViewController(NavigationController& navigation, ViewController& controller, bool animated) {
        (void)navigation;
        (void)controller;
        (void)animated;
    }
    // The orientations the navigation controller supports; nullopt: its top screen's.
    virtual std::optional<InterfaceOrientationMask> supportedInterfaceOrientations(NavigationController& navigation) {
        (void)navigation;
        return std::nullopt;
    }
};

}  // namespace platform::ui
