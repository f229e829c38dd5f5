/*
 * Turns a parsed HTML tree into a vertical stack of paragraphs, pictures and gaps, and answers
 * drawing, link, line and caret queries on it. Style sheets are read first. A resumable walk then
 * adds blocks to a shared list as deep as a query needs, and each new block gets a position at
 * once, with an estimated height if it is text. Queries call layOut before they read text
 * geometry; it replaces estimates by measured heights and shifts the blocks below. Positions and
 * the page height can therefore change from one query to the next. A page that changes can be
 * continued at its end through grow, or rebuilt with the measured paragraphs of its predecessor.
 */
#include "platform/ui/WebPageLayout.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WebPageDocument.h"

namespace platform::ui {

namespace {

// The size of text before zoom when no style rule sets one for "body"; headings multiply it.
constexpr double kWebPageDefaultFontSize = 16;
// The natural size of a picture that has no image. The width and height attributes scale it as
// they would a real picture, and draw fills it with grey.
constexpr double kWebPageGreyBoxWidth = 100;
constexpr double kWebPageGreyBoxHeight = 75;

// Text ranges, link spans and caret offsets here count UTF-16 units, while the strings hold UTF-8.
// Continuation bytes (10xxxxxx) count nothing, and a lead byte from 0xF0 up starts a four-byte
// character that takes a surrogate pair. So "é" (two bytes) gives 1 and an emoji of four bytes
// gives 2.
std::size_t webPageUtf16Length(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Changes ASCII letters alone, so the result does not depend on the locale and the bytes of UTF-8
// characters pass through untouched.
std::string webPageLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string webPageTrim(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && std::strchr(" \t\r\n\f", text[b])) ++b;
    while (e > b && std::strchr(" \t\r\n\f", text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

// A missing attribute and an empty one both give "". Where the difference matters, callers ask
// xmlHasProp instead.
std::string webPageProperty(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string out(reinterpret_cast<const char*>(value));
    // xmlGetProp hands over a copy that the caller must release, so the value is copied into a
    // string first.
    xmlFree(value);
    return out;
}

std::string webPageTag(const xmlNode* node) { return webPageLower(reinterpret_cast<const char*>(node->name)); }

// Splits the class attribute at blanks and keeps the spelling of the names; classRule lowers them
// for its lookup, and classStyleOf compares two of them with case.
std::vector<std::string> webPageClasses(const xmlNode* node) {
    std::vector<std::string> classes;
    std::string all = webPageProperty(node, "class");
    std::size_t pos = 0;
    while (pos < all.size()) {
        while (pos < all.size() && std::strchr(" \t\r\n\f", all[pos])) ++pos;
        std::size_t end = pos;
        while (end < all.size() && !std::strchr(" \t\r\n\f", all[end])) ++end;
        if (end > pos) classes.push_back(all.substr(pos, end - pos));
        pos = end;
    }
    return classes;
}

// The `font-size` rules of a page's style elements: selector → (size, order of the rule).
struct WebPageFontRules {
    // Keys are whole selectors in lower case, matched as text: "h1" or ".big" can be looked up,
    // while a compound such as "div p" is stored but matches no tag or class name.
    std::map<std::string, std::pair<double, int>> sizes;

    // Adds one sheet's rules to those already read. For "h1, .big { font-size: 12pt }" it stores
    // 16 under both "h1" and ".big", with successive order numbers. A later sheet overwrites an
    // earlier one's entry for the same selector, so sheets must be read in the order in which they
    // apply.
    void read(std::string_view css) {
        std::string text(css);
        for (std::size_t c = text.find("/*"); c != std::string::npos; c = text.find("/*", c)) {
            std::size_t end = text.find("*/", c + 2);
            // After the erase, the text that followed the comment starts at c, so the search goes
            // on from the same place. A comment that is never closed drops the rest of the sheet.
            text.erase(c, end == std::string::npos ? std::string::npos : end + 2 - c);
        }
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t open = text.find('{', pos);
            if (open == std::string::npos) break;
            std::size_t close = text.find('}', open);
            // A rule without its closing brace runs to the end of the sheet; pos then lies past
            // the end and the loop stops.
            if (close == std::string::npos) close = text.size();
            std::string selectors = text.substr(pos, open - pos);
            // A statement before the rule (`@import …;`) is not part of its selectors.
            if (const std::size_t semi = selectors.rfind(';'); semi != std::string::npos) selectors.erase(0, semi + 1);
            std::string declarations = text.substr(open + 1, close - open - 1);
            pos = close + 1;
            std::vector<std::string> names;  // the rule's selectors, trimmed and in lower case
            // The bound is <= so that a last, possibly empty, selector is still taken; s then
            // becomes size + 1 and the loop ends. Empty names are left out when sizes are stored.
            for (std::size_t s = 0; s <= selectors.size();) {
                std::size_t comma = selectors.find(',', s);
                if (comma == std::string::npos) comma = selectors.size();
                names.push_back(webPageLower(webPageTrim(std::string_view(selectors).substr(s, comma - s))));
                s = comma + 1;
            }
            if (const auto colour = colourOf(declarations, "background-color", "background")) {
                for (const auto& selector : names)
                    if (selector == "body" || selector == "html") bodyBackground = colour;
            }
            if (const auto colour = colourOf(declarations, "color", "color")) {
                for (const auto& selector : names) {
                    if (selector == "body") bodyColour = colour;
                    if (selector == "a" || selector == "a:link") linkColour = colour;
                }
            }
            if (const std::optional<double> size = fontSize(declarations)) {
                for (const auto& selector : names)
                    if (!selector.empty()) sizes[selector] = {*size, order_++};
            }
        }
    }

    std::optional<double> rule(const std::string& selector) const {
        auto it = sizes.find(selector);
        if (it == sizes.end()) return std::nullopt;
        return it->second.first;
    }

    // The size a class selector gives, the latest rule among the element's classes.
    std::optional<double> classRule(const std::vector<std::string>& classes) const {
        // The order in the style sheet decides, not the order of names in the attribute. With
        // class="a b", .a at 14 in rule 3 and .b at 12 in rule 1, the answer is 14.
        std::optional<std::pair<double, int>> best;
        for (const auto& c : classes) {
            // Selectors were stored in lower case, so the class name has to be lowered to meet
            // them.
            auto it = sizes.find("." + webPageLower(c));
            if (it == sizes.end()) continue;
            if (!best || it->second.second > best->second) best = it->second;
        }
        if (!best) return std::nullopt;
        return best->first;
    }

    // The text colour of "body" ("color: #RRGGBB"), when a style gives one.
    std::optional<Color> bodyColour;
    // The colour of links ("a" or "a:link"), when a style gives one; else the usual blue.
    std::optional<Color> linkColour;
    // What "body" (or "html") is painted with ("background-color" or "background" as #RRGGBB);
    // without one the page is see-through and its view's own colour shows.
    std::optional<Color> bodyBackground;

private:
    // The last #RRGGBB value given to `property` or `alias` in the declarations.
    static std::optional<Color> colourOf(const std::string& declarations, const char* property, const char* alias) {
        // Walks the declarations one by one. A value that can't be read is skipped, so it does not
        // undo a good one before it.
        std::size_t pos = 0;
        std::optional<Color> colour;
        while (pos < declarations.size()) {
            std::size_t end = declarations.find(';', pos);
            if (end == std::string::npos) end = declarations.size();
            const std::string declaration = declarations.substr(pos, end - pos);
            pos = end + 1;
            const std::size_t colon = declaration.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = webPageLower(webPageTrim(declaration.substr(0, colon)));
            if (name != property && name != alias) continue;
            const std::string value = webPageLower(webPageTrim(declaration.substr(colon + 1)));
            // Seven characters starting with "#" are the one form taken: "#ff0000" passes, while
            // "#f00", "red" and "#ff0000 !important" are ignored.
            if (value.size() != 7 || value[0] != '#') continue;
            char* stop = nullptr;
            const unsigned long rgb = std::strtoul(value.c_str() + 1, &stop, 16);
            // strtoul stops at the first character it can't read, so "#12345g" stops one short and
            // is refused.
            if (stop != value.c_str() + 7) continue;
            colour = Color::hex(static_cast<std::uint32_t>(rgb));
        }
        return colour;
    }

    // Gives the last usable font-size in pixels, or nothing. "12pt" becomes 12 * 4 / 3 = 16 and
    // "14 px" is 14; "1.5em" and "80%" have units that are not handled and leave an earlier value
    // standing.
    static std::optional<double> fontSize(const std::string& declarations) {
        std::optional<double> size;
        std::size_t pos = 0;
        while (pos < declarations.size()) {
            std::size_t end = declarations.find(';', pos);
            if (end == std::string::npos) end = declarations.size();
            std::string declaration = declarations.substr(pos, end - pos);
            pos = end + 1;
            std::size_t colon = declaration.find(':');
            if (colon == std::string::npos) continue;
            if (webPageLower(webPageTrim(declaration.substr(0, colon))) != "font-size") continue;
            std::string value = webPageLower(webPageTrim(declaration.substr(colon + 1)));
            char* stop = nullptr;
            double number = std::strtod(value.c_str(), &stop);
            std::string unit = webPageTrim(stop ? std::string_view(stop) : std::string_view());
            // A word such as "larger" parses as 0 and is dropped here, together with negative,
            // infinite and absurdly large sizes.
            if (!std::isfinite(number) || number <= 0 || number > 1000) continue;
            if (unit.empty() || unit == "px") {
                size = number;
            } else if (unit == "pt") {
                size = number * 4.0 / 3.0;
            }
        }
        return size;
    }

    // Runs on across the sheets read into this object, which is what lets classRule compare rules
    // from different sheets.
    int order_ = 0;
};

// What an element passes down to its children. The walk copies it from parent to child and styleOf
// changes the copy, so leaving an element restores the outer style by itself. The size is before
// zoom; a non-empty href means the content lies inside a link.
struct WebPageStyle {
    double size = kWebPageDefaultFontSize;
    bool bold = false;
    bool italic = false;
    bool pre = false;
    bool underline = false;
    std::string href;
};

// Entering or leaving one of these ends the open paragraph. Table cells are missing on purpose of
// the walk: "tr" is a block but "td" and "th" are not, so the cells of a row flow into one
// paragraph with a blank after each cell.
bool webPageIsBlockTag(const std::string& tag) {
    static const char* const kBlocks[] = {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "ul", "ol", "li",
                                          "table", "tr", "blockquote", "section", "article", "header", "footer",
                                          "center", "dl", "dt", "dd", "hr", "form", "figure", "figcaption",
                                          "caption", "address", "main", "nav", "aside", "body", "html", "tbody",
                                          "thead", "tfoot"};
    for (const char* block : kBlocks) {
        if (tag == block) return true;
    }
    return false;
}

// Takes a name already in lower case. The list must stay the same as that of
// webPageIsHiddenElement: the walk skips by this one and the count of text bytes by the other, and
// height() subtracts one from the other.
bool webPageIsHidden(const std::string& tag) {
    return tag == "head" || tag == "script" || tag == "style" || tag == "title" || tag == "meta" || tag == "link" ||
           tag == "template";
}

// The attribute's presence is enough, even with an empty value. Elements that pass are the ones
// whose position the walk records, so topOf, caretAfter and textBlockOf can find no others.
bool webPageIsAnchor(const xmlNode* node) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>("id")) || xmlHasProp(node, reinterpret_cast<const xmlChar*>("name"));
}

// The same for an element, without making a string of its name (the walks of a whole page).
bool webPageIsHiddenElement(const xmlNode* node) {
    static const char* const kHidden[] = {"head", "script", "style", "title", "meta", "link", "template"};
    for (const char* tag : kHidden) {
        if (xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(tag)) == 0) return true;
    }
    return false;
}

// The multiple of the parent's size that a heading takes, or 0 for other tags. "h2" in text of 16
// gives 1.5 * 16 = 24; "hr" falls out because 'r' is not a digit from 1 to 6.
double webPageHeadingFactor(const std::string& tag) {
    if (tag.size() != 2 || tag[0] != 'h' || tag[1] < '1' || tag[1] > '6') return 0;
    static const double kFactors[] = {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};
    return kFactors[tag[1] - '1'];
}

// Reads the leading number, so "120px" gives 120. A missing, zero, negative or huge value gives
// the fallback.
double webPageAttributeNumber(const xmlNode* node, const char* name, double fallback) {
    std::string value = webPageProperty(node, name);
    if (value.empty()) return fallback;
    double number = std::strtod(value.c_str(), nullptr);
    return std::isfinite(number) && number > 0 && number < 10000 ? number : fallback;
}

}  // namespace

