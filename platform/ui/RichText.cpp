/*
 * Holds styled text as paragraphs made of runs, and converts it from and to HTML and plain text.
 * Reading goes through libxml2's tree, which RichTextReader walks while it collapses blanks and
 * opens paragraphs. Editing works on positions made of a paragraph index and a byte offset:
 * clamp() makes them valid, split() cuts runs there, whole runs are then moved, dropped or
 * restyled, and normalise() joins what has become alike. There is at least one paragraph at all
 * times, and offsets are kept on UTF-8 character starts.
 */
#include "platform/ui/RichText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/text/Strings.h"

namespace platform::ui {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr int kRichTextMaxDepth = 200;

// UTF-8 bytes after the first of a character have the top bits 10: 0xA9 gives 0x80 here, while the
// lead byte 0xC3 gives 0xC0.
bool richTextContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Changes ASCII letters only, so the result does not depend on the locale. Null gives an empty
// string.
std::string richTextLower(const char* text) {
    std::string out(text ? text : "");
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string richTextEscape(std::string_view text) { return platform::text::escapeHtml(text); }

// Addresses a link of the text may keep: nothing that runs or reads local files.
bool richTextAllowedLink(const std::string& href) {
    // Only the comparison uses lower case, so an upper-case HTTPS scheme passes too. An address
    // without one of these schemes, such as a relative one, does not.
    const std::string lower = richTextLower(href.c_str());
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

// Elements that stand on paragraphs of their own: walk() puts a blockEdge() before and after their
// content.
bool richTextIsBlock(const std::string& tag) {
    static const char* const kBlocks[] = {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "ul", "ol", "li",
                                          "table", "tr", "td", "th", "blockquote", "section", "article", "header",
                                          "footer", "center", "dl", "dt", "dd", "hr", "form", "figure",
                                          "figcaption", "caption", "address", "main", "nav", "aside", "tbody",
                                          "thead", "tfoot"};
    return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](const char* block) { return tag == block; });
}

// Elements left out together with everything inside them; walk() then reports the reading as not
// lossless.
bool richTextIsUnread(const std::string& tag) {
    return tag == "head" || tag == "script" || tag == "style" || tag == "title" || tag == "meta" || tag == "link" ||
           tag == "template" || tag == "noscript" || tag == "iframe" || tag == "object" || tag == "embed";
}

// Walks parsed HTML into paragraphs: the open paragraph is the last one; `started` says whether it
// holds anything yet (text, or the line a `br` ended).
struct RichTextReader {
    std::vector<RichText::Paragraph>& paragraphs;
    // Cleared when walk() skips an element, cuts off nesting or meets a tag whose formatting it
    // does not keep.
    bool lossless = true;
    bool started = false;
    bool blank = true;  // the last thing read was a collapsible blank (or nothing)

