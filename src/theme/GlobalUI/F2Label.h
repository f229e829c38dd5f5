#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Label.h"

// A label with attributed text that changes with the highlight: the normal attributed text, and
// the highlighted one while highlighted (none held: no text while highlighted).
class F2Label : public platform::ui::Label {
public:
    static std::shared_ptr<F2Label> create(const platform::ui::Rect& frame = {});
    using Label::Label;

    // The platform label always offers attributed text.
    bool supportsAttributes() const { return true; }

    // Keeps the text as the normal text, then applies the current highlight.
    void setAttributedText(std::optional<platform::ui::AttributedString> text);
    const std::optional<platform::ui::AttributedString>& normalAttributedText() const { return m_attributedText; }
    void setHighlightedAttributedText(std::optional<platform::ui::AttributedString> text);
    const std::optional<platform::ui::AttributedString>& highlightedAttributedText() const { return m_highlightedAttributedText; }
    void setHighlighted(bool highlighted) override;

    // The height the text needs at that width.
    static double attributedStringHeightThatFitsWidth(const platform::ui::AttributedString& text, double width);
    // With a normal attributed text, its height at the width; else the label's own measurement.
    double heightThatFitsWidth(double width) const;

private:
    std::optional<platform::ui::AttributedString> m_attributedText;
    std::optional<platform::ui::AttributedString> m_highlightedAttributedText;
};