// One item of the page's vertical stack. It goes through two stages: place gives it a position and
// a size, exact for pictures and gaps and estimated for most text, and measure later makes the
// text layout and the links. Code that uses layout must check laidOut or the pointer first.
struct WebPageLayout::Block {
    enum class Kind { Text, Picture, Space };
    // A stretch of link text, counted in UTF-16 units from the start of the paragraph. The text is
    // kept to name the link.
    struct Span {
        std::size_t start = 0;
        std::size_t length = 0;
        std::string href;
        std::string text;
    };

    Kind kind = Kind::Text;
    // Text.
    std::string text;
    std::vector<TextRun> runs;
    std::vector<Span> spans;
    // Zoomed size of the first text put into the paragraph. The height estimate and the gap below
    // are derived from it, even when later runs are larger.
    double fontSize = kWebPageDefaultFontSize;
    std::unique_ptr<TextLayout> layout;
    // Picture.
    std::shared_ptr<Image> image;
    // The final size of a picture, or {0, height} for a gap; unused for text.
    Size pictureSize;
    std::string href;
    std::string alt;

    // In page coordinates. Its top changes whenever a block above turns out taller or shorter than
    // estimated, so callers read it after layOut.
    Rect frame;
    // The gap between this block's bottom and the next block's top.
    double spacing = 0;
    bool sized = false;    // the frame has its size: measured, or estimated from the text
    bool laidOut = false;  // measured by pango
    std::vector<Link> links;  // in the block's coordinates
};

