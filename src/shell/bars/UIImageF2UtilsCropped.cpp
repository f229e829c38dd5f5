/*
 * Draws an image into a new bitmap, with an offset that may be negative.
 */
#include "src/shell/bars/UIImageF2UtilsCropped.h"

#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

std::shared_ptr<platform::ui::Image> croppedImageWithSize(const platform::ui::Image& image, platform::ui::Size size) {
    auto context = platform::ui::GraphicsContext::createBitmap(size, image.scale());
    const auto own = image.size();
    // A width of 21 on a canvas of 10 starts at floor(-5.5) = -6.
    context->drawImage(image, platform::ui::Point{std::floor((size.width - own.width) / 2), std::floor((size.height - own.height) / 2)});
    return context->makeImage();
}
