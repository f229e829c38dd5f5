#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ui {

// How a character of rich text looks: bold, italic, underlined, and the address of the link it
// belongs to (empty: none).
struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string link;

    bool operator==(const RichTextStyle&) const = default;
};

// A place between two characters: the paragraph and the byte offset in its UTF-8 text (always on
// a character boundary).
struct RichTextPosition {
    std::size_t paragraph = 0;
    std::size_t offset = 0;

    auto operator<=>(const RichTextPosition&) const = default;
};

// The text of editable page content: paragraphs of styled characters, each paragraph a list of
// runs of one style (neighbouring runs of the same style are joined, no run is empty). There is
// always at least one paragraph. Positions handed in are clamped to the text.
//
// HTML in (`fromHtml`): `div`, `p` and the other blocks start and end paragraphs and `br` ends
// one (a `br` that ends a block adds no empty line); `b`/`strong`, `i`/`em`, `u` set the style;
// `a` keeps its address when it is an http, https or mailto one; blanks collapse as a page shows
// them and a no-break space is a blank. Text of `script`, `style`, `head` and the like is never
// read. Anything else (pictures, tables, lists, quotes, headings ...) keeps its text but is not
// kept itself: such HTML is not `lossless`.
// HTML out (`html`): one `div` per paragraph, an empty one `<div><br></div>`, runs as `a`, `b`,
// `i`, `u` around the escaped text, blanks that a page would collapse written as `&nbsp;`, so
// that the text reads back the same.
class RichText {
public:
    struct Run {
        std::string text;
        RichTextStyle style;

        bool operator==(const Run&) const = default;
    };
    using Paragraph = std::vector<Run>;
    enum class Attribute { Bold, Italic, Underline };

    RichText();
    static RichText fromHtml(std::string_view html, bool* lossless = nullptr);
    // Line feeds start paragraphs; other control characters are dropped, tabs become blanks.
    static RichText fromPlainText(std::string_view text, const RichTextStyle& style = {});

    std::string html() const;
    // One paragraph's runs as inline HTML (an empty paragraph gives "").
    std::string paragraphHtml(std::size_t paragraph) const;
    // The paragraphs' text joined by line feeds.
    std::string plainText() const;

    std::size_t paragraphCount() const { return paragraphs_.size(); }
    const Paragraph& paragraph(std::size_t index) const { return paragraphs_[index]; }
    std::string paragraphText(std::size_t index) const;
    std::size_t paragraphLength(std::size_t index) const;
    // One empty paragraph.
    bool empty() const;
    RichTextPosition end() const;
    RichTextPosition clamp(RichTextPosition at) const;

    RichText slice(RichTextPosition from, RichTextPosition to) const;
    void erase(RichTextPosition from, RichTextPosition to);
    // Each answers the position just after what was put in.
    RichTextPosition insert(RichTextPosition at, const RichText& text);
    RichTextPosition insertText(RichTextPosition at, std::string_view text, const RichTextStyle& style);

    // The style of the character before `at` (at a paragraph's start, the one after it).
    RichTextStyle styleAt(RichTextPosition at) const;
    // Whether every character between the two has the attribute (false for an empty range).
    bool hasAttribute(RichTextPosition from, RichTextPosition to, Attribute attribute) const;
    void setAttribute(RichTextPosition from, RichTextPosition to, Attribute attribute, bool on);

    // One character on (the next paragraph's start after a paragraph's end) or back.
    RichTextPosition next(RichTextPosition at) const;
    RichTextPosition previous(RichTextPosition at) const;
    // The word around a position (letters, digits and joiners such as "'" and "_"); the blanks
    // or punctuation there when it touches no word.
    std::pair<RichTextPosition, RichTextPosition> wordAt(RichTextPosition at) const;

    bool operator==(const RichText&) const = default;

private:
    static void normalise(Paragraph& paragraph);
    // Splits the run holding `offset` so that a run starts there; answers that run's index.
    static std::size_t split(Paragraph& paragraph, std::size_t offset);

    std::vector<Paragraph> paragraphs_;
};

}  // namespace platform::ui
