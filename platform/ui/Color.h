#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {

class Image;

// An sRGB colour with alpha, components 0...1; or a pattern colour, which paints its image tiled
// from the origin of the drawing's user space (the components are then what a reader of a plain
// colour sees: black, opaque).
struct Color {
    double red = 0, green = 0, blue = 0, alpha = 1;
    std::shared_ptr<const Image> patternImage;

    Color() = default;
    Color(double r, double g, double b, double a = 1, std::shared_ptr<const Image> pattern = nullptr)
        : red(r), green(g), blue(b), alpha(a), patternImage(std::move(pattern)) {}

    static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static Color white(double w, double a = 1) { return {w, w, w, a}; }
    // 0xRRGGBB, with a separate alpha.
    static Color hex(std::uint32_t rgb, double a = 1);
    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    // A pattern colour of the image (a null image gives plain black).
    static Color patternWithImage(std::shared_ptr<const Image> image) { return {0, 0, 0, 1, std::move(image)}; }
    bool isPattern() const { return patternImage != nullptr; }

    Color withAlpha(double a) const { return {red, green, blue, a, patternImage}; }
    bool isClear() const { return alpha <= 0; }
    std::string description() const;

    bool operator==(const Color&) const = default;
};

}  // namespace platform::ui
