#pragma once

#include <cstdint>
#include <string>

namespace platform::ui {

// An sRGB colour with alpha, components 0...1.
struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;

    static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static Color white(double w, double a = 1) { return {w, w, w, a}; }
    // 0xRRGGBB, with a separate alpha.
    static Color hex(std::uint32_t rgb, double a = 1);
    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }

    Color withAlpha(double a) const { return {red, green, blue, a}; }
    bool isClear() const { return alpha <= 0; }
    std::string description() const;

    bool operator==(const Color&) const = default;
};

}  // namespace platform::ui