// Gathers blocks from the document, one style per element, without laying anything out. The walk
// is resumable (an explicit stack of sibling lists), so the layout gathers only as far as it needs.
struct WebPageLayout::Builder {
    using Block = WebPageLayout::Block;

    // One level of the walk. Its `next` may be null from the start, for an element without
    // children; the following step then just leaves it, so an empty element goes through the same
    // closing work as a full one.
    struct Frame {
        const xmlNode* next = nullptr;  // the next sibling to visit
        const xmlNode* element = nullptr;  // the element whose children these are
        WebPageStyle style;             // the style of the element whose children these are
        bool closesBlock = false;       // the element is a block: leaving it ends a paragraph
        bool cell = false;              // a table cell: a blank follows it
        std::size_t start = SIZE_MAX;   // an element with an id or a name: the blocks before it
    };

    Builder(WebPageFontRules rules, double zoom, double width, WebPageLayout::PictureSource pictures,
            std::vector<std::unique_ptr<Block>>& blocks, std::vector<std::pair<const xmlNode*, std::size_t>>& anchors,
            std::vector<WebPageLayout::End>& ends, std::vector<std::string>& sources, const xmlNode* root)
        : rules_(std::move(rules)), zoom_(zoom), width_(width), pictures_(std::move(pictures)), blocks_(blocks), anchors_(anchors),
          ends_(ends), sources_(sources), root_(root) {
        // The size from a "body" rule is the starting style, so it holds even when the walk's root
        // is some other element.
        if (auto body = rules_.rule("body")) rootStyle_.size = *body;
        stack_.push_back({root, nullptr, rootStyle_, false, false});
    }

    // Goes on with elements appended at the end of the page walked whole: `first` and its
    // siblings, the last children of `parent`. False when a walk from the start would draw them
    // differently from a walk of them alone: `parent` is not a block of the page or lies in a
    // table cell, something drawn follows it, or what is appended would continue its last
    // paragraph.
    bool resume(const xmlNode* parent, const xmlNode* first) {
        // Every refusal in this method comes before the first change to the builder, so after
        // false the blocks gathered so far are still good.
        if (!done_ || !parent || !first || first->parent != parent) return false;
        std::vector<const xmlNode*> chain;  // `parent` and the elements around it, innermost first
        for (const xmlNode* n = parent; n && n->type == XML_ELEMENT_NODE; n = n->parent) chain.push_back(n);
        // The chain of parents must lead up to the walked root; otherwise the node belongs to
        // another tree or is detached.
        if (chain.empty() || chain.back() != root_) return false;
        for (const xmlNode* n : chain) {
            const std::string tag = webPageTag(n);
            if (tag == "td" || tag == "th") return false;
            // Checked at every level, not just beside the parent: if a list inside a wrapper grows
            // and a footer follows the wrapper, new blocks at the end of the stack would land
            // below the footer. Blank text and comments between tags do no harm.
            for (const xmlNode* after = n->next; after; after = after->next) {
                if (!drawsNothing(after)) return false;
            }
        }
        const std::string tag = webPageTag(parent);
        if (!webPageIsBlockTag(tag)) return false;
        // No earlier child means the parent drew nothing of its own before, so appended text may
        // start its paragraph.
        if (first == parent->children) {
            // An element that was empty: a blank of a given height until now.
            if (tag == "div" && spacerHeight(parent) > 0) return false;
        } else {
            // After content of its own: only blocks start paragraphs of their own.
            for (const xmlNode* n = first; n; n = n->next) {
                // Loose text or an inline element would belong to the parent's last paragraph,
                // which is already closed and perhaps measured.
                if (n->type != XML_ELEMENT_NODE) return false;
                const std::string appended = webPageTag(n);
                if (!webPageIsBlockTag(appended) && appended != "img" && !webPageIsHidden(appended)) return false;
            }
        }
        // The stack was emptied when the first walk ended, so the inherited style is built again
        // from the root inwards; the chain is innermost first and is read backwards.
        WebPageStyle style = rootStyle_;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const std::string t = webPageTag(*it);
            // Nothing is pushed and done_ stays true: the page simply has no more to draw.
            if (webPageIsHidden(t)) return true;  // inside what is never drawn
            style = styleOf(*it, t, style);
        }
        // The frame carries the parent's original start, so when the walk leaves it a second end
        // is recorded for the parent. caretAfter takes the most recent one.
        const auto start = anchorStart(parent);
        stack_.push_back({first, parent, style, true, false, start.value_or(SIZE_MAX)});
        // The parent itself is closed by its frame; the elements around it have no frame any more
        // and wait here for the end of the walk.
        endsAfter_.assign(chain.begin() + 1, chain.end());
        done_ = false;
        return true;
    }

    bool done() const { return done_; }
    std::size_t consumedTextBytes() const { return consumed_; }

    // Visits one node (or leaves one element); at the end, closes the last paragraph.
    void step() {
        // One call does a small piece of work and may add no block, one, or two, as when a picture
        // first closes a paragraph. gather compares the block count before and after for that
        // reason.
        if (done_) return;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (!frame.next) {
                // Moved out before the pop, which would destroy what the reference points to.
                const Frame ended = std::move(frame);
                stack_.pop_back();
                // The end must be noted before the flush: while the paragraph is still open, its
                // length so far is the caret offset that is wanted.
                if (ended.start != SIZE_MAX) recordEnd(ended.element, ended.start);
                if (ended.closesBlock) flush();
                // Keeps the text of neighbouring cells apart, so "<td>a</td><td>b</td>" reads "a
                // b" and not "ab".
                if (ended.cell) appendText(" ", ended.style);
                return;
            }
            const xmlNode* n = frame.next;
            // Advanced before the node is handled, because the branches below return or push a
            // frame, and the push may move the stack and leave `frame` dangling. The style is
            // copied for the same reason.
            frame.next = n->next;
            const WebPageStyle parent = frame.style;
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                const char* text = reinterpret_cast<const char*>(n->content ? n->content : reinterpret_cast<const xmlChar*>(""));
                // Raw bytes, before blanks are collapsed, since totalTextBytes_ is counted in that
                // way too.
                consumed_ += std::strlen(text);
                appendText(text, parent);
                return;
            }
            if (n->type != XML_ELEMENT_NODE) continue;
            const std::string& tag = tagOf(n);
            if (webPageIsHidden(tag)) continue;
            WebPageStyle style = styleOf(n, tag, parent);
            const std::size_t start = blocks_.size();
            const bool anchored = webPageIsAnchor(n);
            if (anchored) anchors_.emplace_back(n, start);
            if (tag == "br") {
                appendRaw("\n", style);
                return;
            }
            if (tag == "img") {
                picture(n, style);
                return;
            }
            const bool block = webPageIsBlockTag(tag);
            // Closes the paragraph before the element, so that its content begins on a line of its
            // own.
            if (block) flush();
            // A div with no child nodes at all and an inline height acts as a spacer. It is not
            // pushed on the stack, so its end is recorded right here.
            if (tag == "div" && !n->children) {
                if (const double height = spacerHeight(n); height > 0) {
                    auto space = std::make_unique<Block>();
                    space->kind = Block::Kind::Space;
                    space->pictureSize = {0, height};
                    blocks_.push_back(std::move(space));
                    if (anchored) ends_.push_back({n, blocks_.size(), 0, true});
                    return;
                }
            }
            stack_.push_back({n->children, n, style, block, tag == "td" || tag == "th", anchored ? start : SIZE_MAX});
            return;
        }
        // After a resumed walk: the elements around what it walked end where it ended.
        for (const xmlNode* element : endsAfter_) {
            if (const auto start = anchorStart(element)) recordEnd(element, *start);
        }
        endsAfter_.clear();
        flush();
        done_ = true;
    }

