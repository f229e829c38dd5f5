/*
 * Unpacks packed RGB integers and formats colours as text.
 */
#include "platform/ui/Color.h"

#include <cstdio>

namespace platform::ui {

// 0xFF8000 gives red 1, green 128/255, blue 0; bits above the low 24 are ignored.
Color Color::hex(std::uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

std::string Color::description() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3g, %.3g, %.3g, %.3g)", red, green, blue, alpha);
    return buf;
}

}  // namespace platform::ui
