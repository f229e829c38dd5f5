/*
 * A view that holds a progress fraction together with the optional colours and images it is drawn
 * with. Each setter marks the view for redrawing, so a change needs no further call to show.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace platform::ui {

class Image;

// The platform's progress bar styles (their numbers).
enum class ProgressViewStyle { Default = 0, Bar = 1 };

// A bar filled to a fraction (0...1, clamped).
class ProgressView : public View {
public:
    static std::shared_ptr<ProgressView> create(ProgressViewStyle style = ProgressViewStyle::Default);
    explicit ProgressView(ProgressViewStyle style = ProgressViewStyle::Default);
    ~ProgressView() override;

    ProgressViewStyle progressViewStyle() const { return style_; }
    void setProgressViewStyle(ProgressViewStyle style);
    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);
    // Unset, the filled part takes the view's tintColor(), looked up at each draw. Has no effect
    // while a progress image is set.
    std::optional<Color> progressTintColor() const { return progressTintColor_; }
    void setProgressTintColor(std::optional<Color> c) { progressTintColor_ = c; setNeedsDisplay(); }
    // Unset, the track is drawn in a fixed grey. Has no effect while a track image is set.
    std::optional<Color> trackTintColor() const { return trackTintColor_; }
    void setTrackTintColor(std::optional<Color> c) { trackTintColor_ = c; setNeedsDisplay(); }
    // Drawn into the filled rectangle only, so its drawn width follows the progress.
    const std::shared_ptr<Image>& progressImage() const { return progressImage_; }
    void setProgressImage(std::shared_ptr<Image> image) { progressImage_ = std::move(image); setNeedsDisplay(); }
    const std::shared_ptr<Image>& trackImage() const { return trackImage_; }
    void setTrackImage(std::shared_ptr<Image> image) { trackImage_ = std::move(image); setNeedsDisplay(); }

    // Keeps a positive offered width, else the present one; the height is 2 whatever is offered.
    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    std::string accessibilityValue() const override;

private:
    ProgressViewStyle style_;
    // Stays within 0...1 because setProgress() is its only writer.
    double progress_ = 0;
    std::optional<Color> progressTintColor_;
    std::optional<Color> trackTintColor_;
    std::shared_ptr<Image> progressImage_;
    std::shared_ptr<Image> trackImage_;
};

}  // namespace platform::ui
