#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Image;

// A small tappable view with a title and/or an image that runs an action when a finger lifts
// inside it: what bars show for their items (bar buttons, the back button), and the buttons of
// alerts, action sheets and the edit menu. A finger that lands on it highlights it; lifting the
// finger inside runs the action once, when the view is enabled; leaving it or a cancelled touch
// runs nothing. Main thread only.
class ActionButtonView : public View {
public:
    using Action = std::function<void(ActionButtonView& sender)>;

    static std::shared_ptr<ActionButtonView> create(std::string title, Action action = {});
    ActionButtonView(std::string title, Action action);
    ~ActionButtonView() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    std::shared_ptr<Image> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> image);
    const Font& font() const { return font_; }
    void setFont(Font font);
    // The title's colour; unset: the tint colour (greyed when disabled).
    std::optional<Color> titleColor() const { return titleColor_; }
    void setTitleColor(std::optional<Color> color);
    std::optional<Color> disabledTitleColor() const { return disabledTitleColor_; }
    void setDisabledTitleColor(std::optional<Color> color);
    // Space around the content that sizeThatFits adds (8 points left and right by default).
    EdgeInsets contentInsets() const { return contentInsets_; }
    void setContentInsets(EdgeInsets insets);
    // The height sizeThatFits answers (44 by default, the bars' height).
    double preferredHeight() const { return preferredHeight_; }
    void setPreferredHeight(double height);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }

    void setAction(Action action) { action_ = std::move(action); }
    // Runs the action as a tap does, when enabled and an action is set.
    void sendAction();

    // The title's colour as drawn now.
    Color effectiveTitleColor() const;

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect& rect) override;

    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

    std::string debugText() const override { return title_; }
    std::string accessibilityLabel() const override;
    AccessibilityTraits accessibilityTraits() const override;
    bool isAccessibilityElementByDefault() const override { return true; }
    void describeProperties(std::vector<std::string>& items) const override;

private:
    void setHighlighted(bool highlighted);
    bool touchIsInside(const TouchSet& touches) const;

    std::string title_;
    Action action_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> backgroundImage_;
    Font font_ = Font::systemFont(17);
    std::optional<Color> titleColor_;
    std::optional<Color> disabledTitleColor_;
    EdgeInsets contentInsets_{0, 8, 0, 8};
    double preferredHeight_ = 44;
    bool enabled_ = true;
    bool highlighted_ = false;
};

}  // namespace platform::ui
