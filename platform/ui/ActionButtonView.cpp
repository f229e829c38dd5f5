/*
 * Draws a button from an optional image and title, tracks a finger over it and runs a callback on
 * release. Setters store state and mostly request a redraw, and drawing derives the colour and
 * layout from that state each time. Touch handlers drive the highlight, then hand over to
 * sendAction, which holds the final enabled check. Measuring and drawing both put 4 points between
 * image and title, so the two must change together.
 */
#include "platform/ui/ActionButtonView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<ActionButtonView> ActionButtonView::create(std::string title, Action action) {
    return std::make_shared<ActionButtonView>(std::move(title), std::move(action));
}

ActionButtonView::ActionButtonView(std::string title, Action action)
    : title_(std::move(title)), action_(std::move(action)) {
    // draw fills no background of its own, so what lies behind the button can show through.
    setOpaque(false);
}

ActionButtonView::~ActionButtonView() = default;

void ActionButtonView::setTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    setNeedsDisplay();
    // The title affects the intrinsic width, so the parent may have to place this view and its
    // neighbours again.
    if (auto super = superview()) super->setNeedsLayout();
}

void ActionButtonView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void ActionButtonView::setBackgroundImage(std::shared_ptr<Image> image) {
    backgroundImage_ = std::move(image);
    setNeedsDisplay();
}

void ActionButtonView::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void ActionButtonView::setTitleColor(std::optional<Color> color) {
    titleColor_ = color;
    setNeedsDisplay();
}

void ActionButtonView::setDisabledTitleColor(std::optional<Color> color) {
    disabledTitleColor_ = color;
    setNeedsDisplay();
}

void ActionButtonView::setContentInsets(EdgeInsets insets) {
    contentInsets_ = insets;
    setNeedsDisplay();
}

// draw centres on the actual bounds and doesn't read this height, so no redraw is requested.
void ActionButtonView::setPreferredHeight(double height) { preferredHeight_ = height; }

void ActionButtonView::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Cleared here so that a button disabled under a finger doesn't keep its pressed look.
    if (!enabled_) highlighted_ = false;
    setNeedsDisplay();
}

void ActionButtonView::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void ActionButtonView::sendAction() {
    if (!enabled_ || !action_) return;
    // The action may release the last outside reference to this view (a bar rebuilt, an alert
    // dismissed): keep it alive until the call returns.
    auto keep = sharedAs<ActionButtonView>();
    // The action may call setAction on this button; running a copy keeps the executing function
    // from being replaced under itself.
    auto action = action_;
    action(*this);
}

Color ActionButtonView::effectiveTitleColor() const {
    if (!enabled_) {
        if (disabledTitleColor_) return *disabledTitleColor_;
        // The disabled fallback uses a fixed alpha of 0.35, while the highlight below halves the
        // colour's own alpha, so 0.8 becomes 0.4. An explicit disabled colour is used unchanged.
        return (titleColor_ ? *titleColor_ : tintColor()).withAlpha(0.35);
    }
    Color color = titleColor_ ? *titleColor_ : tintColor();
    return highlighted_ ? color.withAlpha(color.alpha * 0.5) : color;
}

// The offered size is ignored, so the answer can be wider than the space available.
Size ActionButtonView::sizeThatFits(Size) const { return intrinsicContentSize(); }

Size ActionButtonView::intrinsicContentSize() const {
    double width = 0;
    if (image_) width += image_->size().width;
    if (!title_.empty()) {
        if (image_) width += 4;
        // Rounded up so that a fractional text width isn't cut. With the default insets, a
        // 20-point image and a 50.3-point title give 20 + 4 + 51 + 16 = 91.
        width += std::ceil(measureText(title_, font_).width);
    }
    // Top and bottom insets don't add to the height.
    return {width + contentInsets_.left + contentInsets_.right, preferredHeight_};
}

void ActionButtonView::draw(GraphicsContext& context, const Rect&) {
    Rect box = bounds();
    // The background fills the full bounds, ignoring the insets, and is drawn first so the content
    // lies over it.
    if (backgroundImage_) context.drawImage(*backgroundImage_, box);
    Rect content = box.inset(contentInsets_);
    double textWidth = title_.empty() ? 0 : measureText(title_, font_).width;
    double imageWidth = image_ ? image_->size().width : 0;
    double total = textWidth + imageWidth + (image_ && !title_.empty() ? 4 : 0);
    // Centres image and title as one block: 74 points of content in 100 start 13 in. Content that
    // is too wide starts at the left edge instead, leaving the title to be truncated at its tail.
    double x = content.minX() + std::max(0.0, (content.width() - total) / 2);
    if (image_) {
        Size size = image_->size();
        // Vertical centring uses the full bounds, so top and bottom insets don't shift the image
        // or title.
        context.drawImage(*image_, Rect(x, box.midY() - size.height / 2, size.width, size.height));
        x += imageWidth + 4;
    }
    if (!title_.empty()) {
        TextLayout layout(title_, font_, effectiveTitleColor());
        layout.setLineBreakMode(LineBreakMode::TruncateTail);
        layout.setMaxLines(1);
        // Clamped because the image alone may already reach past the content's right edge.
        double available = std::max(0.0, content.maxX() - x);
        layout.setMaxWidth(available);
        Size size = layout.size();
        layout.draw(context, {x, box.midY() - size.height / 2});
    }
}

bool ActionButtonView::touchIsInside(const TouchSet& touches) const {
    if (touches.empty()) return false;
    // Only the first touch of the set decides; other fingers are ignored.
    Point p = touches.front()->locationIn(this);
    // A finger that wanders a little outside still counts, as on the device.
    return bounds().insetBy(-20, -20).contains(p);
}

void ActionButtonView::touchesBegan(const TouchSet&, const Event*) {
    if (enabled_) setHighlighted(true);
}

void ActionButtonView::touchesMoved(const TouchSet& touches, const Event*) {
    // Evaluated on each move, so sliding out removes the highlight and sliding back in restores
    // it.
    if (enabled_) setHighlighted(touchIsInside(touches));
}

void ActionButtonView::touchesEnded(const TouchSet& touches, const Event*) {
    bool inside = touchIsInside(touches);
    // The highlight is cleared before the action runs, because the action may disable, change or
    // dismiss this button. sendAction checks enabled again, so a button disabled during the touch
    // does nothing.
    setHighlighted(false);
    if (inside) sendAction();
}

void ActionButtonView::touchesCancelled(const TouchSet&, const Event*) { setHighlighted(false); }

std::string ActionButtonView::accessibilityLabel() const {
    std::string label = View::accessibilityLabel();
    // A label set on the view wins; otherwise the title is read. An image-only button without a
    // label therefore reads as empty.
    return label.empty() ? title_ : label;
}

AccessibilityTraits ActionButtonView::accessibilityTraits() const {
    AccessibilityTraits traits = View::accessibilityTraits() | accessibility_trait::kButton;
    if (!enabled_) traits |= accessibility_trait::kNotEnabled;
    return traits;
}

void ActionButtonView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    items.push_back("title = \"" + title_ + "\"");
    // Listed only when disabled, so the usual enabled state adds nothing to the description.
    if (!enabled_) items.push_back("enabled = NO");
}

}  // namespace platform::ui
