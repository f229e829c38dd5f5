#pragma once

#include <memory>
#include <optional>

#include "src/theme/GlobalUI/F2Label.h"

// A label with line spacing and letter spacing (kern), kept as attributed text rebuilt whenever
// the text or its look changes. On major system version 6 the label keeps its own line count
// (`requiredNumberOfLines`), lays out with unlimited lines and word wrapping, and limits its
// measured height to that many lines. Setters are called on this class (they hide the label's);
// text set through the plain label's setter is styled at the next rebuild (see F2Label).
class F2StyledLabel : public F2Label {
public:
    static std::shared_ptr<F2StyledLabel> create(const platform::ui::Rect& frame = {});
    explicit F2StyledLabel(const platform::ui::Rect& frame = {});

    void setText(std::string text);
    void setTextColor(platform::ui::Color color);
    void setHighlightedTextColor(std::optional<platform::ui::Color> color);
    void setTextAlignment(platform::ui::TextAlignment alignment);
    void setFont(platform::ui::Font font);
    void setLineBreakMode(platform::ui::LineBreakMode mode);
    void setNumberOfLines(int lines);
    int numberOfLines() const;

    // A new value rebuilds the text; the same value changes nothing.
    void setTextLineSpacing(std::optional<double> spacing);
    std::optional<double> textLineSpacing() const { return m_textLineSpacing; }
    void setTextKerning(std::optional<double> kerning);
    std::optional<double> textKerning() const { return m_textKerning; }
    int requiredNumberOfLines() const { return m_requiredNumberOfLines; }
    void setRequiredNumberOfLines(int lines) { m_requiredNumberOfLines = lines; }

    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    // Keeps the width; the height is what fits that width.
    void sizeToFit();

    // How often the attributed text was rebuilt (tests check that a same value changes nothing).
    int rebuildCount() const { return m_rebuilds; }

private:
    void updateAttributedStrings();
    platform::ui::AttributedString attributedString(bool highlighted) const;

    std::optional<double> m_textLineSpacing;
    std::optional<double> m_textKerning;
    int m_requiredNumberOfLines = 1;
    int m_rebuilds = 0;
};
