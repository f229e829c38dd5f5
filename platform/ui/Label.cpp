/*
 * Measures, lays out and draws a label's text, plain or attributed. Setters that affect layout
 * call shapeChanged(), which moves a generation counter on; the cached size, fitted font size and
 * layouts each remember the generation they were made for and are rebuilt when it differs. Drawing
 * goes from textRect, which centres the text vertically, to drawText, and both get their layouts
 * from cachedLayout. The caches are filled from const methods, so even reading a size writes to
 * the label.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

namespace platform::ui {

namespace {

// Rounds up to whole pixels so the measured text isn't cut off. At scale 2, 10.2 becomes 21
// pixels, or 10.5 points. The small tolerance keeps a value such as 10.0000000001 at 10 instead of
// adding a pixel for floating-point noise.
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
    // The shortcut is for plain text only: with attributed text set, even an equal string has to
    // go on, because it drops the runs.
    if (!attributedText_ && text == text_) return;
    attributedText_.reset();
    // Observers of "text" (a header that lays itself out around its labels) are told of changes;
    // the value is only built when someone observes.
    if (keyValueObservable().observerCount("text") > 0) {
        // This is the right old value even after attributed text, since setAttributedText keeps
        // `text_` in step with it.
        const Value old(text_);
        text_ = std::move(text);
        keyValueObservable().didChangeValueForKey("text", old, Value(text_));
    } else {
        text_ = std::move(text);
    }
    shapeChanged();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    attributedText_ = std::move(text);
    text_ = attributedText_ ? attributedText_->text : std::string();
    shapeChanged();
    setNeedsDisplay();
}

void Label::setFont(Font font) {
    if (font == font_) return;
    font_ = std::move(font);
    shapeChanged();
    setNeedsDisplay();
}

void Label::setTextColor(Color color) {
    if (color == textColor_) return;
    const Color old = textColor_;
    textColor_ = color;
    // Inside an animation block the change is animated under "textColor", as the layer's own
    // properties are.
    ViewAnimation::recordChange(*layer(), "textColor", old, color);
    // Only a redraw is needed: colour doesn't change the measurements, and cachedLayout puts the
    // current colour on a layout it reuses.
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(std::optional<Color> color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    shapeChanged();
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0 before the comparison, so setting -1 on a label that has 0 changes
    // nothing.
    lines = std::max(0, lines);
    if (lines == numberOfLines_) return;
    numberOfLines_ = lines;
    shapeChanged();
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    if (mode == lineBreakMode_) return;
    lineBreakMode_ = mode;
    shapeChanged();
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    if (adjusts == adjustsFontSize_) return;
    adjustsFontSize_ = adjusts;
    shapeChanged();
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    factor = std::clamp(factor, 0.0, 1.0);
    if (factor == minimumScaleFactor_) return;
    minimumScaleFactor_ = factor;
    shapeChanged();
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
    // Scales the colour's own alpha, so a text colour at 0.8 is drawn at 0.36 while disabled.
    if (!enabled_) color = color.withAlpha(color.alpha * 0.45);
    return color;
}

// Gathers the label's current settings into a fresh layout. A width of 0, or one at or above
// kLabelUnlimited, sets no maximum width; callers pass 0 to get the natural width of a line.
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
    // A one-line label measures the same for every proposed width, so using 0 lets all of them
    // share the one cached size. The proposed height is not used at all.
    double width = numberOfLines_ == 1 ? 0 : size.width;
    if (measuredGeneration_ == shapeGeneration_ && measuredWidth_ == width) return measuredSize_;
    TextLayout layout = makeTextLayout(width);
    // Measuring never truncates the one line of a one-line label.
    if (numberOfLines_ == 1) layout.setLineBreakMode(LineBreakMode::Clip);
    Size s = layout.size();
    measuredSize_ = {labelCeilToPixels(s.width), labelCeilToPixels(s.height)};
    measuredWidth_ = width;
    measuredGeneration_ = shapeGeneration_;
    return measuredSize_;
}

Size Label::intrinsicContentSize() const {
    double width = preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : kLabelUnlimited;
    // Passing exactly kLabelUnlimited fails makeTextLayout's "less than" test, so without a
    // preferred width the text is measured unbounded.
    return sizeThatFits({width, kLabelUnlimited});
}

double Label::actualFontSize() const {
    if (!adjustsFontSize_ || numberOfLines_ != 1 || text().empty()) return font_.size;
    double available = bounds().width();
    if (available <= 0) return font_.size;
    if (fontSizeGeneration_ == shapeGeneration_ && fontSizeWidth_ == available) return fontSizeValue_;
    // Measured without a width limit and with clipping, to get the full width the line would need
    // at the normal font size.
    TextLayout layout = makeTextLayout(0);
    layout.setLineBreakMode(LineBreakMode::Clip);
    double natural = layout.size().width;
    double size = font_.size;
    if (natural > available) {
        double scale = available / natural;
        // The minimum wins over fitting. With a 20 point font, 200 points of text and 100
        // available, the scale is 0.5 and the size 10; a minimum factor of 0.7 raises it to 14,
        // and the line stays wider than the label.
        if (minimumScaleFactor_ > 0) scale = std::max(scale, minimumScaleFactor_);
        size = font_.size * scale;
    }
    fontSizeGeneration_ = shapeGeneration_;
    fontSizeWidth_ = available;
    fontSizeValue_ = size;
    return size;
}

// Finds a layout made for the same generation, width, line count, height limit and font size, or
// builds one in the next slot, round robin. The reference points into the slot, so use it before
// the shape changes or enough other layouts are requested for the slot to be reused.
TextLayout& Label::cachedLayout(double width, int lines, double maxHeight, double fontSize) const {
    for (auto& slot : layouts_) {
        if (slot.layout && slot.generation == shapeGeneration_ && slot.width == width && slot.lines == lines &&
            slot.maxHeight == maxHeight && slot.fontSize == fontSize) {
            // Colour is not part of the key, so a highlighted or disabled label reuses its layout
            // and only has the colour refreshed.
            slot.layout->setColor(currentColor());
            return *slot.layout;
        }
    }
    auto& slot = layouts_[nextLayoutSlot_];
    nextLayoutSlot_ = (nextLayoutSlot_ + 1) % layouts_.size();
    TextLayout layout = makeTextLayout(width);
    layout.setMaxLines(lines);
    if (maxHeight > 0) layout.setMaxHeight(maxHeight);
    if (fontSize != font_.size) layout.setFont(font_.withSize(fontSize));
    slot = {shapeGeneration_, width, lines, maxHeight, fontSize, std::move(layout)};
    return *slot.layout;
}

void Label::shapeChanged() {
    // This one step also makes the measured size and the fitted font size stale, so every setter
    // that affects layout has to come through here.
    ++shapeGeneration_;
    // Let go of the layouts at once: a label whose text changed draws with a new one anyway.
    for (auto& slot : layouts_) slot.layout.reset();
}

Rect Label::textRect(const Rect& bounds, int lines) const {
    if (text().empty()) return {bounds.x(), bounds.midY(), 0, 0};
    // Only labels that may have several lines are limited by the height of the bounds.
    const TextLayout& layout = cachedLayout(bounds.width(), lines, lines != 1 ? bounds.height() : 0, actualFontSize());
    Size s = layout.size();
    double height = std::min(s.height, bounds.height());
    // Text 20 high in bounds 40 high starts 10 below the top. Text taller than the bounds is
    // limited to their height, so the offset is never negative.
    return {bounds.x(), bounds.y() + (bounds.height() - height) / 2, bounds.width(), height};
}

void Label::drawText(GraphicsContext& context, const Rect& rect) {
    if (text().empty() || rect.width() <= 0) return;
    double size = actualFontSize();
    // When called from draw(), these arguments are the same as those in textInkRect, half point
    // included, so both use the same cached layout.
    const TextLayout& layout =
        cachedLayout(rect.width(), numberOfLines_, numberOfLines_ != 1 ? rect.height() + 0.5 : 0, size);
    if (shadowColor_) {
        // Built separately and not taken from the cache, because its runs and colour differ from
        // the text's. It needs the same fitted font size and height limit to match the text it
        // lies behind.
        TextLayout shadow = makeTextLayout(rect.width());
        if (size != font_.size) shadow.setFont(font_.withSize(size));
        std::vector<TextRun> runs;
        if (attributedText_) {
            for (TextRun run : attributedText_->runs) {
                // A run's own colour would show through in the shadow, so it is removed; the other
                // attributes stay because they shape the glyphs.
                run.attributes.color.reset();
                runs.push_back(std::move(run));
            }
        }
        shadow.setRuns(std::move(runs));
        shadow.setColor(*shadowColor_);
        if (numberOfLines_ != 1) shadow.setMaxHeight(rect.height() + 0.5);
        shadow.draw(context, {rect.x() + shadowOffset_.width, rect.y() + shadowOffset_.height});
    }
    // Drawn after the shadow so the text lies on top of it.
    layout.draw(context, rect.origin);
}

Rect Label::textInkRect() const {
    if (text().empty() || bounds().width() <= 0) return {};
    const Rect rect = textRect(bounds(), numberOfLines_);
    if (rect.width() <= 0) return {};
    const TextLayout& layout =
        cachedLayout(rect.width(), numberOfLines_, numberOfLines_ != 1 ? rect.height() + 0.5 : 0, actualFontSize());
    // Starts without a value, because joining lines to a zero rectangle would stretch the result
    // to the origin.
    std::optional<Rect> ink;
    const std::size_t count = layout.lines().size();
    for (std::size_t i = 0; i < count; ++i) {
        Rect line = layout.lineInkBounds(i);
        // Lines without ink, such as blank ones, would otherwise widen the result.
        if (line.width() <= 0 || line.height() <= 0) continue;
        line = line.offsetBy(rect.x(), rect.y());
        ink = ink ? ink->united(line) : line;
    }
    return ink.value_or(Rect{});
}

// The dirty rectangle is ignored: the text's place depends on the full bounds, so the whole label
// is drawn each time.
void Label::draw(GraphicsContext& context, const Rect&) { drawText(context, textRect(bounds(), numberOfLines_)); }

std::string Label::accessibilityLabel() const {
    std::string label = View::accessibilityLabel();
    // A label set explicitly wins; otherwise the displayed text is what gets read out.
    return label.empty() ? text() : label;
}

AccessibilityTraits Label::accessibilityTraits() const {
    AccessibilityTraits traits = View::accessibilityTraits() | accessibility_trait::kStaticText;
    if (!enabled_) traits |= accessibility_trait::kNotEnabled;
    return traits;
}

}  // namespace platform::ui