private:
    // An element's name in lower case. Names are mostly shared strings of the document's
    // dictionary, so each is lowered once.
    const std::string& tagOf(const xmlNode* n) {
        auto it = tags_.find(n->name);
        // References into an unordered_map survive later insertions, so the name returned stays
        // usable while further names are added.
        if (it == tags_.end()) it = tags_.emplace(n->name, webPageTag(n)).first;
        return it->second;
    }

    // Text of blanks, comments and elements never drawn.
    static bool drawsNothing(const xmlNode* n) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            for (const xmlChar* c = n->content; c && *c; ++c) {
                if (!std::strchr(" \t\r\n\f", *c)) return false;
            }
            return true;
        }
        return n->type != XML_ELEMENT_NODE || webPageIsHiddenElement(n);
    }

    // The height an inline style gives ("height: 120px", "height:120"); 0 for none.
    static double spacerHeight(const xmlNode* n) {
        const std::string style = webPageLower(webPageProperty(n, "style"));
        const auto at = style.find("height");
        // The hyphen test keeps "line-height" and "max-height" from being taken for a height.
        if (at == std::string::npos || (at > 0 && style[at - 1] == '-')) return 0;
        // Six is the length of "height". For "height: 120px" the skip passes the colon and the
        // blank, and strtod reads 120 and stops at "px".
        std::size_t p = at + 6;
        while (p < style.size() && (style[p] == ' ' || style[p] == ':')) ++p;
        const double value = std::strtod(style.c_str() + p, nullptr);
        return std::isfinite(value) && value > 0 && value < 10000 ? value : 0;
    }

    // Where an element's content ended: in the paragraph still open, in the last block made
    // inside it, or nowhere (it drew nothing).
    void recordEnd(const xmlNode* element, std::size_t start) {
        // An open paragraph with something visible gets index blocks_.size() once it is flushed,
        // and utf16_ is where the element's text stops in it.
        if (open_ && open_->text.find_first_not_of(" \t\r\n\f") != std::string::npos) {
            ends_.push_back({element, blocks_.size(), utf16_, false});
        } else if (blocks_.size() > start) {
            // SIZE_MAX stands for the end of that block; caretAfter cuts it down to the text's
            // length.
            ends_.push_back({element, blocks_.size() - 1, SIZE_MAX, false});
        } else {
            ends_.push_back({element, blocks_.size(), 0, true});
        }
    }

public:
    // The blocks before an element with an id or a name, if it was walked. Sought from both ends
    // of the list: the elements asked for are mostly near its start (the page's frame) or its end.
    std::optional<std::size_t> anchorStart(const xmlNode* element) const {
        if (!webPageIsAnchor(element)) return std::nullopt;
        for (std::size_t front = 0, back = anchors_.size(); front < back;) {
            if (anchors_[front].first == element) return anchors_[front].second;
            ++front;
            // front has just moved, so the test is made again to keep the two ends from crossing.
            // With three anchors the order of the checks is 0, 2, 1.
            if (front < back && anchors_[--back].first == element) return anchors_[back].second;
        }
        return std::nullopt;
    }

