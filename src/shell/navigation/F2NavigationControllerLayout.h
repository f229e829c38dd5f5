#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"

class F2NavigationController;
class F2NavigationStackItem;

// Where the navigation controller's three layers sit for one screen, in points in the
// controller's view. Hidden bars keep their height and sit just above their visible place, so a
// bar being shown slides down from there. The peek frame is set by transitions only and takes no
// part in equality; landscape left and right count as the same orientation.
class F2NavigationControllerLayout {
public:
    bool navigationBarVisible = false;
    bool actionBarVisible = false;
    double navigationBarOffset = 0;
    double width = 0;
    platform::ui::InterfaceOrientation orientation = platform::ui::InterfaceOrientation::Portrait;
    platform::ui::Rect navigationBarFrame;
    platform::ui::Rect actionBarFrame;
    platform::ui::Rect contentViewFrame;
    platform::ui::Rect contentPeekViewFrame;

    static constexpr double kActionBarHeight = 44;
    static constexpr double kLandscapePhoneBarHeight = 52;
    static constexpr double kLandscapePhoneBarOffset = 20;

    // The layout of `controller` for a screen with `item` (null: no stack item), orientation and
    // width.
    static std::shared_ptr<F2NavigationControllerLayout> layoutWithNavigationController(
        const F2NavigationController& controller, const F2NavigationStackItem* item,
        platform::ui::InterfaceOrientation orientation, double width);

    std::shared_ptr<F2NavigationControllerLayout> copy() const;
    bool isEqual(const F2NavigationControllerLayout& other) const;

    // Whether this layout shows (hides) a bar that `earlier` hid (showed).
    bool presentsActionBarFrom(const F2NavigationControllerLayout& earlier) const;
    bool hidesActionBarFrom(const F2NavigationControllerLayout& earlier) const;
    bool presentsNavigationBarFrom(const F2NavigationControllerLayout& earlier) const;
    bool hidesNavigationBarFrom(const F2NavigationControllerLayout& earlier) const;
};
