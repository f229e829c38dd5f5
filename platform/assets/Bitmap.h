#pragma once

#include <cstdint>
#include <vector>

namespace platform::assets {

// A picture as pixels: rows top first, three bytes (red, green, blue) a pixel, no padding. What
// the camera hands over and what a JPEG file is written from.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool isValid() const {
        return width > 0 && height > 0 && rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    }
};

}  // namespace platform::assets
