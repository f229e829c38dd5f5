/*
 * Computes where the navigation bar, action bar and content go for one stack item, orientation and
 * width, and compares two such results. The factory works from top to bottom: each frame starts at
 * the bottom edge of the one above, so a hidden bar gives its room to the content. The comparisons
 * read only the two layouts' stored values, never the controller.
 */
#include "src/shell/navigation/F2NavigationControllerLayout.h"

#include "platform/app/Device.h"
#include "platform/ui/View.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationStackItem.h"

using platform::ui::InterfaceOrientation;
using platform::ui::Rect;

std::shared_ptr<F2NavigationControllerLayout> F2NavigationControllerLayout::layoutWithNavigationController(
    const F2NavigationController& controller, const F2NavigationStackItem* item, InterfaceOrientation orientation, double width) {
    auto layout = std::make_shared<F2NavigationControllerLayout>();
    layout->orientation = orientation;
    layout->width = width;
    double barHeight = controller.navigationBarHeight();
    layout->navigationBarOffset = 0;
    // Landscape phones replace the controller's own bar height, so navigationBarHeight() has no
    // effect there.
    if (platform::ui::isLandscape(orientation) && platform::Device::current().idiom() == platform::Device::Idiom::Phone) {
        layout->navigationBarOffset = kLandscapePhoneBarOffset;
        barHeight = kLandscapePhoneBarHeight;
    }

    layout->navigationBarFrame = Rect(0, 0, width, barHeight);
    layout->navigationBarVisible = true;
    if (item && item->hidesNavigationBar()) {
        // Parked just above the top edge with its size kept: at height 64 it spans -64 to 0, so
        // maxY() is 0 and the action bar below starts at the top.
        layout->navigationBarFrame = Rect(0, -barHeight, width, barHeight);
        layout->navigationBarVisible = false;
    }

    layout->actionBarFrame = Rect(0, layout->navigationBarFrame.maxY(), width, kActionBarHeight);
    layout->actionBarVisible = true;
    // A null item hides the action bar, though it leaves the navigation bar visible.
    if (!item || item->hidesActionBar()) {
        layout->actionBarFrame = layout->actionBarFrame.offsetBy(0, -kActionBarHeight);
        layout->actionBarVisible = false;
    }

    double viewHeight = 0;
    if (auto view = controller.viewIfLoaded()) {
        viewHeight = view->bounds().height();
    }
    const double top = layout->actionBarFrame.maxY();
    // Width is the caller's, while height comes from the view's present bounds.
    layout->contentViewFrame = Rect(0, top, width, viewHeight - top);
    return layout;
}

std::shared_ptr<F2NavigationControllerLayout> F2NavigationControllerLayout::copy() const {
    return std::make_shared<F2NavigationControllerLayout>(*this);
}

// Orientation counts only as portrait or not, so turning from one landscape side to the other
// leaves equal frames equal.
bool F2NavigationControllerLayout::isEqual(const F2NavigationControllerLayout& other) const {
    if (this == &other) {
        return true;
    }
    return navigationBarFrame == other.navigationBarFrame && navigationBarOffset == other.navigationBarOffset &&
           navigationBarVisible == other.navigationBarVisible && actionBarFrame == other.actionBarFrame &&
           actionBarVisible == other.actionBarVisible && contentViewFrame == other.contentViewFrame && width == other.width &&
           platform::ui::isPortrait(orientation) == platform::ui::isPortrait(other.orientation);
}

// Call this on the later layout: hidden in `earlier` and visible here gives true, while an
// unchanged bar gives false here and in hidesActionBarFrom.
bool F2NavigationControllerLayout::presentsActionBarFrom(const F2NavigationControllerLayout& earlier) const {
    return !earlier.actionBarVisible && actionBarVisible;
}

bool F2NavigationControllerLayout::hidesActionBarFrom(const F2NavigationControllerLayout& earlier) const {
    return earlier.actionBarVisible && !actionBarVisible;
}

bool F2NavigationControllerLayout::presentsNavigationBarFrom(const F2NavigationControllerLayout& earlier) const {
    return !earlier.navigationBarVisible && navigationBarVisible;
}

bool F2NavigationControllerLayout::hidesNavigationBarFrom(const F2NavigationControllerLayout& earlier) const {
    return earlier.navigationBarVisible && !navigationBarVisible;
}
