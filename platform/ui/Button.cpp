/*
 * Shows a title and an image chosen by control state, over a background image that the button
 * draws itself. Setters store values in maps keyed by the state's bits and then call
 * updateContent(), which also runs when the state or tint changes. It resolves the current values
 * with lookUp(), hands them to the label and image view, and asks for layout and drawing. Layout
 * and sizing then measure what the label holds, so a change that bypasses updateContent() would be
 * laid out with old content.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

constexpr double kButtonSymbolSize = 22;

// The 22-point symbols of the detail-disclosure, info and contact-add types, drawn once per
// type and scale (images are immutable and shared).
std::shared_ptr<Image> buttonSymbolImage(ButtonType type) {
    static std::mutex cacheMutex;
    static std::map<std::pair<int, double>, std::shared_ptr<Image>> cache;
    bool plus = type == ButtonType::ContactAdd;
    double scale = Screen::main().scale();
    // Held while drawing as well, so two threads asking for the same symbol can't both make it.
    std::lock_guard lock(cacheMutex);
    // Only the plus differs: the detail-disclosure and both info types share key 0, and so one
    // image per scale.
    auto key = std::make_pair(plus ? 1 : 0, scale);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto ctx = GraphicsContext::createBitmap({kButtonSymbolSize, kButtonSymbolSize}, scale);
    ctx->setStrokeColor(Color::black());
    ctx->setFillColor(Color::black());
    ctx->setLineWidth(1.5);
    // The 1.5-point line is centred on the ellipse's edge, so it reaches from 0.75 to 21.25 and
    // stays inside the 22-point bitmap.
    ctx->strokeEllipse({1.5, 1.5, kButtonSymbolSize - 3, kButtonSymbolSize - 3});
    if (plus) {
        // Both bars cross at the centre: 10.25 plus half of 1.5 is 11, half of 22.
        ctx->fillRect({6, 10.25, 10, 1.5});
        ctx->fillRect({10.25, 6, 1.5, 10});
    } else {
        ctx->fillEllipse({10, 5.5, 2, 2});
        ctx->fillRect({10.25, 9, 1.5, 7.5});
    }
    auto image = ctx->makeImage()->withRenderingMode(Image::RenderingMode::Template);
    cache[key] = image;
    return image;
}

bool buttonHasSymbol(ButtonType type) {
    return type == ButtonType::DetailDisclosure || type == ButtonType::InfoLight || type == ButtonType::InfoDark ||
           type == ButtonType::ContactAdd;
}

}  // namespace

std::shared_ptr<Button> Button::create(ButtonType type, const Rect& frame) {
    auto button = std::make_shared<Button>(type, frame);
    // Has to follow make_shared: the constructor stores a symbol without showing it, and subviews
    // can't be added before a shared_ptr owns the button.
    button->updateContent();
    return button;
}

std::shared_ptr<Button> Button::create(const std::string& title, ButtonType type) {
    auto button = create(type);
    button->setTitle(title);
    button->sizeToFit();
    return button;
}

Button::Button(ButtonType type, const Rect& frame) : Control(frame), type_(type) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    // The label and image view are hidden from accessibility because the button answers for both
    // with its own label and traits.
    titleLabel_->setIsAccessibilityElement(false);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setIsAccessibilityElement(false);
    if (buttonHasSymbol(type)) {
        images_[0] = buttonSymbolImage(type);
        // Only a frame empty in both directions takes the symbol's size; a frame of 0 by 30 is
        // kept as given.
        if (frame.size.width <= 0 && frame.size.height <= 0) {
            setFrame({frame.origin, {kButtonSymbolSize, kButtonSymbolSize}});
        }
    }
}

Button::~Button() = default;

// Tries the exact state, then drops Highlighted, then Selected, and ends at key 0.
// Disabled|Selected|Highlighted thus tries itself, Disabled|Selected, Disabled and Normal. The
// result is null only when none of these has an entry; an entry holding nullopt or a null image is
// still returned, so callers must check both the pointer and the value.
template <class T>
const T* Button::lookUp(const std::map<std::uint32_t, T>& values, ControlState state) {
    auto find = [&values](std::uint32_t key) -> const T* {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    };
    auto s = static_cast<std::uint32_t>(state);
    if (const T* v = find(s)) return v;
    // Selected|Highlighted falls back to Selected, Disabled|Selected to Disabled, then Normal.
    auto withoutHighlight = s & ~static_cast<std::uint32_t>(ControlState::Highlighted);
    // A remainder of 0 is left to the final lookup, so Highlighted alone goes straight to Normal.
    if (withoutHighlight != s && withoutHighlight != 0) {
        if (const T* v = find(withoutHighlight)) return v;
    }
    auto withoutSelected = withoutHighlight & ~static_cast<std::uint32_t>(ControlState::Selected);
    if (withoutSelected != withoutHighlight && withoutSelected != 0) {
        if (const T* v = find(withoutSelected)) return v;
    }
    return find(0);
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    // Passing nullopt stores an empty entry rather than erasing the old one; lookUp() stops at it.
    titles_[static_cast<std::uint32_t>(state)] = std::move(title);
    updateContent();
}

// Reads the entry for exactly this state, without the fallback that currentTitle() applies.
std::optional<std::string> Button::title(ControlState state) const {
    auto it = titles_.find(static_cast<std::uint32_t>(state));
    return it == titles_.end() ? std::nullopt : it->second;
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    titleColors_[static_cast<std::uint32_t>(state)] = color;
    updateContent();
}

std::optional<Color> Button::titleColor(ControlState state) const {
    auto it = titleColors_.find(static_cast<std::uint32_t>(state));
    return it == titleColors_.end() ? std::nullopt : it->second;
}

void Button::setTitleShadowColor(std::optional<Color> color, ControlState state) {
    titleShadowColors_[static_cast<std::uint32_t>(state)] = color;
    updateContent();
}

std::optional<Color> Button::titleShadowColor(ControlState state) const {
    auto it = titleShadowColors_.find(static_cast<std::uint32_t>(state));
    return it == titleShadowColors_.end() ? std::nullopt : it->second;
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    images_[static_cast<std::uint32_t>(state)] = std::move(image);
    updateContent();
}

std::shared_ptr<Image> Button::image(ControlState state) const {
    auto it = images_.find(static_cast<std::uint32_t>(state));
    return it == images_.end() ? nullptr : it->second;
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    backgroundImages_[static_cast<std::uint32_t>(state)] = std::move(image);
    updateContent();
}

std::shared_ptr<Image> Button::backgroundImage(ControlState state) const {
    auto it = backgroundImages_.find(static_cast<std::uint32_t>(state));
    return it == backgroundImages_.end() ? nullptr : it->second;
}

std::string Button::currentTitle() const {
    const auto* title = lookUp(titles_, state());
    // A state set to no title falls back like an unset one.
    if ((!title || !*title) && state() != ControlState::Normal) title = lookUp(titles_, ControlState::Normal);
    return title && *title ? **title : std::string();
}

Color Button::currentTitleColor() const {
    const auto* color = lookUp(titleColors_, state());
    // An entry without a colour leads to the defaults by type below, not to the Normal colour.
    if (color && *color) return **color;
    if (type_ == ButtonType::Custom) return Color::whiteColor();
    // Checked before the highlight, so a disabled button is grey even while highlighted.
    if (!isEnabled()) return Color::white(0.56);
    Color tint = tintColor();
    // Scales the tint's own alpha: 1 becomes 0.2, and 0.5 becomes 0.1.
    return isHighlighted() ? tint.withAlpha(tint.alpha * 0.2) : tint;
}

std::shared_ptr<Image> Button::currentImage() const {
    const auto* image = lookUp(images_, state());
    // As with titles, an empty entry for another state gives way to the Normal image.
    if ((!image || !*image) && state() != ControlState::Normal) image = lookUp(images_, ControlState::Normal);
    return image ? *image : nullptr;
}

std::shared_ptr<Image> Button::currentBackgroundImage() const {
    const auto* image = lookUp(backgroundImages_, state());
    if ((!image || !*image) && state() != ControlState::Normal) image = lookUp(backgroundImages_, ControlState::Normal);
    return image ? *image : nullptr;
}

void Button::setContentEdgeInsets(EdgeInsets insets) {
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() {
    Control::stateDidChange();
    updateContent();
}

// The tint feeds the default title colour and, through it, the image tint of types other than
// Custom.
void Button::tintColorDidChange() { updateContent(); }

void Button::updateContent() {
    std::string title = currentTitle();
    titleLabel_->setText(title);
    titleLabel_->setTextColor(currentTitleColor());
    const auto* shadow = lookUp(titleShadowColors_, state());
    // Shadows have no default by type: without an entry the label's shadow colour is cleared.
    titleLabel_->setShadowColor(shadow ? *shadow : std::nullopt);
    auto image = currentImage();
    imageView_->setImage(image);
    imageView_->setTintColor(type_ == ButtonType::Custom ? std::nullopt : std::optional<Color>(currentTitleColor()));
    imageView_->setAlpha(!isEnabled() && adjustsImageWhenDisabled_ && image ? 0.5 : 1);
    // The subviews join the button once it is held by a shared_ptr (not inside a constructor).
    if (!weak_from_this().expired()) {
        // Each subview joins when it first has something to show; the superview check keeps later
        // calls from adding it again.
        if (!title.empty() && !titleLabel_->superview()) addSubview(titleLabel_);
        // Index 0 puts the image behind the title where the two overlap.
        if (image && !imageView_->superview()) insertSubview(imageView_, 0);
    }
    // Once added, an empty label or image view is hidden, not removed.
    titleLabel_->setHidden(title.empty());
    imageView_->setHidden(!image);
    setNeedsLayout();
    setNeedsDisplay();
}

Size Button::titleSize() const {
    if (titleLabel_->text().empty()) return {0, 0};
    // The huge limit gives the title's natural size; callers do the shortening.
    return titleLabel_->sizeThatFits({1e7, 1e7});
}

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size{0, 0};
}

Rect Button::backgroundRect(const Rect& bounds) const { return bounds; }

Rect Button::contentRect(const Rect& bounds) const { return bounds.inset(contentEdgeInsets_); }

namespace {

// Places a `size` box horizontally at `x` and vertically in `area` by the alignment.
Rect buttonPlaceVertically(double x, Size size, const Rect& area, ControlContentVerticalAlignment alignment) {
    double height = size.height;
    // A box taller than the area gets a negative offset and sticks out equally at both ends:
    // height 18 in an area of 10 starts 4 above it.
    double y = area.y() + (area.height() - height) / 2;
    switch (alignment) {
        case ControlContentVerticalAlignment::Top: y = area.y(); break;
        case ControlContentVerticalAlignment::Bottom: y = area.maxY() - height; break;
        case ControlContentVerticalAlignment::Fill:
            y = area.y();
            height = area.height();
            break;
        case ControlContentVerticalAlignment::Center: break;
    }
    return {x, y, size.width, height};
}

}  // namespace

Rect Button::titleRect(const Rect& content) const {
    Size image = imageSize();
    Size title = titleSize();
    Rect area = content.inset(titleEdgeInsets_);
    // The image keeps its full width and the title gets what remains, never below 0. In a width of
    // 100 with a 20-wide image, a title of 200 is cut to 80.
    title.width = std::max(0.0, std::min(title.width, area.width() - image.width));
    // Insets may leave less height than one line of the title: the line keeps its height,
    // centred on the area as the alignment places it, rather than losing its descenders.
    const double line = std::min(title.height, std::ceil(titleLabel_->font().lineHeight()));
    // With 18-point lines, a title 36 high in an area of 30 is cut to 30, but in an area of 10 it
    // keeps 18.
    title.height = std::min(title.height, std::max(line, area.height()));
    double total = image.width + title.width;
    // Image and title are centred as one group: in a width of 100, an image of 20 and a title of
    // 50 leave 15 on each side, so the title starts at 35 and imageRect() starts the image at 15.
    double x = area.x() + (area.width() - total) / 2 + image.width;
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Left: x = area.x() + image.width; break;
        case ControlContentHorizontalAlignment::Right: x = area.maxX() - title.width; break;
        case ControlContentHorizontalAlignment::Fill:
            x = area.x() + image.width;
            title.width = std::max(0.0, area.width() - image.width);
            break;
        case ControlContentHorizontalAlignment::Center: break;
    }
    return buttonPlaceVertically(x, title, area, contentVerticalAlignment());
}

Rect Button::imageRect(const Rect& content) const {
    Size image = imageSize();
    Size title = titleSize();
    Rect area = content.inset(imageEdgeInsets_);
    // Caps the title as titleRect() does, so the two rectangles meet when their insets are equal;
    // change both together. Different insets move title and image apart.
    double total = image.width + std::max(0.0, std::min(title.width, area.width() - image.width));
    double x = area.x() + (area.width() - total) / 2;
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Left:
        case ControlContentHorizontalAlignment::Fill: x = area.x(); break;
        // Leaves room for the title: with the widths 20 and 50 in 100, the image starts at 30 and
        // the title at 50.
        case ControlContentHorizontalAlignment::Right: x = area.maxX() - total; break;
        case ControlContentHorizontalAlignment::Center: break;
    }
    return buttonPlaceVertically(x, image, area, contentVerticalAlignment());
}

void Button::layoutSubviews() {
    Rect content = contentRect(bounds());
    if (!titleLabel_->text().empty()) titleLabel_->setFrame(titleRect(content));
    if (currentImage()) imageView_->setFrame(imageRect(content));
}

// The proposed size is ignored. Only the content insets count here; title and image insets shift
// things within the result without enlarging it.
Size Button::sizeThatFits(Size) const {
    Size image = imageSize();
    Size title = titleSize();
    Size s{image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
           std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
    if (auto background = currentBackgroundImage()) {
        // The background can only enlarge the button: a title of 40 by 18 over a 60 by 30
        // background gives 60 by 30.
        s.width = std::max(s.width, background->size().width);
        s.height = std::max(s.height, background->size().height);
    }
    // A System button with a title is at least 30 high, while one with only an image keeps the
    // image's height.
    if (type_ == ButtonType::System && title.width > 0) s.height = std::max(s.height, 30.0);
    return s;
}

Size Button::intrinsicContentSize() const { return sizeThatFits({}); }

void Button::draw(GraphicsContext& context, const Rect&) {
    if (auto background = currentBackgroundImage()) context.drawImage(*background, backgroundRect(bounds()));
}

std::string Button::accessibilityLabel() const {
    std::string label = Control::accessibilityLabel();
    // A label set explicitly wins; otherwise the spoken text follows the title of the current
    // state.
    return label.empty() ? currentTitle() : label;
}

AccessibilityTraits Button::accessibilityTraits() const {
    return Control::accessibilityTraits() | accessibility_trait::kButton;
}

}  // namespace platform::ui