private:

    // What an element's classes give, made once for each `class` text of the page.
    struct ClassStyle {
        std::optional<double> size;
        bool bold = false;
        bool pre = false;
    };
    // Lets the map be searched with a string_view, so a class text met before costs no new string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    const ClassStyle& classStyleOf(const xmlNode* n) {
        static const ClassStyle kNone;
        const xmlAttr* attribute = xmlHasProp(n, reinterpret_cast<const xmlChar*>("class"));
        if (!attribute) return kNone;
        std::string kept;
        std::string_view text;
        // A plain attribute value is a single text node and can be read in place. Anything else,
        // such as a value split around an entity, is joined into `kept`, which must outlive
        // `text`.
        if (attribute->children && !attribute->children->next && attribute->children->type == XML_TEXT_NODE &&
            attribute->children->content) {
            text = reinterpret_cast<const char*>(attribute->children->content);
        } else {
            kept = webPageProperty(n, "class");
            text = kept;
        }
        // The whole attribute text is the key, so "a b" and "b a" are worked out separately. The
        // rules do not change during the walk, so an entry stays valid.
        if (const auto it = classStyles_.find(text); it != classStyles_.end()) return it->second;
        ClassStyle made;
        const auto classes = webPageClasses(n);
        made.size = rules_.classRule(classes);
        for (const auto& c : classes) {
            if (c == "storyHeadline") made.bold = true;
            if (c == "preformatted") made.pre = true;
        }
        return classStyles_.emplace(std::string(text), made).first->second;
    }

    // Later steps win: the inherited size, then the heading factor, then a rule for the tag, then
    // a class rule. An h1 in text of 16 gets 32; a rule "h1" of 20 makes it 20, and a class rule
    // of 30 makes it 30. Bold, italic and the other switches are turned on here and not off, so
    // they last for the whole subtree.
    WebPageStyle styleOf(const xmlNode* n, const std::string& tag, const WebPageStyle& parent) {
        WebPageStyle style = parent;
        const ClassStyle& classes = classStyleOf(n);
        if (double factor = webPageHeadingFactor(tag); factor > 0) {
            style.size = parent.size * factor;
            style.bold = true;
        }
        if (tag == "body") {
            if (auto size = rules_.rule("body")) style.size = *size;
        } else if (auto size = rules_.rule(tag)) {
            style.size = *size;
        }
        if (classes.size) style.size = *classes.size;
        if (tag == "b" || tag == "strong" || tag == "th") style.bold = true;
        if (tag == "i" || tag == "em") style.italic = true;
        if (tag == "u") style.underline = true;
        if (tag == "pre") style.pre = true;
        if (classes.bold) style.bold = true;
        if (classes.pre) style.pre = true;
        // An anchor without href keeps the href it inherited.
        if (tag == "a" && xmlHasProp(n, reinterpret_cast<const xmlChar*>("href"))) style.href = webPageProperty(n, "href");
        return style;
    }

    Font fontFor(const WebPageStyle& style) const {
        // Zoom comes in here and not in the style, since sizes are multiplied down the tree and
        // would otherwise take the zoom more than once.
        double size = style.size * zoom_;
        Font font = style.pre ? Font::named("DejaVu Sans Mono", size) : Font::systemFont(size);
        if (style.bold) font = font.withWeight(Font::Weight::Bold);
        font.italic = style.italic;
        return font;
    }

    // Collapses runs of blanks to one space, also across calls: after "a " the text " b" adds just
    // "b". Preformatted text goes in as it is.
    void appendText(std::string_view raw, const WebPageStyle& style) {
        if (style.pre) {
            appendRaw(raw, style);
            return;
        }
        std::string collapsed;
        // An empty paragraph, or one that ends in a blank or a line break, counts as already
        // spaced, which drops leading blanks.
        bool space = current().text.empty() || current().text.back() == ' ' || current().text.back() == '\n';
        for (char c : raw) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                if (!space) collapsed += ' ';
                space = true;
            } else {
                collapsed += c;
                space = false;
            }
        }
        appendRaw(collapsed, style);
    }

    void appendRaw(std::string_view text, const WebPageStyle& style) {
        if (text.empty()) return;
        // Must come before utf16_ is read: opening a new paragraph sets the count back to 0.
        Block& block = current();
        if (block.text.empty()) block.fontSize = style.size * zoom_;
        const std::size_t start = utf16_;
        const std::size_t length = webPageUtf16Length(text);
        block.text.append(text);
        utf16_ += length;
        TextAttributes attributes;
        attributes.font = fontFor(style);
        attributes.underline = style.underline;
        if (!style.href.empty()) {
            attributes.color = rules_.linkColour.value_or(Color::rgb(0, 0, 238.0 / 255.0));
            attributes.underline = true;
            attributes.link = style.href;
            // Joins link text that directly continues the last span. In "<a
            // href=x>foo<b>bar</b></a>" the second piece starts at 3, where the first ends, so one
            // link "foobar" results although the two pieces are separate font runs.
            if (!block.spans.empty() && block.spans.back().href == style.href && block.spans.back().start + block.spans.back().length == start) {
                block.spans.back().length += length;
                block.spans.back().text.append(text);
            } else {
                block.spans.push_back({start, length, style.href, std::string(text)});
            }
        }
        // Every piece gets its own run starting where the last one ended, so the runs cover the
        // paragraph without gaps or overlap while it is built.
        block.runs.push_back({{start, length}, std::move(attributes)});
    }

    void picture(const xmlNode* n, const WebPageStyle& style) {
        // A picture stands as a block of its own; text on either side of it becomes separate
        // paragraphs.
        flush();
        const std::string src = webPageProperty(n, "src");
        // Noted whether or not the picture could be supplied, so the list names what the page
        // refers to as far as it was walked.
        if (!src.empty()) sources_.push_back(src);
        auto block = std::make_unique<Block>();
        block->kind = Block::Kind::Picture;
        block->image = pictures_ ? pictures_(n, src) : nullptr;
        // The element's own width and height win; one of them keeps the picture's proportions.
        Size natural = block->image ? block->image->size() : Size{kWebPageGreyBoxWidth, kWebPageGreyBoxHeight};
        const double w = webPageAttributeNumber(n, "width", 0);
        const double h = webPageAttributeNumber(n, "height", 0);
        // A 200 by 100 picture with width="50" alone becomes 50 by 25. The checks on the natural
        // size avoid dividing by zero.
        Size size = natural;
        if (w > 0 && h > 0) {
            size = {w, h};
        } else if (w > 0 && natural.width > 0) {
            size = {w, natural.height * w / natural.width};
        } else if (h > 0 && natural.height > 0) {
            size = {natural.width * h / natural.height, h};
        }
        const double room = std::max(1.0, width_ - 2 * WebPageLayout::kMargin);
        // Shrinks to the column and keeps the proportions: 600 by 200 in a room of 300 becomes 300
        // by 100. The height has to be scaled first, because it uses the old width.
        if (size.width > room) {
            size.height = size.height * room / size.width;
            size.width = room;
        }
        block->pictureSize = size;
        block->href = style.href;
        block->alt = webPageTrim(webPageProperty(n, "alt"));
        block->spacing = style.size * zoom_ * 0.5;
        blocks_.push_back(std::move(block));
    }

    // Opens a paragraph on first use. Even text made of blanks may open one; flush throws it away.
    Block& current() {
        if (!open_) {
            open_ = std::make_unique<Block>();
            utf16_ = 0;
        }
        return *open_;
    }

    // Moves the open paragraph to the block list. Calling it with none open is harmless, so each
    // place that needs a fresh start can call it.
    void flush() {
        if (!open_) return;
        std::unique_ptr<Block> block = std::move(open_);
        // Trailing blanks of a collapsed paragraph show nothing.
        while (!block->text.empty() && block->text.back() == ' ') block->text.pop_back();
        // A paragraph of blanks and line breaks alone makes no block, so a lone "br" between two
        // blocks adds no height.
        if (webPageTrim(block->text).empty()) return;
        block->spacing = block->fontSize * 0.5;
        blocks_.push_back(std::move(block));
    }

    WebPageFontRules rules_;
    double zoom_;
    double width_;
    WebPageLayout::PictureSource pictures_;
    // These four refer to vectors of the layout that owns the builder; the walk's results appear
    // there directly.
    std::vector<std::unique_ptr<Block>>& blocks_;
    std::vector<std::pair<const xmlNode*, std::size_t>>& anchors_;
    std::vector<WebPageLayout::End>& ends_;
    std::vector<std::string>& sources_;
    std::vector<Frame> stack_;
    std::unique_ptr<Block> open_;
    // Length of the open paragraph in UTF-16 units, kept along with the text so that it need not
    // be counted again for each piece.
    std::size_t utf16_ = 0;
    std::size_t consumed_ = 0;
    bool done_ = false;
    const xmlNode* root_;
    WebPageStyle rootStyle_;
    std::vector<const xmlNode*> endsAfter_;  // the elements around a resumed walk's, innermost first
    std::unordered_map<const xmlChar*, std::string> tags_;
    std::unordered_map<std::string, ClassStyle, TextHash, std::equal_to<>> classStyles_;
};

