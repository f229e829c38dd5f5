#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
}

// `image` drawn centred into a transparent canvas of `size` at the image's scale: larger canvases
// pad it, smaller ones crop it.
std::shared_ptr<platform::ui::Image> croppedImageWithSize(const platform::ui::Image& image, platform::ui::Size size);
