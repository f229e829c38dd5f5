#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

// Buttons over stretchable background images. Class methods only.
class KXButtonUtils {
public:
    using Action = std::function<void(platform::ui::Button&)>;

    KXButtonUtils() = delete;

    // A button with the frame, its content centred, the title and title colour for the normal
    // state, the images made stretchable with the caps as backgrounds of the normal and the
    // highlighted state, `action` on touch-up inside, clear background. Bind `action` weakly to
    // its target.
    static std::shared_ptr<platform::ui::Button> createButtonWithTitle(
        const std::string& title, Action action, const platform::ui::Rect& frame,
        const std::shared_ptr<platform::ui::Image>& image, const std::shared_ptr<platform::ui::Image>& imagePressed,
        int leftCapWidth, int topCapHeight, platform::ui::Color titleColor);
    // The same with the two images loaded by name from the application's resources.
    static std::shared_ptr<platform::ui::Button> createButtonWithTitle(
        const std::string& title, Action action, const platform::ui::Rect& frame, const std::string& unpressedImageNamed,
        const std::string& pressedImageNamed, int leftCapWidth, int topCapHeight, platform::ui::Color titleColor);
};