namespace {

// A linked sheet's rules, after those of the sheets its leading `@import`s name (resolved as
// the page's own links are); a few levels deep at most, so sheets that import each other end.
void webPageReadSheet(const std::string& css, WebPageFontRules& rules, const WebPageLayout::StyleSheetSource& styleSheets, int depth) {
    // Imports are followed at the head of the sheet alone: the loop skips blanks and comments and
    // stops at the first thing that is neither of these nor an @import.
    std::size_t pos = 0;
    // A sheet linked from the page has depth 0. One reached at depth 4 still has its own rules
    // read, but its imports are not followed.
    while (depth < 4) {
        while (pos < css.size() && std::isspace(static_cast<unsigned char>(css[pos]))) ++pos;
        if (css.compare(pos, 2, "/*") == 0) {
            const std::size_t end = css.find("*/", pos + 2);
            if (end == std::string::npos) break;
            pos = end + 2;
            continue;
        }
        if (css.compare(pos, 7, "@import") != 0) break;
        const std::size_t end = css.find(';', pos);
        if (end == std::string::npos) break;
        std::string target = webPageTrim(std::string_view(css).substr(pos + 7, end - pos - 7));
        // Takes `url("a.css")` to `"a.css"`; the five characters removed are "url(" and the
        // closing bracket. The next test strips a matching pair of quotes.
        if (target.rfind("url(", 0) == 0 && target.back() == ')') target = webPageTrim(std::string_view(target).substr(4, target.size() - 5));
        if (target.size() >= 2 && (target.front() == '"' || target.front() == '\'') && target.back() == target.front())
            target = target.substr(1, target.size() - 2);
        if (!target.empty())
            if (const auto imported = styleSheets(target)) webPageReadSheet(*imported, rules, styleSheets, depth + 1);
        pos = end + 1;
    }
    // Read last so that the sheet's own rules get higher order numbers and replace those of its
    // imports.
    rules.read(css);
}

// One walk of the page before its layout: the rules of its style elements and, unless `bytes` is
// null (inside what is never drawn), the length of the text that will be drawn.
void webPageReadPage(const xmlNode* node, WebPageFontRules& rules, std::size_t* bytes, const WebPageLayout::StyleSheetSource& styleSheets) {
    for (const xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (bytes && n->content) *bytes += std::strlen(reinterpret_cast<const char*>(n->content));
            continue;
        }
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>("style")) == 0) {
            xmlChar* css = xmlNodeGetContent(n);
            if (css) {
                rules.read(reinterpret_cast<const char*>(css));
                xmlFree(css);
            }
            // The text of a style element is neither walked nor counted.
            continue;
        }
        if (styleSheets && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>("link")) == 0) {
            // The rel value has to be this one word, in upper or lower case, for the sheet to be
            // requested.
            if (webPageLower(webPageTrim(webPageProperty(n, "rel"))) == "stylesheet") {
                const std::string href = webPageProperty(n, "href");
                if (!href.empty())
                    if (const auto css = styleSheets(href)) webPageReadSheet(*css, rules, styleSheets, 0);
            }
            continue;
        }
        // Once null, the pointer stays null for the whole subtree. The walk still goes in, because
        // style elements mostly sit inside the hidden head.
        webPageReadPage(n->children, rules, bytes && !webPageIsHiddenElement(n) ? bytes : nullptr, styleSheets);
    }
}

// The length of the text that will be drawn (for the height of what is not gathered yet).
std::size_t webPageTextBytes(const xmlNode* node) {
    std::size_t bytes = 0;
    for (const xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content) bytes += std::strlen(reinterpret_cast<const char*>(n->content));
        } else if (n->type == XML_ELEMENT_NODE && !webPageIsHiddenElement(n)) {
            bytes += webPageTextBytes(n->children);
        }
    }
    return bytes;
}

}  // namespace

WebPageLayout::WebPageLayout(const WebPageDocument& document, double width, double zoom, PictureSource pictures,
                             const StyleSheetSource& styleSheets)
    : width_(width) {
    WebPageFontRules rules;
    webPageReadPage(document.root(), rules, &totalTextBytes_, styleSheets);
    // A zoom of zero or below would give text no size, so it counts as 1.
    const double z = zoom > 0 ? zoom : 1;
    restFontSize_ = rules.rule("body").value_or(kWebPageDefaultFontSize) * z;
    textColour_ = rules.bodyColour.value_or(Color::black());
    // Without a rule the member keeps the default it was initialised with.
    linkColour_ = rules.linkColour.value_or(linkColour_);
    backgroundColour_ = rules.bodyBackground;
    // The rules are moved away here, so whatever is taken from them has to be taken above. No
    // block exists yet; the first query starts the walk.
    builder_ = std::make_unique<Builder>(std::move(rules), z, width, std::move(pictures), blocks_, anchors_, ends_, pictureSources_,
                                         document.root());
}

namespace {

// Decides whether an old measurement may stand in for a new one. An attribute that appendRaw
// starts to set must be compared here too, or a reused paragraph would keep its old look.
bool webPageSameAttributes(const TextAttributes& a, const TextAttributes& b) {
    return a.font == b.font && a.color == b.color && a.backgroundColor == b.backgroundColor && a.underline == b.underline &&
           a.strikethrough == b.strikethrough && a.link == b.link && a.kern == b.kern && a.shadow == b.shadow;
}

bool webPageSameRuns(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].range != b[i].range || !webPageSameAttributes(a[i].attributes, b[i].attributes)) return false;
    }
    return true;
}

}  // namespace

WebPageLayout::WebPageLayout(const WebPageDocument& document, double width, double zoom, PictureSource pictures,
                             WebPageLayout& previous, const StyleSheetSource& styleSheets)
    : WebPageLayout(document, width, zoom, std::move(pictures), styleSheets) {
    // A finished text layout has the column width and the text colour built in, so a change of
    // either rules out reuse. Zoom needs no test here, since reuse compares the zoomed font sizes
    // and fonts.
    if (previous.width_ != width_ || previous.textColour_ != textColour_ || previous.linkColour_ != linkColour_) return;
    for (auto& block : previous.blocks_) {
        // Paragraphs that were merely estimated hold no layout worth keeping.
        if (block && block->kind == Block::Kind::Text && block->laidOut && block->layout) {
            std::string key = block->text;
            reusable_.emplace(std::move(key), std::move(block));
        }
    }
    // The blocks taken left null pointers behind, so the list is emptied. The previous layout has
    // given up its content and should not be queried afterwards.
    previous.blocks_.clear();
}

// Defined here because Block and Builder, held through unique_ptr, are complete types in this
// place.
WebPageLayout::~WebPageLayout() = default;

bool WebPageLayout::grow(const xmlNode* parent, const xmlNode* first) {
    // Only a page walked to its end can go on from there.
    if (!builder_ || !builder_->done() || !builder_->resume(parent, first)) return false;
    // Keeps the estimate in height() right until the new text is walked. The new blocks themselves
    // appear with the next query that gathers.
    totalTextBytes_ += webPageTextBytes(first);
    return true;
}

void WebPageLayout::gather(double y) {
    // Blocks are gathered a little beyond what is asked, so that what shows next is ready.
    while (builder_ && !builder_->done()) {
        // The last block's bottom is meaningful here because place has run for every block added
        // before. Passing a huge y, as layOutEnd does, walks the page to its end.
        if (!blocks_.empty() && blocks_.back()->frame.maxY() > y + kGatherAhead) return;
        const std::size_t before = blocks_.size();
        builder_->step();
        if (blocks_.size() > before) place(before);
    }
}