    // Appends one text node as a run, with blanks collapsed as HTML shows them. The blank flag
    // lives across calls, so blanks also collapse over element borders: "a " followed by " b" in a
    // bold element gives "a " and "b".
    void text(std::string_view raw, const RichTextStyle& style) {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                if (!blank) out += ' ';
                // A no-break space is stored as an ordinary blank but does not count as
                // collapsible, so trimEnd() keeps it and a blank after it is kept too. It takes
                // two bytes, hence the extra step.
                blank = true;
            } else if (raw.substr(i, 2) == kNoBreakSpace) {
                out += ' ';
                blank = false;
                ++i;
            } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                continue;
            } else {
                out += c;
                blank = false;
            }
        }
        // White space at the start of a paragraph, such as the line ends between tags, yields
        // nothing and must not mark the paragraph as started.
        if (out.empty()) return;
        paragraphs.back().push_back({std::move(out), style});
        started = true;
    }
    // Ends the open paragraph and opens an empty one. The new one is not started, so a closing
    // block right after a br adds no further paragraph.
    void lineBreak() {
        trimEnd();
        paragraphs.emplace_back();
        started = false;
        blank = true;
    }
    // Does nothing on an unstarted paragraph, so nested or adjoining blocks that open and close
    // together make one break, not several.
    void blockEdge() {
        if (started) lineBreak();
    }
    void trimEnd() {
        // Collapsing leaves at most one collapsible blank at the end; a no-break space stays.
        auto& runs = paragraphs.back();
        if (!blank || runs.empty() || runs.back().text.empty() || runs.back().text.back() != ' ') return;
        runs.back().text.pop_back();
        if (runs.back().text.empty()) runs.pop_back();
    }
    // Siblings are taken by the loop and only children by recursion, so depth counts nesting and a
    // long flat document does not run into the limit.
    void walk(const xmlNode* n, const RichTextStyle& style, int depth = 0) {
        // Hostile nesting is cut off rather than followed down the stack.
        if (depth > kRichTextMaxDepth) {
            lossless = false;
            return;
        }
        for (; n; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                if (n->content) text(reinterpret_cast<const char*>(n->content), style);
                continue;
            }
            if (n->type != XML_ELEMENT_NODE) continue;
            const std::string tag = richTextLower(reinterpret_cast<const char*>(n->name));
            if (richTextIsUnread(tag)) {
                lossless = false;
                continue;
            }
            if (tag == "br") {
                lineBreak();
                continue;
            }
            // A copy, so what an element switches on ends with it and its later siblings keep the
            // outer style.
            RichTextStyle inner = style;
            if (tag == "b" || tag == "strong") {
                inner.bold = true;
            } else if (tag == "i" || tag == "em") {
                inner.italic = true;
            } else if (tag == "u") {
                inner.underline = true;
            } else if (tag == "a") {
                xmlChar* href = xmlGetProp(n, reinterpret_cast<const xmlChar*>("href"));
                // xmlGetProp() returns a string the caller must free, so the address is copied
                // before it is released.
                const std::string address = href ? reinterpret_cast<const char*>(href) : "";
                if (href) xmlFree(href);
                // Otherwise the text is still read, under the link of an enclosing element if
                // there is one.
                if (richTextAllowedLink(address)) inner.link = address;
            } else if (tag != "span" && tag != "div" && tag != "p" && tag != "body" && tag != "html") {
                // Only the element's own meaning is lost; its content is still walked below.
                lossless = false;
            }
            const bool block = richTextIsBlock(tag);
            if (block) blockEdge();
            walk(n->children, inner, depth + 1);
            if (block) blockEdge();
        }
    }
};

}  // namespace

// Starts with one empty paragraph. back(), front() and end() rely on there being one, so no edit
// may leave the list empty.
RichText::RichText() : paragraphs_(1) {}

RichText RichText::fromHtml(std::string_view html, bool* lossless) {
    RichText out;
    // The wrapping gives a bare fragment a body element, which is where the loop below looks for
    // content.
    const std::string wrapped = "<html><body>" + std::string(html) + "</body></html>";
    // The options let the parser build a tree from broken markup without printing complaints, and
    // keep it from using the network.
    htmlDocPtr doc = htmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    RichTextReader reader{out.paragraphs_};
    if (doc) {
        const xmlNode* root = xmlDocGetRootElement(doc);
        for (const xmlNode* n = root ? root->children : nullptr; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE && richTextLower(reinterpret_cast<const char*>(n->name)) == "body") reader.walk(n->children, {});
        }
        xmlFreeDoc(doc);
    }
    reader.trimEnd();
    // The last closing block has opened a paragraph that nothing filled: one div holding "a"
    // leaves two paragraphs here, and the second is dropped. A sole empty paragraph stays.
    if (!reader.started && out.paragraphs_.size() > 1) out.paragraphs_.pop_back();
    for (auto& p : out.paragraphs_) normalise(p);
    if (lossless) *lossless = reader.lossless;
    return out;
}

// Inserts into a fresh text, so newlines and control characters follow the rules of insertText().
RichText RichText::fromPlainText(std::string_view text, const RichTextStyle& style) {
    RichText out;
    out.insertText({0, 0}, text, style);
    return out;
}

// The index must be that of an existing paragraph; it is not checked.
std::string RichText::paragraphHtml(std::size_t index) const {
    const auto& runs = paragraphs_[index];
    std::string out;
    bool blankBefore = true;  // a blank at the start shows only as a no-break space
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const auto& run = runs[r];
        std::string inner;
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            const char c = run.text[i];
            if (c == ' ') {
                const bool last = r + 1 == runs.size() && i + 1 == run.text.size();
                // A reader collapses plain blanks and trims them at the ends, so a blank that
                // follows another, or stands first or last, is written as a no-break space. "a",
                // two blanks and "b" become a plain blank and then a no-break one. The flag
                // carries over from run to run.
                inner += blankBefore || last ? "&nbsp;" : " ";
                blankBefore = true;
                continue;
            }
            blankBefore = false;
            inner += richTextEscape(std::string_view(&run.text[i], 1));
        }
        // Wraps from the inside out: underline, italic, bold, then the link outermost.
        if (run.style.underline) inner = "<u>" + inner + "</u>";
        if (run.style.italic) inner = "<i>" + inner + "</i>";
        if (run.style.bold) inner = "<b>" + inner + "</b>";
        if (!run.style.link.empty()) inner = "<a href=\"" + richTextEscape(run.style.link) + "\">" + inner + "</a>";
        out += inner;
    }
    return out;
}

