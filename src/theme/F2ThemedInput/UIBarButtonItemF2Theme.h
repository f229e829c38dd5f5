#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class BarButtonItem;
class Button;
class Image;
enum class ControlState : std::uint32_t;
enum class ControlEvents : std::uint32_t;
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

    // Passed on to the inner button; an item without one ignores them.
    static void F2setFont(const platform::ui::BarButtonItem& item, const platform::ui::Font& font);
    static void F2setTitle(const platform::ui::BarButtonItem& item, std::optional<std::string> title, platform::ui::ControlState state);
    static void F2setTitleColor(const platform::ui::BarButtonItem& item, std::optional<platform::ui::Color> color,
                                platform::ui::ControlState state);
    // The action stands for target and selector: the caller binds it weakly to its target.
    static void F2addTarget(const platform::ui::BarButtonItem& item, std::function<void()> action,
                            platform::ui::ControlEvents events);
};
