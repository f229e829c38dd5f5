#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

// Image helpers of the theme and the controls.
class UIImageF2Utils {
public:
    UIImageF2Utils() = delete;

    // A one-colour image of 1 × 1 point at the screen's scale, stretchable from its centre, so it
    // fills any size (bar backgrounds, shadow lines).
    static std::shared_ptr<platform::ui::Image> stretchableImageWithColor(const platform::ui::Color& color);

    // The part of the image within a rectangle in points, at the image's scale; null for a null image.
    static std::shared_ptr<platform::ui::Image> imageFromRect(const std::shared_ptr<platform::ui::Image>& image, const platform::ui::Rect& rect);

    // The image stretched by its one column after `leftCapWidth` and one row after `topCapHeight`
    // (0: the whole image stretches in that direction); null for a null image.
    static std::shared_ptr<platform::ui::Image> stretchableImage(const std::shared_ptr<platform::ui::Image>& image,
                                                                 double leftCapWidth, double topCapHeight);
};