std::string RichText::html() const {
    std::string out;
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        const std::string inner = paragraphHtml(p);
        // An empty paragraph needs the br: read back, an empty div alone would make no paragraph,
        // while one with a br makes exactly one.
        out += "<div>" + (inner.empty() ? std::string("<br>") : inner) + "</div>";
    }
    return out;
}

std::string RichText::plainText() const {
    std::string out;
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        // Newlines go between paragraphs, not after the last, so two empty paragraphs give one
        // newline.
        if (p > 0) out += '\n';
        out += paragraphText(p);
    }
    return out;
}

std::string RichText::paragraphText(std::size_t index) const {
    std::string out;
    for (const auto& run : paragraphs_[index]) out += run.text;
    return out;
}

// Counts bytes, not characters, to match the offsets of positions.
std::size_t RichText::paragraphLength(std::size_t index) const {
    std::size_t length = 0;
    for (const auto& run : paragraphs_[index]) length += run.text.size();
    return length;
}

// Relies on empty runs having been removed by normalise(). Two empty paragraphs do not count as
// empty, since there is a break between them.
bool RichText::empty() const { return paragraphs_.size() == 1 && paragraphs_[0].empty(); }

RichTextPosition RichText::end() const { return {paragraphs_.size() - 1, paragraphLength(paragraphs_.size() - 1)}; }

// A paragraph index past the last gives the end of the text, and an offset past the paragraph's
// end gives that end. An offset inside a character moves back to its start: in a two-byte
// character at the start, 1 becomes 0.
RichTextPosition RichText::clamp(RichTextPosition at) const {
    if (at.paragraph >= paragraphs_.size()) return end();
    const std::string text = paragraphText(at.paragraph);
    at.offset = std::min(at.offset, text.size());
    while (at.offset > 0 && at.offset < text.size() && richTextContinuation(static_cast<unsigned char>(text[at.offset]))) --at.offset;
    return at;
}

// Drops empty runs and joins neighbours of equal style. Editing leaves both behind, and empty()
// and split() count on their being gone.
void RichText::normalise(Paragraph& paragraph) {
    Paragraph out;
    for (auto& run : paragraph) {
        if (run.text.empty()) continue;
        if (!out.empty() && out.back().style == run.style) {
            out.back().text += run.text;
        } else {
            out.push_back(std::move(run));
        }
    }
    paragraph = std::move(out);
}

// Makes a run begin at the offset and returns its index, or the number of runs when the offset is
// at the end. With runs "abc" and "de", offset 4 cuts the second into "d" and "e" and returns 2;
// offset 3 cuts nothing and returns 1. Indices of later runs move up by one after a cut.
std::size_t RichText::split(Paragraph& paragraph, std::size_t offset) {
    std::size_t start = 0;
    for (std::size_t r = 0; r < paragraph.size(); ++r) {
        const std::size_t length = paragraph[r].text.size();
        if (offset == start) return r;
        if (offset < start + length) {
            // The tail is taken out before the run is shortened, and keeps the same style.
            Run tail{paragraph[r].text.substr(offset - start), paragraph[r].style};
            paragraph[r].text.erase(offset - start);
            paragraph.insert(paragraph.begin() + static_cast<long>(r) + 1, std::move(tail));
            return r + 1;
        }
        start += length;
    }
    return paragraph.size();
}

// Copies the range as a text of its own, accepting its ends in either order. Equal ends give one
// paragraph without runs.
RichText RichText::slice(RichTextPosition from, RichTextPosition to) const {
    from = clamp(from);
    to = clamp(to);
    if (to < from) std::swap(from, to);
    RichText out;
    out.paragraphs_.clear();
    for (std::size_t p = from.paragraph; p <= to.paragraph; ++p) {
        Paragraph copy = paragraphs_[p];
        const std::size_t b = p == from.paragraph ? from.offset : 0;
        const std::size_t e = p == to.paragraph ? to.offset : paragraphLength(p);
        // The end is cut first: dropping what follows leaves the offsets before it valid, whereas
        // dropping the front first would shift the end.
        const std::size_t last = split(copy, e);
        copy.erase(copy.begin() + static_cast<long>(last), copy.end());
        const std::size_t first = split(copy, b);
        copy.erase(copy.begin(), copy.begin() + static_cast<long>(first));
        out.paragraphs_.push_back(std::move(copy));
    }
    return out;
}

