/*
 * Makes new images by drawing a colour or an existing image into an offscreen bitmap, or by giving
 * an image stretch insets. Functions that take an image return null for a null one. Tinted and
 * faded images go through the shared F2ImageCache; the other functions do their work anew on each
 * call.
 */
#include "src/theme/Categories/UIImageF2Utils.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<platform::ui::Image> UIImageF2Utils::stretchableImageWithColor(const platform::ui::Color& color) {
    double scale = platform::ui::Screen::main().scale();
    // The side comes to a whole number of pixels: 1 point at scale 1, half a point at scale 2, and
    // two thirds of a point at scale 3, where 1.5 rounds up to 2 pixels.
    double side = std::round(scale * 0.5) / scale;
    auto context = platform::ui::GraphicsContext::createBitmap({side, side}, scale);
    context->setFillColor(color);
    context->fillRect({0, 0, side, side});
    return context->makeImage()->stretchable({0, 0, 0, 0});
}

std::shared_ptr<platform::ui::Image> UIImageF2Utils::imageWithOverlayColor(const std::shared_ptr<platform::ui::Image>& image,
                                                                           const platform::ui::Color& color) {
    if (!image) return nullptr;
    // Keyed by the image's unique number, never by its address, which a later image may reuse.
    platform::Value key = platform::Value::dictionary({{"image", static_cast<std::int64_t>(image->uniqueId())}, {"color", UIColorF2Theme::hexString(color)}});
    // Tints and fades share one cache; the "color" and "alpha" names in their keys keep two
    // results of the same image apart.
    if (auto cached = F2ImageCache::sharedCache()->findCachedImage(key)) return cached;
    auto context = platform::ui::GraphicsContext::createBitmap(image->size(), image->scale());
    context->drawImage(*image, platform::ui::Rect{{0, 0}, image->size()});
    // SourceIn keeps the fill only where the bitmap already has alpha, so it must be set after the
    // image is drawn. Set earlier, it would blend the image against an empty bitmap and leave
    // nothing.
    context->setBlendMode(platform::ui::BlendMode::SourceIn);
    context->setFillColor(color);
    context->fillRect({{0, 0}, image->size()});
    auto tinted = context->makeImage();
    F2ImageCache::sharedCache()->cacheImage(tinted, key);
    return tinted;
}

std::shared_ptr<platform::ui::Image> UIImageF2Utils::imageWithMultiplyingAlpha(const std::shared_ptr<platform::ui::Image>& image, double alpha) {
    if (!image) return nullptr;
    platform::Value key = platform::Value::dictionary({{"image", static_cast<std::int64_t>(image->uniqueId())}, {"alpha", alpha}});
    if (auto cached = F2ImageCache::sharedCache()->findCachedImage(key)) return cached;
    auto context = platform::ui::GraphicsContext::createBitmap(image->size(), image->scale());
    // The alpha applies to later drawing, so it has to be set before drawImage.
    context->setAlpha(alpha);
    context->drawImage(*image, platform::ui::Rect{{0, 0}, image->size()});
    auto faded = context->makeImage();
    F2ImageCache::sharedCache()->cacheImage(faded, key);
    return faded;
}

// Snaps a length in points to the pixel grid: 10.3 at scale 2 becomes 20.6, then 21, then 10.5.
double UIImageF2Utils::round2Pixel(double value, double scale) { return std::round(value * scale) / scale; }

std::shared_ptr<platform::ui::Image> UIImageF2Utils::imageWithSizeCentered(const std::shared_ptr<platform::ui::Image>& image,
                                                                           platform::ui::Size size) {
    if (!image) return nullptr;
    auto context = platform::ui::GraphicsContext::createBitmap(size, image->scale());
    platform::ui::Size own = image->size();
    // A 21-point image in a 44-point width starts at 11.5, which stays at scale 2 and becomes 12
    // at scale 1. An image larger than the size gets a negative offset and loses its edges evenly,
    // give or take the rounding.
    context->drawImage(*image, platform::ui::Point{round2Pixel((size.width - own.width) / 2, image->scale()),
                                                   round2Pixel((size.height - own.height) / 2, image->scale())});
    return context->makeImage();
}

std::shared_ptr<platform::ui::Image> UIImageF2Utils::imageWithSize(const std::shared_ptr<platform::ui::Image>& image, platform::ui::Size size) {
    if (!image) return nullptr;
    auto context = platform::ui::GraphicsContext::createBitmap(size, platform::ui::Screen::main().scale());
    // Width and height are scaled separately, so the proportions change if the size has a
    // different shape.
    context->drawImage(*image, platform::ui::Rect{{0, 0}, size});
    return context->makeImage();
}

std::shared_ptr<platform::ui::Image> UIImageF2Utils::stretchableImage(const std::shared_ptr<platform::ui::Image>& image,
                                                                      double leftCapWidth, double topCapHeight) {
    if (!image) return nullptr;
    platform::ui::Size size = image->size();
    // The far cap takes what is left after the near cap and one point: width 21 with a left cap of
    // 10 gives a right cap of 10. The clamp stops a cap wider than the image from yielding a
    // negative inset.
    double right = leftCapWidth > 0 ? std::max(0.0, size.width - leftCapWidth - 1) : 0;
    double bottom = topCapHeight > 0 ? std::max(0.0, size.height - topCapHeight - 1) : 0;
    return image->stretchable({topCapHeight, leftCapWidth, bottom, right});
}

std::shared_ptr<platform::ui::Image> UIImageF2Utils::imageFromRect(const std::shared_ptr<platform::ui::Image>& image,
                                                                   const platform::ui::Rect& rect) {
    if (!image) return nullptr;
    auto context = platform::ui::GraphicsContext::createBitmap(rect.size, image->scale());
    // Shifting the image by the negative origin brings the wanted corner to 0, 0: a rectangle at
    // (10, 5) draws it at (-10, -5). Parts of the rectangle beyond the image stay transparent.
    context->drawImage(*image, platform::ui::Point{-rect.x(), -rect.y()});
    return context->makeImage();
}
