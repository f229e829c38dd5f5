#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class BarButtonItem;
class Button;
class Image;
}

// Bar items made of a custom button: a title in the bold system font at 12 points, a background
// (the pressed one for the selected state) and an optional icon 7 points from the left.
class UIBarButtonItemF2Theme {
public:
    UIBarButtonItemF2Theme() = delete;

    static std::shared_ptr<platform::ui::BarButtonItem> F2barButtonItemWithTitle(const std::string& title, platform::ui::Size size,
                                                                                 const std::shared_ptr<platform::ui::Image>& leftIcon,
                                                                                 const std::shared_ptr<platform::ui::Image>& backgroundImage,
                                                                                 const std::shared_ptr<platform::ui::Image>& pressedBackgroundImage);
    // The item's inner button (its custom view), or null.
    static std::shared_ptr<platform::ui::Button> F2insideButton(const platform::ui::BarButtonItem& item);
};