// Joins what precedes the range in its first paragraph to what follows it in its last. With "ab",
// "cd" and "ef", erasing from offset 1 of the first to offset 1 of the third leaves the single
// paragraph "af".
void RichText::erase(RichTextPosition from, RichTextPosition to) {
    from = clamp(from);
    to = clamp(to);
    if (to < from) std::swap(from, to);
    if (from == to) return;
    Paragraph& first = paragraphs_[from.paragraph];
    // A copy, because both ends may lie in the same paragraph, and cutting that one below would
    // take the tail with it.
    Paragraph tail = paragraphs_[to.paragraph];
    const std::size_t kept = split(tail, to.offset);
    tail.erase(tail.begin(), tail.begin() + static_cast<long>(kept));
    const std::size_t cut = split(first, from.offset);
    first.erase(first.begin() + static_cast<long>(cut), first.end());
    first.insert(first.end(), tail.begin(), tail.end());
    normalise(first);
    // Removes the paragraphs after the first up to and including the last; within a single
    // paragraph the range is empty. It comes last because it can make the reference first invalid.
    paragraphs_.erase(paragraphs_.begin() + static_cast<long>(from.paragraph) + 1,
                      paragraphs_.begin() + static_cast<long>(to.paragraph) + 1);
}

// Returns the position just after the inserted text. Putting "x", a newline and "y" at offset 1 of
// "ab" gives the paragraphs "ax" and "yb" and returns offset 1 of the second.
RichTextPosition RichText::insert(RichTextPosition at, const RichText& text) {
    at = clamp(at);
    Paragraph& here = paragraphs_[at.paragraph];
    const std::size_t cut = split(here, at.offset);
    // What follows the insertion point is set aside, to be put back after the last inserted
    // paragraph.
    Paragraph tail(here.begin() + static_cast<long>(cut), here.end());
    here.erase(here.end() - static_cast<long>(tail.size()), here.end());
    here.insert(here.end(), text.paragraphs_.front().begin(), text.paragraphs_.front().end());
    normalise(here);
    std::size_t p = at.paragraph;
    for (std::size_t i = 1; i < text.paragraphs_.size(); ++i) {
        paragraphs_.insert(paragraphs_.begin() + static_cast<long>(++p), text.paragraphs_[i]);
    }
    // Measured before the tail is put back, or it would give the end of the whole paragraph. The
    // paragraph is also looked up anew below, as the insertions may have moved it in memory.
    const RichTextPosition after{p, paragraphLength(p)};
    Paragraph& last = paragraphs_[p];
    last.insert(last.end(), tail.begin(), tail.end());
    normalise(last);
    return after;
}

// Builds a separate text first and inserts it in one go. A newline starts a paragraph, a tab
// becomes a blank and other control characters are dropped, so a carriage return and newline pair
// makes a single break.
RichTextPosition RichText::insertText(RichTextPosition at, std::string_view text, const RichTextStyle& style) {
    RichText piece;
    for (const char c : text) {
        if (c == '\n') {
            piece.paragraphs_.emplace_back();
        } else if (c == '\t') {
            piece.paragraphs_.back().push_back({" ", style});
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            auto& runs = piece.paragraphs_.back();
            if (runs.empty()) runs.push_back({"", style});
            runs.back().text += c;
        }
    }
    // Joins the separate runs that tabs have made with their neighbours.
    for (auto& p : piece.paragraphs_) normalise(p);
    return insert(at, piece);
}

// On the border of two runs the earlier one wins, so the style before the position is the one
// given. With bold "ab" and plain "cd", offset 2 is bold and 3 is plain. Offset 0 takes the first
// run, and an empty paragraph gives the default style.
RichTextStyle RichText::styleAt(RichTextPosition at) const {
    at = clamp(at);
    const auto& runs = paragraphs_[at.paragraph];
    std::size_t start = 0;
    for (const auto& run : runs) {
        if (at.offset <= start + run.text.size() && (at.offset > start || start == 0)) return run.style;
        start += run.text.size();
    }
    return {};
}

namespace {

// Returns a reference, so one switch serves both reading and setting an attribute.
bool& richTextField(RichTextStyle& style, RichText::Attribute attribute) {
    switch (attribute) {
        case RichText::Attribute::Bold: return style.bold;
        case RichText::Attribute::Italic: return style.italic;
        case RichText::Attribute::Underline: break;
    }
    return style.underline;
}

}  // namespace

