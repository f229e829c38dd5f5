#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Label.h"

// A label with attributed text that changes with the highlight: the normal attributed text, and
// the highlighted one while highlighted (none held: no text while highlighted).
//
// The platform label's own text setters are not virtual, so text can reach the label around this
// class: its inherited `setText`, a caller holding it as a plain label, a layout file's "text".
// The kept texts then no longer belong to what the label shows, and they are dropped at the next
// use instead of bringing the old text back at the next highlight change.
class F2Label : public platform::ui::Label {
public:
    static std::shared_ptr<F2Label> create(const platform::ui::Rect& frame = {});
    using Label::Label;

    // The platform label always offers attributed text.
    bool supportsAttributes() const { return true; }

    // Keeps the text as the normal text, then applies the current highlight.
    void setAttributedText(std::optional<platform::ui::AttributedString> text);
    // Both none once the label's text was replaced around this class.
    const std::optional<platform::ui::AttributedString>& normalAttributedText() const;
    void setHighlightedAttributedText(std::optional<platform::ui::AttributedString> text);
    const std::optional<platform::ui::AttributedString>& highlightedAttributedText() const;
    void setHighlighted(bool highlighted) override;

    // The height the text needs at that width.
    static double attributedStringHeightThatFitsWidth(const platform::ui::AttributedString& text, double width);
    // With a normal attributed text, its height at the width; else the label's own measurement.
    double heightThatFitsWidth(double width) const;

private:
    bool keepsShownText() const;
    // Drops the kept texts when the label's text was replaced around this class.
    void forgetReplacedText();
    void applyHighlight(bool highlighted);

    std::optional<platform::ui::AttributedString> m_attributedText;
    std::optional<platform::ui::AttributedString> m_highlightedAttributedText;
};