// Stacks the blocks from index `from` downwards, trusting the frame of the one before. A block
// that has its size is merely moved; a new one is given a size first.
void WebPageLayout::place(std::size_t from) {
    double y = from == 0 ? kMargin : blocks_[from - 1]->frame.maxY() + blocks_[from - 1]->spacing;
    const double room = std::max(1.0, width_ - 2 * kMargin);
    for (std::size_t i = from; i < blocks_.size(); ++i) {
        Block& b = *blocks_[i];
        b.frame.origin.y = y;
        if (!b.sized) {
            b.sized = true;
            if (b.kind == Block::Kind::Picture || b.kind == Block::Kind::Space) {
                b.frame = {kMargin, y, b.pictureSize.width, b.pictureSize.height};
            } else if (!reusable_.empty() && reuse(b)) {
                // Measured by the page before the change: the height holds wherever it shows.
                b.frame = {kMargin, y, room, 0};
                // The layout has just been taken over by reuse, so this makes no new one; it sets
                // the height and collects the links.
                measure(b);
            } else {
                // Estimated from its length until it is laid out.
                std::size_t chars = webPageUtf16Length(b.text);
                std::size_t breaks = static_cast<std::size_t>(std::count(b.text.begin(), b.text.end(), '\n'));
                // Takes half the font size as the mean width of a character. 400 characters at
                // size 16 in a room of 320 give 400 * 8 / 320 = 10 lines, and at 1.2 times the
                // size per line a height of 192. Line breaks in the text add a line each.
                double lines = std::ceil(static_cast<double>(chars) * b.fontSize * 0.5 / room) + static_cast<double>(breaks);
                b.frame = {kMargin, y, room, std::max(1.0, lines) * b.fontSize * 1.2};
            }
        }
        y = b.frame.maxY() + b.spacing;
    }
}

// The index of the first block whose bottom is at or below y, or the number of blocks when none
// reaches it. The binary search depends on frames being in order, so a change of height must be
// followed by place.
std::size_t WebPageLayout::firstEndingAfter(double y) const {
    // Blocks stand one below the other, so their bottoms only grow down the page.
    const auto it = std::partition_point(blocks_.begin(), blocks_.end(), [y](const auto& b) { return b->frame.maxY() < y; });
    return static_cast<std::size_t>(it - blocks_.begin());
}

bool WebPageLayout::reuse(Block& b) {
    // The same paragraph measured before the change keeps its measurement.
    const auto [from, to] = reusable_.equal_range(b.text);
    for (auto it = from; it != to; ++it) {
        if (it->second->fontSize == b.fontSize && webPageSameRuns(it->second->runs, b.runs)) {
            b.layout = std::move(it->second->layout);
            // A layout has one owner; erasing the entry keeps a second equal paragraph from
            // finding an emptied one.
            reusable_.erase(it);
            return true;
        }
    }
    return false;
}

// To be called once per block, since it appends to links; callers test laidOut or sized before. It
// sets the size but not the position, and leaves moving the blocks below to the caller.
void WebPageLayout::measure(Block& b) {
    const double room = std::max(1.0, width_ - 2 * kMargin);
    if (b.kind == Block::Kind::Text) {
        if (!b.layout && !reuse(b)) {
            b.layout = std::make_unique<TextLayout>(b.text, Font::systemFont(b.fontSize), textColour_);
            b.layout->setMaxWidth(room);
            b.layout->setLineBreakMode(LineBreakMode::WordWrap);
            b.layout->setRuns(b.runs);
        }
        b.frame.size = {room, b.layout->size().height};
        // Links are kept in the block's own coordinates: the block moves when what is above it
        // is measured.
        for (const auto& span : b.spans) {
            Rect first = b.layout->characterRect(span.start);
            Rect frame = first;
            for (std::size_t c = span.start + 1; c < span.start + span.length; ++c) {
                Rect r = b.layout->characterRect(c);
                // A jump in height of more than half a unit means the link has wrapped. The frame
                // covers its first line; linkAt finds the later lines through the text layout.
                if (std::abs(r.y() - first.y()) > 0.5) break;
                frame = frame.united(r);
            }
            b.links.push_back({webPageTrim(span.text), span.href, frame});
        }
    } else if (b.kind == Block::Kind::Picture && !b.href.empty()) {
        // The whole picture is the link's area, named by its alt text so that the link has a
        // readable title.
        b.links.push_back({b.alt.empty() ? std::string("Image") : b.alt, b.href, {{0, 0}, b.frame.size}});
    }
    b.laidOut = true;
}

// Makes sure the blocks between the two heights are gathered and measured. Blocks above `top` may
// still be estimates, so positions are consistent with each other but not final.
void WebPageLayout::layOut(double top, double bottom) {
    gather(bottom);
    std::size_t i = firstEndingAfter(top);
    for (;;) {
        // Measuring a block moves the ones below it; they follow as the walk goes on.
        bool moved = false;
        for (; i < blocks_.size(); ++i) {
            Block& b = *blocks_[i];
            // Done before the test against `bottom`, because a block pushed down or pulled up by
            // the ones above may leave or enter the range.
            if (moved) b.frame.origin.y = blocks_[i - 1]->frame.maxY() + blocks_[i - 1]->spacing;
            if (b.frame.y() > bottom) break;
            if (b.laidOut) continue;
            const double estimate = b.frame.height();
            measure(b);
            moved = moved || b.frame.height() != estimate;
        }
        // The loop stopped at a block that was already moved; those after it still have their old
        // positions.
        if (moved && i < blocks_.size()) place(i);
        // Blocks shorter than estimated leave room for more of the page.
        if (i < blocks_.size() || !builder_ || builder_->done()) return;
        // The blocks came out shorter than estimated and the list ended inside the range, so more
        // of the page is walked. The loop goes on with the new blocks from the same index, and
        // ends when a round brings none.
        const std::size_t before = blocks_.size();
        gather(bottom);
        if (blocks_.size() == before) return;
    }
}

// Measures the last `extent` of the page without measuring what is above it, which is what showing
// the end of a long page needs.
void WebPageLayout::layOutEnd(double extent) {
    gather(1e300);
    double covered = kMargin;
    std::size_t i = blocks_.size();
    std::size_t moved = i;
    while (i > 0 && covered < extent) {
        Block& b = *blocks_[--i];
        if (!b.laidOut) {
            const double estimate = b.frame.height();
            measure(b);
            // The walk goes upwards, so the last index stored is the topmost changed block; one
            // call of place from there settles everything below.
            if (b.frame.height() != estimate) moved = i;
        }
        covered += b.frame.height() + b.spacing;
    }
    if (moved < blocks_.size()) place(moved);
}

// Exact once the whole page is walked and measured, an estimate before that. A page without blocks
// has just its two margins.
double WebPageLayout::height() const {
    double height = blocks_.empty() ? 2 * kMargin : blocks_.back()->frame.maxY() + kMargin;
    if (builder_ && !builder_->done()) {
        // What is not gathered yet, estimated from the length of its text.
        const double rest = static_cast<double>(totalTextBytes_ - std::min(totalTextBytes_, builder_->consumedTextBytes()));
        const double room = std::max(1.0, width_ - 2 * kMargin);
        // The same rule as for a single paragraph: 4000 bytes at size 16 in a room of 320 give 100
        // lines, or 1920 in height.
        height += std::ceil(rest * restFontSize_ * 0.5 / room) * restFontSize_ * 1.2;
    }
    return height;
}

