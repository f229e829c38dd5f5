#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Range.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class GraphicsContext;

enum class TextAlignment { Left, Center, Right, Justified };

// How lines are broken and what happens to text that does not fit.
//  WordWrap, CharWrap: wrap at word (falling back to characters inside a word longer than the
//      width) or at character boundaries; lines past `maxLines` are not shown.
//  Clip: no wrapping; each paragraph is one line, cut at the box's right edge when drawn.
//  TruncateHead/Middle/Tail: wrap by words, and end the last line that is shown (the only one
//      when `maxLines` is 1) with "…" at its start, middle or end so that it fits the width.
//      With neither `maxLines` nor `maxHeight` set, nothing limits the text and it only wraps.
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateMiddle, TruncateTail };

// A shadow under text: its offset and blur radius in points, and its colour.
struct TextShadow {
    Size offset;
    double blur = 0;
    Color color = Color::black().withAlpha(1.0 / 3.0);

    bool operator==(const TextShadow&) const = default;
};

// What a run of text overrides of the layout's defaults. Unset fields keep the default.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<Color> backgroundColor;
    bool underline = false;
    bool strikethrough = false;
    // A link target (a URL or any text the owner understands). Draws as nothing special:
    // give the run a colour or an underline to show it. Found again with `linkAt`.
    std::string link;
    // Extra space after each character, in points.
    std::optional<double> kern;
    // A layout draws the whole text with the shadow of the first run that has one.
    std::optional<TextShadow> shadow;
};

// What a truncated line ends with in place of the characters cut away, and how it looks
// (attributes it leaves unset come from the layout's defaults).
struct TruncationToken {
    std::string text = "\xE2\x80\xA6";  // U+2026
    TextAttributes attributes;
};

// A range of the text, in UTF-16 code units as the system counts them, and its attributes.
// Later runs win where runs overlap. Ranges reaching past the end are cut to the text.
struct TextRun {
    text::Range range;
    TextAttributes attributes;
};

// One laid-out line, in the layout's coordinates (origin at the top left of the layout box).
struct TextLine {
    text::Range range;   // its characters, UTF-16 units (a trailing line break included)
    Rect rect;           // its logical box: x from the alignment, height the line height
    double baseline = 0; // y of the baseline
    // The text as shown: without its line break, with "…" where truncation cut text out.
    std::string displayText;
};

// Lays out UTF-8 text (pango) with a default font and colour, runs of attributes, an alignment,
// a line break mode and limits, and answers the geometry of the result: its size, its lines,
// the box of a character, the character under a point; and draws it.
//
// The layout box: its left edge is x = 0 and its width `maxWidth` when one is set, else the
// width of the widest line; alignment places each line inside it. `size()` is the extent of the
// lines shown (width of the widest, height down to the last shown line's bottom).
//
// The layout is computed on first use after a change. Threads: every layout shares one font
// map, and all text work of the process runs under one lock, so different layouts may be used
// on different threads at once; one layout must not be used from two threads at once.
class TextLayout {
public:
    TextLayout();
    explicit TextLayout(std::string text, Font font = Font::systemFont(17), Color color = Color::black());
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void setText(std::string text);
    const std::string& text() const;
    void setFont(Font font);
    const Font& font() const;
    void setColor(Color color);
    Color color() const;
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const;
    void setLineBreakMode(LineBreakMode mode);
    LineBreakMode lineBreakMode() const;
    // 0: no limit (one line per paragraph, as wide as it needs).
    void setMaxWidth(double width);
    double maxWidth() const;
    // 0: unlimited.
    void setMaxLines(int lines);
    int maxLines() const;
    // 0: unlimited. With a truncating mode the last line that fits gets the ellipsis; otherwise
    // lines that would reach below it are not shown.
    void setMaxHeight(double height);
    double maxHeight() const;
    // Extra space between lines, in points.
    void setLineSpacing(double spacing);
    double lineSpacing() const;
    void setRuns(std::vector<TextRun> runs);
    void addRun(TextRun run);
    const std::vector<TextRun>& runs() const;

    Size size() const;
    std::vector<TextLine> lines() const;
    // Whether text was cut: an ellipsis was inserted, or lines or characters are not shown.
    bool isTruncated() const;
    // The box of the character at a UTF-16 index (either half of a surrogate pair gives the
    // whole character); at the text's length, the zero-width caret box after the last character;
    // beyond it, the zero rectangle.
    Rect characterRect(std::size_t utf16Index) const;
    // The character under a point, or nearest to it on the nearest shown line (a point right of
    // a line's end gives its last character, below the last line gives a character of the last
    // line); text::Range::notFound for empty text.
    std::size_t characterIndexAt(Point point) const;
    // The caret position (0...length, UTF-16) closest to a point: before or after the character
    // under it, whichever edge is nearer.
    std::size_t caretIndexAt(Point point) const;
    // The link of the run under a point; empty when there is none.
    std::string linkAt(Point point) const;

    // Whether the layout is measured and drawn from the glyphs its font gives each character
    // alone, without a pango layout: a one-line text of figures in a font that shapes them one
    // by one. The size and the pixels are the same either way.
    bool usesFigureGlyphs() const;

    // Draws the text with the top left of the layout box at `origin`, in the context's
    // current transform, clip and alpha.
    void draw(GraphicsContext& context, Point origin) const;

    // Lines one at a time (indices of `lines()`). A line's origin is the left end of its logical
    // box on its baseline: (rect.x, baseline) in the layout's coordinates.
    // The extent of the line's glyphs as drawn (its ink), in the layout's coordinates; the zero
    // rectangle for an index out of range.
    Rect lineInkBounds(std::size_t lineIndex) const;
    // Draws one line with its origin at `origin`.
    void drawLine(GraphicsContext& context, std::size_t lineIndex, Point origin) const;
    // The line cut at its end to `width` points: a one-line layout of the characters that fit
    // before the token, then the token (trailing spaces before it dropped). A line no wider than
    // `width` comes back whole, without the token. None for an index out of range or a token
    // wider than `width`.
    std::optional<TextLayout> truncatedLine(std::size_t lineIndex, double width, const TruncationToken& token) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The size of `text` in `font`, wrapped by words at `maxWidth` (0: no wrapping).
Size measureText(std::string_view text, const Font& font, double maxWidth = 0);

}  // namespace platform::ui
