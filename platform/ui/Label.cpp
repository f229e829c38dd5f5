#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

double labelCeilToPixels(double value) {
    double scale = Screen::main().scale();
    if (scale <= 0) scale = 1;
    return std::ceil(value * scale - 1e-9) / scale;
}

// Widths beyond this count as unlimited (callers pass the largest float for "no limit").
constexpr double kLabelUnlimited = 1e7;

}  // namespace

std::shared_ptr<Label> Label::create(const Rect& frame) { return std::make_shared<Label>(frame); }

std::shared_ptr<Label> Label::create(std::string text, Font font) {
    auto label = std::make_shared<Label>();
    label->setFont(std::move(font));
    label->setText(std::move(text));
    return label;
}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setOpaque(false);
    setContentMode(ContentMode::Redraw);
}

Label::~Label() = default;

const std::string& Label::text() const { return attributedText_ ? attributedText_->text : text_; }

void Label::setText(std::string text) {
    if (!attributedText_ && text == text_) return;
    attributedText_.reset();
    // Observers of "text" (a header that lays itself out around its labels) are told of changes;
    // the value is only built when someone observes.
    if (keyValueObservable().observerCount("text") > 0) {
        const Value old(text_);
        text_ = std::move(text);
        keyValueObservable().didChangeValueForKey("text", old, Value(text_));
    } else {
        text_ = std::move(text);
    }
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    attributedText_ = std::move(text);
    text_ = attributedText_ ? attributedText_->text : std::string();
    setNeedsDisplay();
}

void Label::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void Label::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(std::optional<Color> color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

void Label::setShadowColor(std::optional<Color> color) {
    shadowColor_ = color;
    setNeedsDisplay();
}

void Label::setShadowOffset(Size offset) {
    shadowOffset_ = offset;
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    setNeedsDisplay();
}

Color Label::currentColor() const {
    Color color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    if (!enabled_) color = color.withAlpha(color.alpha * 0.45);
    return color;
}

TextLayout Label::makeTextLayout(double width) const {
    TextLayout layout(text(), font_, currentColor());
    if (attributedText_) {
        layout.setRuns(attributedText_->runs);
        layout.setLineSpacing(attributedText_->lineSpacing);
    }
    layout.setAlignment(alignment_);
    LineBreakMode mode = lineBreakMode_;
    // Clipping still wraps between lines; only the last line is cut.
    if (mode == LineBreakMode::Clip && numberOfLines_ != 1 && width > 0) mode = LineBreakMode::WordWrap;
    layout.setLineBreakMode(mode);
    if (width > 0 && width < kLabelUnlimited) layout.setMaxWidth(width);
    layout.setMaxLines(numberOfLines_);
    return layout;
}

Size Label::sizeThatFits(Size size) const {
    if (text().empty()) return {0, 0};
    double width = numberOfLines_ == 1 ? 0 : size.width;
    TextLayout layout = makeTextLayout(width);
    // Measuring never truncates the one line of a one-line label.
    if (numberOfLines_ == 1) layout.setLineBreakMode(LineBreakMode::Clip);
    Size s = layout.size();
    return {labelCeilToPixels(s.width), labelCeilToPixels(s.height)};
}

Size Label::intrinsicContentSize() const {
    double width = preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : kLabelUnlimited;
    return sizeThatFits({width, kLabelUnlimited});
}

double Label::actualFontSize() const {
    if (!adjustsFontSize_ || numberOfLines_ != 1 || text().empty()) return font_.size;
    double available = bounds().width();
    if (available <= 0) return font_.size;
    TextLayout layout = makeTextLayout(0);
    layout.setLineBreakMode(LineBreakMode::Clip);
    double natural = layout.size().width;
    if (natural <= available) return font_.size;
    double scale = available / natural;
    if (minimumScaleFactor_ > 0) scale = std::max(scale, minimumScaleFactor_);
    return font_.size * scale;
}

Rect Label::textRect(const Rect& bounds, int lines) const {
    if (text().empty()) return {bounds.x(), bounds.midY(), 0, 0};
    TextLayout layout = makeTextLayout(bounds.width());
    layout.setMaxLines(lines);
    if (lines != 1) layout.setMaxHeight(bounds.height());
    double size = actualFontSize();
    if (size != font_.size) layout.setFont(font_.withSize(size));
    Size s = layout.size();
    double height = std::min(s.height, bounds.height());
    return {bounds.x(), bounds.y() + (bounds.height() - height) / 2, bounds.width(), height};
}

void Label::drawText(GraphicsContext& context, const Rect& rect) {
    if (text().empty() || rect.width() <= 0) return;
    TextLayout layout = makeTextLayout(rect.width());
    double size = actualFontSize();
    if (size != font_.size) layout.setFont(font_.withSize(size));
    if (numberOfLines_ != 1) layout.setMaxHeight(rect.height() + 0.5);
    if (shadowColor_) {
        TextLayout shadow = makeTextLayout(rect.width());
        if (size != font_.size) shadow.setFont(font_.withSize(size));
        std::vector<TextRun> runs;
        if (attributedText_) {
            for (TextRun run : attributedText_->runs) {
                run.attributes.color.reset();
                runs.push_back(std::move(run));
            }
        }
        shadow.setRuns(std::move(runs));
        shadow.setColor(*shadowColor_);
        if (numberOfLines_ != 1) shadow.setMaxHeight(rect.height() + 0.5);
        shadow.draw(context, {rect.x() + shadowOffset_.width, rect.y() + shadowOffset_.height});
    }
    layout.draw(context, rect.origin);
}

void Label::draw(GraphicsContext& context, const Rect&) { drawText(context, textRect(bounds(), numberOfLines_)); }

std::string Label::accessibilityLabel() const {
    std::string label = View::accessibilityLabel();
    return label.empty() ? text() : label;
}

AccessibilityTraits Label::accessibilityTraits() const {
    AccessibilityTraits traits = View::accessibilityTraits() | accessibility_trait::kStaticText;
    if (!enabled_) traits |= accessibility_trait::kNotEnabled;
    return traits;
}

}  // namespace platform::ui
