#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Highlightable.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Image;

// Shows an image (the highlighted image while highlighted) in its bounds by its content mode; a
// template image is drawn in the tint colour. Animation images are recorded and
// `isAnimating` says whether they would be playing; the first one is drawn while they do.
// No user interaction by default.
class ImageView : public View, public Highlightable {
public:
    // Sized to the image.
    static std::shared_ptr<ImageView> create(std::shared_ptr<Image> image = nullptr,
                                             std::shared_ptr<Image> highlightedImage = nullptr);
    static std::shared_ptr<ImageView> create(const Rect& frame);
    explicit ImageView(const Rect& frame = {});
    ~ImageView() override;

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const override { return highlighted_; }
    void setHighlighted(bool highlighted) override;
    // The image drawn now.
    std::shared_ptr<Image> currentImage() const;

    const std::vector<std::shared_ptr<Image>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<std::shared_ptr<Image>> images) { animationImages_ = std::move(images); }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // The image's size (the bounds' size without an image).
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;

    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return currentImage() != nullptr; }
    AccessibilityTraits accessibilityTraits() const override;
    void describeProperties(std::vector<std::string>& items) const override;

    // Where an image of `imageSize` goes in `bounds` under `mode` (may reach outside the bounds).
    static Rect contentRect(ContentMode mode, Size imageSize, const Rect& bounds);

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    std::vector<std::shared_ptr<Image>> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool highlighted_ = false;
    bool animating_ = false;
};

}  // namespace platform::ui
