#include "src/theme/GlobalUI/F2Label.h"

#include <limits>

#include "src/theme/Categories/UILabelF2Utils.h"

std::shared_ptr<F2Label> F2Label::create(const platform::ui::Rect& frame) { return std::make_shared<F2Label>(frame); }

void F2Label::setAttributedText(std::optional<platform::ui::AttributedString> text) {
    Label::setAttributedText(text);
    m_attributedText = std::move(text);
    setHighlighted(isHighlighted());
}

void F2Label::setHighlightedAttributedText(std::optional<platform::ui::AttributedString> text) {
    m_highlightedAttributedText = std::move(text);
    setHighlighted(isHighlighted());
}

void F2Label::setHighlighted(bool highlighted) {
    Label::setHighlighted(highlighted);
    if (!supportsAttributes() || !m_attributedText) return;
    if (highlighted) {
        // Handed over even when none is held: a highlighted label without one shows no text.
        Label::setAttributedText(m_highlightedAttributedText ? m_highlightedAttributedText : platform::ui::AttributedString());
    } else {
        Label::setAttributedText(m_attributedText);
    }
}

double F2Label::attributedStringHeightThatFitsWidth(const platform::ui::AttributedString& text, double width) {
    platform::ui::TextLayout layout(text.text);
    layout.setRuns(text.runs);
    layout.setLineSpacing(text.lineSpacing);
    layout.setMaxWidth(width);
    return layout.size().height;
}

double F2Label::heightThatFitsWidth(double width) const {
    if (m_attributedText) return attributedStringHeightThatFitsWidth(*m_attributedText, width);
    return UILabelF2Utils::heightThatFitsWidth(*this, width);
}
