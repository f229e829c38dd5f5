#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace platform::ui {

class Image;
class ImageView;
class Label;

// The platform's button types (their numbers are the platform's).
enum class ButtonType { Custom = 0, System = 1, DetailDisclosure = 2, InfoLight = 3, InfoDark = 4, ContactAdd = 5 };

// A control showing a title and an image, side by side (image first), over a background image,
// each chosen by control state: the value set for the exact state, else for the state without
// Highlighted (Selected|Highlighted falls back to Selected), else for Normal. The title shows in
// `titleLabel` and the image in `imageView`, subviews laid out in `layoutSubviews`; the background
// image is drawn by the button. Edge insets shrink the content rectangle (content) or the
// area the title or the image is placed in (title, image).
//
// System buttons take their title colours from the tint (dimmed while highlighted, grey when
// disabled); the detail-disclosure, info and contact-add types come with a 22 × 22 point
// template image of their own. `debugText` is the current title; the accessibility label
// defaults to it.
class Button : public Control {
public:
    static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom, const Rect& frame = {});
    // A button of `type` with `title` for the normal state, sized to fit.
    static std::shared_ptr<Button> create(const std::string& title, ButtonType type = ButtonType::System);
    explicit Button(ButtonType type = ButtonType::Custom, const Rect& frame = {});
    ~Button() override;

    ButtonType buttonType() const { return type_; }

    void setTitle(std::optional<std::string> title, ControlState state = ControlState::Normal);
    std::optional<std::string> title(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state = ControlState::Normal);
    std::optional<Color> titleColor(ControlState state) const;
    void setTitleShadowColor(std::optional<Color> color, ControlState state = ControlState::Normal);
    std::optional<Color> titleShadowColor(ControlState state) const;
    void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> image(ControlState state) const;
    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<Image> backgroundImage(ControlState state) const;

    // What the button shows in its present state.
    std::string currentTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const;
    std::shared_ptr<Image> currentBackgroundImage() const;

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);

    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool a) { adjustsImageWhenHighlighted_ = a; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool a) { adjustsImageWhenDisabled_ = a; }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool s) { showsTouchWhenHighlighted_ = s; }
    bool reversesTitleShadowWhenHighlighted() const { return reversesTitleShadow_; }
    void setReversesTitleShadowWhenHighlighted(bool r) { reversesTitleShadow_ = r; }

    // The rectangles of the layout, for subclasses to change.
    virtual Rect backgroundRect(const Rect& bounds) const;
    virtual Rect contentRect(const Rect& bounds) const;
    virtual Rect titleRect(const Rect& contentRect) const;
    virtual Rect imageRect(const Rect& contentRect) const;

    void layoutSubviews() override;
    // Content insets around the title and image side by side, at least the background image.
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return currentBackgroundImage() != nullptr; }
    void tintColorDidChange() override;

    std::string debugText() const override { return currentTitle(); }
    std::string accessibilityLabel() const override;
    AccessibilityTraits accessibilityTraits() const override;

protected:
    void stateDidChange() override;
    // Brings the title, image and background in line with the state (subclasses made without
    // `create` call it once made).
    void updateContent();

private:
    template <class T>
    static const T* lookUp(const std::map<std::uint32_t, T>& values, ControlState state);
    Size titleSize() const;
    Size imageSize() const;

    ButtonType type_;
    std::map<std::uint32_t, std::optional<std::string>> titles_;
    std::map<std::uint32_t, std::optional<Color>> titleColors_;
    std::map<std::uint32_t, std::optional<Color>> titleShadowColors_;
    std::map<std::uint32_t, std::shared_ptr<Image>> images_;
    std::map<std::uint32_t, std::shared_ptr<Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouchWhenHighlighted_ = false;
    bool reversesTitleShadow_ = false;
    bool subviewsAdded_ = false;
};

}  // namespace platform::ui
