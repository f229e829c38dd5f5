#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
}

// The dark-red "Clear Filters" button at the foot of filter screens.
class F2CommonViewsClearFiltersButton {
public:
    F2CommonViewsClearFiltersButton() = delete;

    // A container of the size, flexible in width, holding the button 10 points in from each side;
    // `action` runs on a tap (bind it weakly to its target).
    static std::shared_ptr<platform::ui::View> darkRedRoundedButtonContainerWithSize(platform::ui::Size size, std::function<void()> action);
    static double defaultHeight() { return 44; }
};
