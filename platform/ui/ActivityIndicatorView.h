/*
 * Declares a spinner view whose look comes from a style and an optional colour, and whose
 * visibility follows its animating state. It ignores touches and starts hidden, so a client has to
 * call startAnimating, or turn off hiding when stopped, to see it.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace platform::ui {

// The platform's spinner styles (their numbers).
enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// A spinner: `isAnimating` says whether it turns; with `hidesWhenStopped` (the default) it is
// hidden while stopped.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> create(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle style() const { return style_; }
    void setStyle(ActivityIndicatorViewStyle style);
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    void describeProperties(std::vector<std::string>& items) const override;

private:
    ActivityIndicatorViewStyle style_;
    // Empty means the style decides: mid grey for Gray, white for the other two. Setting it back
    // to empty returns to that.
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    // Changed only by startAnimating and stopAnimating; setHidesWhenStopped reads it to settle the
    // hidden state.
    bool animating_ = false;
};

}  // namespace platform::ui
