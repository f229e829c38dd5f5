/*
 * Declares the count pill that a launch icon puts over its image. The icon turns a number into
 * text with textForBadgeNumber, hands it to setText, calls sizeToFitText and then positions the
 * resulting frame itself. It also passes on its background colour and pressed state, so the badge
 * needs no link back to the icon.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The red pill with an app's count of new items, outlined in the icon's background colour.
class F2LaunchIconBadgeView : public platform::ui::View {
public:
    static constexpr double kMinSide = 22;
    static constexpr double kTextPadding = 16;
    static constexpr double kOutlineWidth = 2;

    static std::shared_ptr<F2LaunchIconBadgeView> badgeView();
    static platform::ui::Size minSize() { return {kMinSide, kMinSide}; }
    // None for 0, the number up to 99, "99+" above.
    static std::optional<std::string> textForBadgeNumber(std::uint32_t number);

    explicit F2LaunchIconBadgeView(const platform::ui::Rect& frame);

    std::string text() const;
    // None or empty hides the badge.
    void setText(const std::optional<std::string>& text);
    // Call after setText: the launch icon places the badge from the width this leaves in the
    // frame.
    void sizeToFitText();
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    const platform::ui::Color& iconBackgroundColor() const { return iconBackgroundColor_; }
    // The icon calls this whenever it repaints its own background, so that the outline keeps
    // matching it.
    void setIconBackgroundColor(platform::ui::Color color);
    const platform::ui::Color& highlightedBackgroundColor() const { return highlightedBackgroundColor_; }
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }

    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;

private:
    void setup();

    std::shared_ptr<platform::ui::Label> textLabel_;
    platform::ui::Color highlightedBackgroundColor_;
    platform::ui::Color iconBackgroundColor_;
    bool highlighted_ = false;
};
