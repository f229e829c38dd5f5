#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace platform::ui {

// Read-only text: one or more lines in a font and colour, or attributed text, laid out and
// drawn with TextLayout. Defaults: system font 17, black, left aligned, one line, tail
// truncation, no user interaction. The text is vertically centred in the bounds, as on the
// device. `debugText` and the default accessibility label are the text. A text colour set inside
// View::animate is animated on the label's layer under "textColor".
class Label : public View, public Highlightable {
public:
    static std::shared_ptr<Label> create(const Rect& frame = {});
    static std::shared_ptr<Label> create(std::string text, Font font = Font::systemFont(17));
    explicit Label(const Rect& frame = {});
    ~Label() override;

    // The plain text (the attributed text's text when attributed text is set). Setting it
    // drops any attributed text.
    const std::string& text() const;
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    // Null goes back to plain (empty) text.
    void setAttributedText(std::optional<AttributedString> text);

    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as needed.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // The smallest fraction of the font size a one-line label may shrink to (0: no limit).
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    bool adjustsLetterSpacingToFitWidth() const { return adjustsLetterSpacing_; }
    void setAdjustsLetterSpacingToFitWidth(bool adjusts) { adjustsLetterSpacing_ = adjusts; }
    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);
    // The width a multi-line label wraps at for its intrinsic size (0: none).
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width) { preferredMaxLayoutWidth_ = width; }

    bool isHighlighted() const override { return highlighted_; }
    void setHighlighted(bool highlighted) override;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The size of the text, wrapped at size.width when more than one line is allowed, limited to
    // numberOfLines lines, rounded up to whole device pixels; one-line labels are as wide as
    // their text. Empty text measures (0, 0).
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;

    // Where the text is drawn within `bounds` with at most `lines` lines (0: any): the text's
    // size, vertically centred, at the bounds' left. Subclasses may move it.
    virtual Rect textRect(const Rect& bounds, int lines) const;
    // Draws the text into `rect` (a subclass may inset the rect and call this).
    virtual void drawText(GraphicsContext& context, const Rect& rect);
    // A layout of the label's text with its settings, wrapped at `width` (0: unwrapped).
    TextLayout makeTextLayout(double width) const;
    // Where the glyphs of the text reach as the label draws them now, in its own coordinates
    // (the zero rectangle for empty text): beyond the bounds means the text is cut there.
    Rect textInkRect() const;
    // The font size drawing uses now (smaller than the font's when adjustsFontSizeToFitWidth
    // shrank it).
    double actualFontSize() const;

    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }

    std::string debugText() const override { return text(); }
    std::string accessibilityLabel() const override;
    AccessibilityTraits accessibilityTraits() const override;
    bool isAccessibilityElementByDefault() const override { return true; }

private:
    Color currentColor() const;
    // Shaping is the costly part of a label, and a label is measured and drawn again and again
    // with the same text (every layout pass, every redraw, every reload of its row): the last
    // layouts made for drawing, the last measured size and the last shrunk font size are kept
    // until the text or a setting that shapes it changes (colours do not: they are applied when
    // drawing).
    struct CachedLayout {
        std::uint64_t generation = 0;
        double width = 0;
        int lines = 0;
        double maxHeight = 0;
        double fontSize = 0;
        std::optional<TextLayout> layout;
    };
    TextLayout& cachedLayout(double width, int lines, double maxHeight, double fontSize) const;
    void shapeChanged();

    std::uint64_t shapeGeneration_ = 1;
    mutable std::array<CachedLayout, 2> layouts_;
    mutable std::size_t nextLayoutSlot_ = 0;
    mutable std::uint64_t measuredGeneration_ = 0;
    mutable double measuredWidth_ = 0;
    mutable Size measuredSize_;
    mutable std::uint64_t fontSizeGeneration_ = 0;
    mutable double fontSizeWidth_ = 0;
    mutable double fontSizeValue_ = 0;

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    bool adjustsLetterSpacing_ = false;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
    double preferredMaxLayoutWidth_ = 0;
    bool highlighted_ = false;
    bool enabled_ = true;
};

}  // namespace platform::ui
