/*
 * Shows one image in a view, placed according to the content mode. Setters store state and ask for
 * a redraw; currentImage then picks which image counts, and sizing, drawing and the debug
 * description all go through it, so they agree with each other. contentRect does the placement
 * arithmetic from its arguments alone, and draw clips the result to the bounds.
 */
#include "platform/ui/ImageView.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace platform::ui {

std::shared_ptr<ImageView> ImageView::create(std::shared_ptr<Image> image, std::shared_ptr<Image> highlightedImage) {
    Rect frame;
    // The size must be read before the image is moved into setImage below. The highlighted image
    // has no say in the frame, even when it is larger.
    if (image) frame.size = image->size();
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(std::move(image));
    view->setHighlightedImage(std::move(highlightedImage));
    return view;
}

std::shared_ptr<ImageView> ImageView::create(const Rect& frame) { return std::make_shared<ImageView>(frame); }

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    // Images can have clear pixels, and several content modes leave part of the bounds uncovered,
    // so what lies behind has to be painted.
    setOpaque(false);
}

ImageView::~ImageView() = default;

void ImageView::setImage(std::shared_ptr<Image> image) {
    // Compares pointers, not pixels. That is enough to skip a redraw because an Image does not
    // change once made; an equal copy still causes one.
    if (image == image_) return;
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
    if (image == highlightedImage_) return;
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

// Order of preference: the first animation image while animating, then the highlighted image, then
// the plain one. A highlighted view without a highlighted image falls through to the plain one,
// and the result may be null.
std::shared_ptr<Image> ImageView::currentImage() const {
    if (animating_ && !animationImages_.empty()) return animationImages_.front();
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

void ImageView::startAnimating() {
    // With no animation images the call is ignored and `animating_` keeps its value.
    if (animationImages_.empty()) return;
    animating_ = true;
    setNeedsDisplay();
}

void ImageView::stopAnimating() {
    animating_ = false;
    setNeedsDisplay();
}

// An image's own size wins over the size offered, so the answer can be larger than `size`.
Size ImageView::sizeThatFits(Size size) const {
    auto image = currentImage();
    if (!image) return View::sizeThatFits(size);
    return image->size();
}

Size ImageView::intrinsicContentSize() const {
    auto image = currentImage();
    // Without an image both sides are -1, which cannot be mistaken for the size of a real image.
    return image ? image->size() : Size{-1, -1};
}

// Places an image of size `s` in `b`, in the coordinates of `b`. The result may reach beyond `b`;
// draw clips it.
Rect ImageView::contentRect(ContentMode mode, Size s, const Rect& b) {
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // Avoids dividing by zero below; an image without area gets the whole bounds.
            if (s.width <= 0 || s.height <= 0) return b;
            double sx = b.width() / s.width, sy = b.height() / s.height;
            // For 100 × 50 in 200 × 200 the ratios are 2 and 4. Fit takes 2, giving 200 × 100 at
            // (0, 50); Fill takes 4, giving 400 × 200 at (-100, 0), with the sides overhanging
            // equally.
            double scale = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            Size d{s.width * scale, s.height * scale};
            return {b.x() + (b.width() - d.width) / 2, b.y() + (b.height() - d.height) / 2, d.width, d.height};
        }
        // From here on the image keeps its size and is only positioned. One that is too large gets
        // a negative offset: 300 wide in 200 starts at -50.
        case ContentMode::Center:
            return {b.x() + (b.width() - s.width) / 2, b.y() + (b.height() - s.height) / 2, s.width, s.height};
        case ContentMode::Top:
            return {b.x() + (b.width() - s.width) / 2, b.y(), s.width, s.height};
        case ContentMode::Bottom:
            return {b.x() + (b.width() - s.width) / 2, b.maxY() - s.height, s.width, s.height};
        case ContentMode::Left:
            return {b.x(), b.y() + (b.height() - s.height) / 2, s.width, s.height};
        case ContentMode::Right:
            return {b.maxX() - s.width, b.y() + (b.height() - s.height) / 2, s.width, s.height};
        case ContentMode::TopLeft:
            return {b.x(), b.y(), s.width, s.height};
        case ContentMode::TopRight:
            return {b.maxX() - s.width, b.y(), s.width, s.height};
        case ContentMode::BottomLeft:
            return {b.x(), b.maxY() - s.height, s.width, s.height};
        case ContentMode::BottomRight:
            return {b.maxX() - s.width, b.maxY() - s.height, s.width, s.height};
    }
    return b;
}

void ImageView::draw(GraphicsContext& context, const Rect&) {
    auto image = currentImage();
    if (!image) return;
    Rect b = bounds();
    Rect target = contentRect(contentMode(), image->size(), b);
    // Pairs with the restore below, so neither the clip nor the fill colour leaks into later
    // drawing.
    context.save();
    // Drawn content lives in the layer's bounds, whatever the mode asks.
    context.clipToRect(b);
    // A template image is painted in the context's fill colour, so the tint has to be set before
    // drawImage. Other modes use the image's own colours.
    if (image->renderingMode() == Image::RenderingMode::Template) context.setFillColor(tintColor());
    context.drawImage(*image, target);
    context.restore();
}

AccessibilityTraits ImageView::accessibilityTraits() const {
    return View::accessibilityTraits() | accessibility_trait::kImage;
}

void ImageView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    if (auto image = currentImage()) {
        Size s = image->size();
        // The casts drop fractions, so 22.5 points reads as 22; std::to_string on a double would
        // print six decimals.
        items.push_back("image = " + std::to_string(static_cast<long long>(s.width)) + "x" +
                        std::to_string(static_cast<long long>(s.height)));
    }
    if (animating_) items.push_back("animating = YES");
}

}  // namespace platform::ui