std::vector<WebPageLayout::Line> WebPageLayout::linesBetween(double top, double bottom) {
    layOut(top, bottom);
    std::vector<Line> lines;
    for (std::size_t i = firstEndingAfter(top); i < blocks_.size(); ++i) {
        const Block& b = *blocks_[i];
        if (b.frame.y() > bottom) break;
        if (b.kind != Block::Kind::Text || !b.laidOut) continue;
        for (const auto& line : b.layout->lines()) {
            Rect frame = line.rect;
            frame.origin.x += b.frame.x();
            frame.origin.y += b.frame.y();
            // A tall paragraph can reach far beyond the range, so its lines are tested one by one.
            // A line that just touches an edge is kept.
            if (frame.maxY() < top || frame.y() > bottom) continue;
            lines.push_back({line.displayText, frame});
        }
    }
    return lines;
}

namespace {

WebPageLayout::Link webPageLinkOnPage(const WebPageLayout::Link& link, const Rect& block) {
    WebPageLayout::Link out = link;
    out.frame.origin.x += block.x();
    out.frame.origin.y += block.y();
    return out;
}

}  // namespace

std::vector<WebPageLayout::Link> WebPageLayout::linksBetween(double top, double bottom) {
    layOut(top, bottom);
    std::vector<Link> links;
    for (std::size_t i = firstEndingAfter(top); i < blocks_.size(); ++i) {
        const Block& b = *blocks_[i];
        if (b.frame.y() > bottom) break;
        for (const auto& link : b.links) {
            const Link onPage = webPageLinkOnPage(link, b.frame);
            // A block that reaches into the range may hold links outside it, so the links are
            // tested on their own.
            if (onPage.frame.maxY() < top || onPage.frame.y() > bottom) continue;
            links.push_back(onPage);
        }
    }
    return links;
}

// Gives a pointer to hit_, a member that the next call overwrites, so a caller that needs the link
// for longer must copy it. A point in a margin or between blocks gives null.
const WebPageLayout::Link* WebPageLayout::linkAt(Point point) {
    layOut(point.y, point.y);
    for (std::size_t i = firstEndingAfter(point.y); i < blocks_.size(); ++i) {
        const Block& b = *blocks_[i];
        if (b.frame.y() > point.y) break;
        if (!b.frame.contains(point)) continue;
        for (const auto& link : b.links) {
            hit_ = webPageLinkOnPage(link, b.frame);
            if (hit_.frame.contains(point)) return &hit_;
        }
        if (b.kind == Block::Kind::Text) {
            // Lines after a link's first one: the run under the point.
            std::string href = b.layout->linkAt({point.x - b.frame.x(), point.y - b.frame.y()});
            if (href.empty()) return nullptr;
            for (const auto& link : b.links) {
                // Links are told apart by address here. If a paragraph links the same address
                // twice, a tap on a wrapped line yields the first of them, with the frame of its
                // first line.
                if (link.href == href) {
                    hit_ = webPageLinkOnPage(link, b.frame);
                    return &hit_;
                }
            }
        }
        return nullptr;
    }
    return nullptr;
}

std::optional<double> WebPageLayout::topOf(const xmlNode* node) {
    // Asks for what is already walked first, so that an element near the top does not cost a walk
    // of the whole page.
    auto start = builder_->anchorStart(node);
    if (!start) {
        gather(1e300);
        start = builder_->anchorStart(node);
    }
    if (!start) return std::nullopt;
    // The element came after the last block drawn, so the bottom of the page is its place.
    if (*start >= blocks_.size()) return height();
    layOut(blocks_[*start]->frame.y(), blocks_[*start]->frame.y());
    // Read again after layOut, which may have moved the block. The value holds until something
    // above it is measured.
    return blocks_[*start]->frame.y();
}

std::optional<Rect> WebPageLayout::caretAfter(const xmlNode* node) {
    const auto latest = [&] {
        // Searched from the back because a page that has grown records its surrounding elements
        // again, and the latest end is the current one.
        return std::find_if(ends_.rbegin(), ends_.rend(), [node](const End& e) { return e.element == node; });
    };
    auto it = latest();
    if (it == ends_.rend()) {
        gather(1e300);
        it = latest();
    }
    if (it == ends_.rend()) return std::nullopt;
    // Copied, since layOut can walk further and add to ends_, which would leave the iterator
    // dangling.
    const End end = *it;
    if (end.empty || end.block >= blocks_.size() || blocks_[end.block]->kind != Block::Kind::Text) {
        // Nothing drawn: the start of the line where the next block would stand.
        double y = kMargin;
        if (end.block < blocks_.size()) {
            layOut(blocks_[end.block]->frame.y(), blocks_[end.block]->frame.y());
            y = blocks_[end.block]->frame.y();
        } else if (!blocks_.empty()) {
            layOut(blocks_.back()->frame.y(), blocks_.back()->frame.y());
            y = blocks_.back()->frame.maxY() + blocks_.back()->spacing;
        }
        return Rect{kMargin, y, 1, restFontSize_ * 1.2};
    }
    // This reference survives further gathering: the list holds pointers, so the blocks themselves
    // stay where they are when it grows.
    Block& b = *blocks_[end.block];
    layOut(b.frame.y(), b.frame.y());
    const std::size_t length = webPageUtf16Length(b.text);
    // The offset may be SIZE_MAX, or may count trailing blanks that flush removed later; the min
    // brings both back to the end of the text.
    Rect caret = b.layout->characterRect(std::min(end.offset, length));
    return Rect{b.frame.x() + caret.x(), b.frame.y() + caret.y(), 1, caret.height() > 0 ? caret.height() : b.fontSize * 1.2};
}

std::optional<WebPageLayout::TextBlock> WebPageLayout::textBlockOf(const xmlNode* node) {
    // Run again after gather, because new anchors may have moved the vector and made an earlier
    // iterator useless.
    auto find = [&] {
        return std::find_if(anchors_.begin(), anchors_.end(), [node](const auto& anchor) { return anchor.first == node; });
    };
    if (find() == anchors_.end()) gather(1e300);
    const auto it = find();
    if (it == anchors_.end() || it->second >= blocks_.size()) return std::nullopt;
    // Taken out of the iterator before the layout call, so nothing below relies on anchors_
    // staying put.
    const std::size_t index = it->second;
    layOutTo(blocks_[index]->frame.y());
    const Block& b = *blocks_[index];
    if (b.kind != Block::Kind::Text || !b.layout) return std::nullopt;
    // The text layout still belongs to the block, so the pointer must not outlive this object or
    // the hand-over of its blocks to a successor.
    return TextBlock{b.layout.get(), b.frame};
}

void WebPageLayout::draw(GraphicsContext& context, const Rect& rect) {
    // Makes painting independent of earlier queries: the strip to be drawn is measured first,
    // whatever was asked before.
    layOut(rect.y(), rect.maxY());
    for (std::size_t i = firstEndingAfter(rect.y()); i < blocks_.size(); ++i) {
        const Block& b = *blocks_[i];
        if (b.frame.y() > rect.maxY()) break;
        if (b.kind == Block::Kind::Space || !b.laidOut) continue;
        if (b.kind == Block::Kind::Text) {
            b.layout->draw(context, b.frame.origin);
        } else if (b.image) {
            context.drawImage(*b.image, b.frame);
        } else {
            // Pictures without an image show as a light grey box of the size reserved for them.
            context.setFillColor(Color::white(0.8));
            context.fillRect(b.frame);
        }
    }
}

}  // namespace platform::ui
