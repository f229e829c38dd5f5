/*
 * Builds a normal and a highlighted attributed string from the label's text, font, colours,
 * spacing and kerning, and gives both to F2Label, which picks one by highlight. Setters store the
 * new value first and then rebuild, because the rebuild reads the values back from the label. On
 * system major versions below 7 lines always wrap, and the line limit is applied when measuring.
 */
#include "src/theme/GlobalUI/F2StyledLabel.h"

#include <algorithm>
#include <limits>

#include "platform/text/Utf16.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"

namespace {
bool styledLabelOlderLook() { return F2DeviceSystemMajorVersion() < 7; }
}  // namespace

std::shared_ptr<F2StyledLabel> F2StyledLabel::create(const platform::ui::Rect& frame) { return std::make_shared<F2StyledLabel>(frame); }

F2StyledLabel::F2StyledLabel(const platform::ui::Rect& frame) : F2Label(frame) {
    m_requiredNumberOfLines = 1;
    setBackgroundColor(platform::ui::Color::clear());
}

void F2StyledLabel::setText(std::string text) {
    // The styled copy of the previous text goes first: it is what the rebuild reads, so an empty
    // text would otherwise bring the previous one back.
    F2Label::setAttributedText(std::nullopt);
    // With no normal text held, nothing else would drop the old highlighted one, and an empty new
    // text would leave it behind.
    F2Label::setHighlightedAttributedText(std::nullopt);
    Label::setText(std::move(text));
    updateAttributedStrings();
}

void F2StyledLabel::setTextColor(platform::ui::Color color) {
    Label::setTextColor(std::move(color));
    updateAttributedStrings();
}

void F2StyledLabel::setHighlightedTextColor(std::optional<platform::ui::Color> color) {
    Label::setHighlightedTextColor(std::move(color));
    updateAttributedStrings();
}

void F2StyledLabel::setTextAlignment(platform::ui::TextAlignment alignment) {
    Label::setTextAlignment(alignment);
    updateAttributedStrings();
}

void F2StyledLabel::setFont(platform::ui::Font font) {
    Label::setFont(std::move(font));
    updateAttributedStrings();
}

void F2StyledLabel::setLineBreakMode(platform::ui::LineBreakMode mode) {
    Label::setLineBreakMode(styledLabelOlderLook() ? platform::ui::LineBreakMode::WordWrap : mode);
    updateAttributedStrings();
}

void F2StyledLabel::setNumberOfLines(int lines) {
    if (styledLabelOlderLook()) {
        // The platform label gets 0, so the requested count is kept here for numberOfLines and
        // sizeThatFits.
        m_requiredNumberOfLines = lines;
        Label::setNumberOfLines(0);
    } else {
        Label::setNumberOfLines(lines);
    }
}

int F2StyledLabel::numberOfLines() const { return styledLabelOlderLook() ? m_requiredNumberOfLines : Label::numberOfLines(); }

void F2StyledLabel::setTextLineSpacing(std::optional<double> spacing) {
    // An unchanged value skips the rebuild.
    if (spacing == m_textLineSpacing) return;
    m_textLineSpacing = spacing;
    updateAttributedStrings();
}

void F2StyledLabel::setTextKerning(std::optional<double> kerning) {
    if (kerning == m_textKerning) return;
    m_textKerning = kerning;
    updateAttributedStrings();
}

platform::ui::AttributedString F2StyledLabel::attributedString(bool highlighted) const {
    // The kept text comes first; if the label's text was replaced around the class, none is kept
    // and the new plain text is read.
    const std::string& plain = normalAttributedText() ? normalAttributedText()->text : text();
    platform::ui::TextRun run;
    // One run covers the whole text. Its length is in UTF-16 units, not bytes: é is two bytes in
    // UTF-8 but one unit.
    run.range = {0, platform::text::utf16Length(plain)};
    run.attributes.kern = m_textKerning;
    run.attributes.font = font();
    // Without a highlighted colour, both strings get the normal one.
    run.attributes.color = highlighted && highlightedTextColor() ? *highlightedTextColor() : textColor();
    platform::ui::AttributedString result(plain, {run});
    result.lineSpacing = m_textLineSpacing.value_or(0);
    return result;
}

void F2StyledLabel::updateAttributedStrings() {
    ++m_rebuilds;
    const std::string& plain = normalAttributedText() ? normalAttributedText()->text : text();
    // For empty text no strings are built, but layout is still requested below.
    if (!plain.empty()) {
        // Both strings are built before either is stored, so they start from the same label state.
        platform::ui::AttributedString normal = attributedString(false);
        platform::ui::AttributedString highlighted = attributedString(true);
        F2Label::setAttributedText(std::move(normal));
        F2Label::setHighlightedAttributedText(std::move(highlighted));
    }
    setNeedsLayout();
}

platform::ui::Size F2StyledLabel::sizeThatFits(platform::ui::Size size) const {
    platform::ui::Size fits = F2Label::sizeThatFits(size);
    if (!styledLabelOlderLook()) return fits;
    // Two lines with a line height of 20 and a spacing of 3 give 2 × 23 = 46, so a measured height
    // of 69 is cut to 46.
    double limit = m_requiredNumberOfLines * (font().lineHeight() + m_textLineSpacing.value_or(0));
    return {fits.width, std::min(fits.height, limit)};
}

void F2StyledLabel::sizeToFit() {
    platform::ui::Rect frame = this->frame();
    double width = bounds().size.width;
    // Keeps the origin and width and changes only the height; the huge height offered leaves the
    // measurement practically unbounded.
    frame.size = {width, sizeThatFits({width, std::numeric_limits<float>::max()}).height};
    setFrame(frame);
}
