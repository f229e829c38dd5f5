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

    // A one-colour square of one device pixel (round(scale × 0.5) ÷ scale points) stretchable as
    // a plain fill of any size (bar backgrounds, shadow lines).
    static std::shared_ptr<platform::ui::Image> stretchableImageWithColor(const platform::ui::Color& color);

    // The image's shape and alpha in the colour; cached per image and colour while the image lives.
    static std::shared_ptr<platform::ui::Image> imageWithOverlayColor(const std::shared_ptr<platform::ui::Image>& image,
                                                                      const platform::ui::Color& color);
    // The image with its alpha multiplied; cached per image and alpha while the image lives.
    static std::shared_ptr<platform::ui::Image> imageWithMultiplyingAlpha(const std::shared_ptr<platform::ui::Image>& image, double alpha);
    static double round2Pixel(double value, double scale);
    // The image at its own size, centred (on whole pixels) in a transparent image of `size`.
    static std::shared_ptr<platform::ui::Image> imageWithSizeCentered(const std::shared_ptr<platform::ui::Image>& image, platform::ui::Size size);
    // The image stretched to fill a new image of `size` at the screen's scale.
    static std::shared_ptr<platform::ui::Image> imageWithSize(const std::shared_ptr<platform::ui::Image>& image, platform::ui::Size size);

    // The part of the image within a rectangle in points, at the image's scale; null for a null image.
    static std::shared_ptr<platform::ui::Image> imageFromRect(const std::shared_ptr<platform::ui::Image>& image, const platform::ui::Rect& rect);

    // The image stretched by its one column after `leftCapWidth` and one row after `topCapHeight`
    // (0: the whole image stretches in that direction); null for a null image.
    static std::shared_ptr<platform::ui::Image> stretchableImage(const std::shared_ptr<platform::ui::Image>& image,
                                                                 double leftCapWidth, double topCapHeight);
};
