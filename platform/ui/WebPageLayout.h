#pragma once

#include <functional>
#include <optional>
#include <map>
#include <memory>

#include "platform/ui/Color.h"
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Geometry.h"

typedef struct _xmlNode xmlNode;

namespace platform::ui {

class GraphicsContext;
class Image;
class TextLayout;
class WebPageDocument;

// The drawing of a page: its body as a column of blocks (paragraphs of text, pictures), laid
// out with pango at a width and a zoom. Paragraphs are gathered from the document only down to
// the depth asked for (plus kGatherAhead), and only those in the stretch asked for (`layOut`) are
// measured by pango; the others keep a height estimated from the length of their text until they
// are asked for, as does the rest of the page not gathered yet. So a long story shows its first
// screen without going through all of it, and a long page shown at its end measures only that
// end. The first block of a stretch is found by a binary search over the blocks' positions.
//
// Styles: headings and `.storyHeadline` larger and bold, `b`/`strong` bold, `i`/`em` italic,
// `pre` and `.preformatted` in a fixed face keeping their line breaks, links blue and
// underlined. Sizes come from the page's `font-size` rules for `body`, tag names and class
// selectors (later rules win, a class over a tag), times the zoom; no other style is read.
// `head`, `script` and `style` are never drawn. An empty `div` whose inline style gives a height
// ("height: 120px") is a blank of that height (room the host keeps for views of its own).
class WebPageLayout {
public:
    struct Link {
        std::string text;
        std::string href;  // as written in the page
        Rect frame;        // in page coordinates (its first line)
    };
    struct Block;
    // The picture for an `img` element (its bytes set by the page handler, or its fetched
    // source); null draws a grey box.
    using PictureSource = std::function<std::shared_ptr<Image>(const xmlNode* node, const std::string& src)>;
    // The text of a style sheet a `link rel="stylesheet"` names (its `href` as written); none
    // when it cannot be read. Its rules apply where the link stands among the style elements.
    using StyleSheetSource = std::function<std::optional<std::string>(const std::string& href)>;

    static constexpr double kMargin = 8;
    // How far below what is asked for blocks are gathered.
    static constexpr double kGatherAhead = 1000;

    WebPageLayout(const WebPageDocument& document, double width, double zoom, PictureSource pictures,
                  const StyleSheetSource& styleSheets = {});
    // The same, keeping what `previous` (the page before a change, at the same width and zoom)
    // has measured: a paragraph whose text and runs are unchanged is not laid out again, so an
    // append to a long page measures only what it adds. `previous` gives up its measurements.
    WebPageLayout(const WebPageDocument& document, double width, double zoom, PictureSource pictures, WebPageLayout& previous,
                  const StyleSheetSource& styleSheets = {});
    ~WebPageLayout();
    // The colour of the page's text: what a style element or linked sheet gives "body", else black.
    const Color& textColour() const { return textColour_; }
    // What links are drawn in: the usual blue unless a style colours "a" or "a:link".
    const Color& linkColour() const { return linkColour_; }
    // What the page paints under its text: a style's "body" background, else nothing.
    const std::optional<Color>& backgroundColour() const { return backgroundColour_; }
    WebPageLayout(const WebPageLayout&) = delete;
    WebPageLayout& operator=(const WebPageLayout&) = delete;

    // Measures every block that shows between `top` and `bottom` (page coordinates). Measuring a
    // block moves the ones below it, never the ones above.
    void layOut(double top, double bottom);
    void layOutTo(double y) { layOut(0, y); }
    void layOutAll() { layOut(0, 1e300); }
    // Gathers the whole page and measures its last `extent` points, from the end up: a page
    // shown at its end, whose height then holds for what shows there.
    void layOutEnd(double extent);
    // Follows a page that grew at its end (`WebPageDocument::Growth`: `first` and its siblings
    // appended to `parent`) by walking only what it gained, keeping every block and measurement.
    // False when it cannot (the page is not walked to its end yet, or a walk from the start would
    // draw what was appended differently); the page is then laid out afresh.
    bool grow(const xmlNode* parent, const xmlNode* first);
    // The page's height: exact for the blocks measured, estimated for the others.
    double height() const;
    // The `src` of every picture gathered so far, in page order (the list only grows).
    const std::vector<std::string>& pictureSources() const { return pictureSources_; }

    // What lies between `top` and `bottom` (laid out first): the lines of text shown and the
    // links, each with its frame.
    struct Line {
        std::string text;
        Rect frame;
    };
    std::vector<Line> linesBetween(double top, double bottom);
    std::vector<Link> linksBetween(double top, double bottom);
    // The link under a point, if any (valid until the next call).
    const Link* linkAt(Point point);
    // The top of the block holding an element (a same-page anchor); none when not drawn.
    std::optional<double> topOf(const xmlNode* node);
    // The caret after the last character drawn inside an element with an id (page coordinates,
    // one point wide, a line high): where typing into editable content goes on. An element that
    // draws nothing gives the caret at the start of the line where its content would begin.
    std::optional<Rect> caretAfter(const xmlNode* node);
    // The paragraph an element with an id begins (laid out first): its pango layout, whose UTF-16
    // indices are those of the text drawn, and its frame in page coordinates. None when the
    // element draws no text first. Editable content measures its caret and selection with it.
    struct TextBlock {
        const TextLayout* layout = nullptr;
        Rect frame;
    };
    std::optional<TextBlock> textBlockOf(const xmlNode* node);

    void draw(GraphicsContext& context, const Rect& rect);

    struct Builder;

private:
    void place(std::size_t from);
    void gather(double y);
    void measure(Block& block);
    // Takes the measurement of the same paragraph from the page before a change, if it had one.
    bool reuse(Block& block);
    // The first block whose bottom is at or below `y`.
    std::size_t firstEndingAfter(double y) const;

    std::vector<std::unique_ptr<Block>> blocks_;
    // Paragraphs measured by the page before a change, by their text, taken when they come again.
    std::unordered_multimap<std::string, std::unique_ptr<Block>> reusable_;
    // Every element with an id or a name and the number of blocks before it, in page order. Few
    // look-ups (a same-page anchor, a caret) and thousands of entries on a long page: a list.
    std::vector<std::pair<const xmlNode*, std::size_t>> anchors_;
    // Where each element with an id ends: the block its last text went into and the text's
    // length there (SIZE_MAX: the block's end); `empty` when it drew nothing. The latest entry of
    // an element holds: a page that grew records the elements around what it gained again.
    struct End {
        const xmlNode* element = nullptr;
        std::size_t block = 0;
        std::size_t offset = 0;
        bool empty = true;
    };
    std::vector<End> ends_;
    std::vector<std::string> pictureSources_;
    double width_ = 0;
    std::unique_ptr<Builder> builder_;  // gathers the page; done once all is gathered, until it grows
    Link hit_;  // what linkAt found
    std::size_t totalTextBytes_ = 0;
    double restFontSize_ = 16;
    Color textColour_ = Color::black();  // the page's text: black unless a style colours "body"
    Color linkColour_ = Color::rgb(0, 0, 238.0 / 255.0);
    std::optional<Color> backgroundColour_;
};

}  // namespace platform::ui