// True only if every run in the range has the attribute and there is at least one run, so an empty
// range gives false.
bool RichText::hasAttribute(RichTextPosition from, RichTextPosition to, Attribute attribute) const {
    const RichText part = slice(from, to);
    bool any = false;
    for (const auto& p : part.paragraphs_) {
        // Each run is copied because richTextField() takes a style it could change.
        for (auto run : p) {
            if (!richTextField(run.style, attribute)) return false;
            any = true;
        }
    }
    return any;
}

void RichText::setAttribute(RichTextPosition from, RichTextPosition to, Attribute attribute, bool on) {
    from = clamp(from);
    to = clamp(to);
    if (to < from) std::swap(from, to);
    for (std::size_t p = from.paragraph; p <= to.paragraph; ++p) {
        Paragraph& runs = paragraphs_[p];
        const std::size_t e = p == to.paragraph ? to.offset : paragraphLength(p);
        // The start is split before the end: the second cut lies at or after the first, so the
        // first index stays right. The other way round, cutting the start could shift the index of
        // the end.
        const std::size_t first = split(runs, p == from.paragraph ? from.offset : 0);
        const std::size_t last = split(runs, e);
        for (std::size_t r = first; r < last; ++r) richTextField(runs[r].style, attribute) = on;
        // Joins the pieces again where they now have the same style; otherwise repeated changes
        // would leave more and more runs.
        normalise(runs);
    }
}

RichTextPosition RichText::next(RichTextPosition at) const {
    at = clamp(at);
    const std::string text = paragraphText(at.paragraph);
    // At a paragraph's end the step goes to the start of the following one; at the end of the text
    // the position stays.
    if (at.offset >= text.size()) return at.paragraph + 1 < paragraphs_.size() ? RichTextPosition{at.paragraph + 1, 0} : at;
    ++at.offset;
    while (at.offset < text.size() && richTextContinuation(static_cast<unsigned char>(text[at.offset]))) ++at.offset;
    // The whole character has been passed: a two-byte one moves the offset from 0 to 2.
    return at;
}

// The reverse of next(): from a paragraph's start it goes to the end of the one before, and at the
// start of the text it stays.
RichTextPosition RichText::previous(RichTextPosition at) const {
    at = clamp(at);
    if (at.offset == 0) return at.paragraph > 0 ? RichTextPosition{at.paragraph - 1, paragraphLength(at.paragraph - 1)} : at;
    const std::string text = paragraphText(at.paragraph);
    --at.offset;
    while (at.offset > 0 && richTextContinuation(static_cast<unsigned char>(text[at.offset]))) --at.offset;
    return at;
}

// Finds the stretch of like characters at a position: a word, a row of blanks or a row of other
// signs.
std::pair<RichTextPosition, RichTextPosition> RichText::wordAt(RichTextPosition at) const {
    at = clamp(at);
    const std::string text = paragraphText(at.paragraph);
    // Bytes of multi-byte characters count as letters (accented and other scripts).
    const auto wordByte = [](unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_' || c == '\''; };
    // Kinds: 1 for word bytes, 0 for blanks, 2 for the rest.
    const auto kind = [&](std::size_t i) { return wordByte(static_cast<unsigned char>(text[i])) ? 1 : text[i] == ' ' ? 0 : 2; };
    // Must come before the probe is set: with no text, the offset is 0 and taking 1 from it would
    // wrap round.
    if (text.empty()) return {at, at};
    // The character after the position, or before it at the paragraph's end or before a blank
    // that follows a word.
    std::size_t probe = at.offset < text.size() ? at.offset : at.offset - 1;
    // Right after a word, the word is preferred to the blank or sign that follows: in "ab cd",
    // offset 2 probes the "b" and gives 0 to 2.
    if (probe > 0 && kind(probe) != 1 && kind(probe - 1) == 1) --probe;
    while (probe > 0 && richTextContinuation(static_cast<unsigned char>(text[probe]))) --probe;
    const int k = kind(probe);
    std::size_t b = probe, e = probe;
    while (b > 0 && kind(b - 1) == k) --b;
    while (e < text.size() && kind(e) == k) ++e;
    // The end is one past the last byte. All bytes of a multi-byte character are of kind 1, so
    // neither end falls inside one.
    return {{at.paragraph, b}, {at.paragraph, e}};
}

}  // namespace platform::ui
