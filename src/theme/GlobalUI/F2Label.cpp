/*
 * Keeps a normal and a highlighted text beside the platform label and hands it the one that fits
 * the current highlight. Each setter first checks whether the shown text is still one of its own,
 * then stores the new value, then applies the highlight.
 */
#include "src/theme/GlobalUI/F2Label.h"

#include <limits>

#include "src/theme/Categories/UILabelF2Utils.h"

std::shared_ptr<F2Label> F2Label::create(const platform::ui::Rect& frame) { return std::make_shared<F2Label>(frame); }

void F2Label::setAttributedText(std::optional<platform::ui::AttributedString> text) {
    // Must come before the new text is shown: checked afterwards, the new text would not match the
    // kept ones and the highlighted text would be dropped with the old normal one.
    forgetReplacedText();
    Label::setAttributedText(text);
    m_attributedText = std::move(text);
    applyHighlight(isHighlighted());
}

void F2Label::setHighlightedAttributedText(std::optional<platform::ui::AttributedString> text) {
    forgetReplacedText();
    m_highlightedAttributedText = std::move(text);
    applyHighlight(isHighlighted());
}

namespace {
// The getters return references, so the empty value has to outlive the call.
const std::optional<platform::ui::AttributedString> kF2LabelNoText;
}  // namespace

const std::optional<platform::ui::AttributedString>& F2Label::normalAttributedText() const {
    return keepsShownText() ? m_attributedText : kF2LabelNoText;
}

const std::optional<platform::ui::AttributedString>& F2Label::highlightedAttributedText() const {
    return keepsShownText() ? m_highlightedAttributedText : kF2LabelNoText;
}

void F2Label::setHighlighted(bool highlighted) {
    forgetReplacedText();
    applyHighlight(highlighted);
}

void F2Label::applyHighlight(bool highlighted) {
    // Set before the early return, so a label without a kept normal text still changes its
    // highlight.
    Label::setHighlighted(highlighted);
    if (!supportsAttributes() || !m_attributedText) return;
    if (highlighted) {
        // Handed over even when none is held: a highlighted label without one shows no text.
        Label::setAttributedText(m_highlightedAttributedText ? m_highlightedAttributedText : platform::ui::AttributedString());
    } else {
        Label::setAttributedText(m_attributedText);
    }
}

// What this class hands the platform label is the normal text, the highlighted one or, while
// highlighted without one, empty text; anything else (or plain text) came from elsewhere.
bool F2Label::keepsShownText() const {
    // With no normal text there is nothing to compare, so a highlighted text set first survives
    // until the normal one arrives.
    if (!m_attributedText) return true;
    const auto& shown = attributedText();
    if (!shown) return false;
    // Only characters are compared: a replacement with the same text but other attributes still
    // counts as this label's own.
    if (shown->text == m_attributedText->text) return true;
    return shown->text == (m_highlightedAttributedText ? m_highlightedAttributedText->text : std::string());
}

void F2Label::forgetReplacedText() {
    if (keepsShownText()) return;
    m_attributedText.reset();
    m_highlightedAttributedText.reset();
}

double F2Label::attributedStringHeightThatFitsWidth(const platform::ui::AttributedString& text, double width) {
    platform::ui::TextLayout layout(text.text);
    layout.setRuns(text.runs);
    layout.setLineSpacing(text.lineSpacing);
    layout.setMaxWidth(width);
    return layout.size().height;
}

double F2Label::heightThatFitsWidth(double width) const {
    // The normal text is measured even while the highlighted one is shown.
    if (const auto& kept = normalAttributedText()) return attributedStringHeightThatFitsWidth(*kept, width);
    return UILabelF2Utils::heightThatFitsWidth(*this, width);
}
