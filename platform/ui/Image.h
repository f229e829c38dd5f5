#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {
class Bundle;
}

namespace platform::ui {

// A bitmap with a scale: `pixelWidth` × `pixelHeight` pixels showing `size()` points (pixels /
// scale). Immutable once made, so it may be shared and read from any thread; the variants
// (`stretchable`, `withRenderingMode`) share the pixels.
//
// Pixels are 32-bit premultiplied ARGB (cairo's image format); `pixel()` answers them
// un-premultiplied.
class Image {
public:
    // How a drawing uses the image: as it is (Original), or as a mask of its alpha painted in
    // the context's fill colour (Template, for tinted icons). Automatic draws as Original.
    enum class RenderingMode { Automatic, Original, Template };

    // A transparent image.
    static std::shared_ptr<Image> create(int pixelWidth, int pixelHeight, double scale = 1);
    // PNG bytes; null when they are not a PNG or hold more than 4096 × 4096 pixels.
    static std::shared_ptr<Image> fromPng(const std::uint8_t* bytes, std::size_t length, double scale = 1);
    static std::shared_ptr<Image> fromPng(const std::vector<std::uint8_t>& bytes, double scale = 1);
    // JPEG bytes (baseline or progressive; grey, colour or CMYK); null when they are not a whole
    // JPEG or hold more than 4096 × 4096 pixels.
    static std::shared_ptr<Image> fromJpeg(const std::uint8_t* bytes, std::size_t length, double scale = 1);
    // The first frame of a GIF, on the file's screen size with what the frame leaves uncovered
    // clear; null when the bytes are not a GIF, stop before the frame's last row or hold more
    // than 4096 × 4096 pixels.
    static std::shared_ptr<Image> fromGif(const std::uint8_t* bytes, std::size_t length, double scale = 1);
    // PNG, JPEG or GIF bytes, told apart by their first bytes; null for anything else. The
    // pixel count is checked before anything is decoded, so outside input can be handed in as it
    // comes.
    static std::shared_ptr<Image> fromData(const std::uint8_t* bytes, std::size_t length, double scale = 1);
    static std::shared_ptr<Image> fromData(const std::vector<std::uint8_t>& bytes, double scale = 1);
    // A PNG, JPEG or GIF file; the scale is 2 or 3 when the file's name ends in "@2x" or "@3x".
    // Null when the file is missing or not such a picture.
    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path);
    // "<name>.png" of the main bundle (or of `bundle`), looked for at its root and in the
    // folder "images". On a screen of scale 2 or more "<name>@2x.png" is tried first. A name may
    // carry its ".png" and a sub-folder ("toolbar/refresh"). Images are cached by bundle, name
    // and scale, as the platform does. Null when there is no such image.
    static std::shared_ptr<Image> named(std::string_view name);
    static std::shared_ptr<Image> named(std::string_view name, const Bundle& bundle);
    // Takes an ARGB32 image surface (one reference is adopted). For the drawing code.
    static std::shared_ptr<Image> adopt(cairo_surface_t* surface, double scale);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // A number no other image of the process has or had (variants included), for caches keyed by
    // image: an address may be reused once an image is gone, this number never is.
    std::uint64_t uniqueId() const { return uniqueId_; }

    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const;
    Size size() const;  // in points

    // The same pixels, drawn in nine slices when drawn larger than it is: the corners as they
    // are, the edges stretched along one axis, the centre in both. Insets in points.
    std::shared_ptr<Image> stretchable(EdgeInsets capInsets) const;
    bool isStretchable() const;
    EdgeInsets capInsets() const;
    std::shared_ptr<Image> withRenderingMode(RenderingMode mode) const;
    RenderingMode renderingMode() const;
    // The same pixels with what accessibility reads for the picture where a control shows it as
    // its content (an image segment); the other variants keep it. Empty unless given.
    std::shared_ptr<Image> withAccessibilityLabel(std::string label) const;
    const std::string& accessibilityLabel() const;

    // Pixel access in pixel coordinates; clear outside the image.
    Color pixel(int x, int y) const;
    // The raw premultiplied ARGB value of a pixel (0 outside the image).
    std::uint32_t rawPixel(int x, int y) const;
    // Whether every pixel is the same (an empty image is blank).
    bool isBlank() const;
    // Whether every pixel of a rectangle in points is the same.
    bool isBlank(const Rect& pointsRect) const;
    // How many pixels of a rectangle in points differ from the colour of its top-left pixel.
    std::size_t countDifferentPixels(const Rect& pointsRect) const;

    bool writePng(const std::filesystem::path& path) const;
    std::vector<std::uint8_t> pngData() const;

    // The cairo surface holding the pixels (owned by the image; do not modify it).
    cairo_surface_t* cairoSurface() const;

private:
    struct Impl;
    explicit Image(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
    std::uint64_t uniqueId_;
};

}  // namespace platform::ui
