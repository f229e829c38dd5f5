#pragma once

#include <functional>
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
// out with pango at a width and a zoom. Paragraphs are gathered from the document and laid out
// with pango only down to the depth asked for (`layOutTo`, plus kGatherAhead for gathering); the
// height of the rest is estimated from the length of its text until it is needed, so a long
// story shows its first screen without going through all of it.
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

    static constexpr double kMargin = 8;
    // How far below what is asked for blocks are gathered.
    static constexpr double kGatherAhead = 1000;

    WebPageLayout(const WebPageDocument& document, double width, double zoom, PictureSource pictures);
    // The same, keeping what `previous` (the page before a change, at the same width and zoom)
    // has measured: a paragraph whose text and runs are unchanged is not laid out again, so an
    // append to a long page measures only what it adds. `previous` gives up its measurements.
    WebPageLayout(const WebPageDocument& document, double width, double zoom, PictureSource pictures, WebPageLayout& previous);
    ~WebPageLayout();
    WebPageLayout(const WebPageLayout&) = delete;
    WebPageLayout& operator=(const WebPageLayout&) = delete;

    // Lays out every block that starts above `y` (page coordinates).
    void layOutTo(double y);
    void layOutAll() { layOutTo(1e300); }
    // The page's height: exact down to what is laid out, estimated below.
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
    // The link under a point, if any.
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

    std::vector<std::unique_ptr<Block>> blocks_;
    // Paragraphs measured by the page before a change, by their text, taken when they come again.
    std::unordered_multimap<std::string, std::unique_ptr<Block>> reusable_;
    std::map<const xmlNode*, std::size_t> anchors_;
    // Where each element with an id ends: the block its last text went into and the text's
    // length there (SIZE_MAX: the block's end); `empty` when it drew nothing.
    struct End {
        std::size_t block = 0;
        std::size_t offset = 0;
        bool empty = true;
    };
    std::map<const xmlNode*, End> ends_;
    std::vector<std::string> pictureSources_;
    double width_ = 0;
    std::size_t laidOut_ = 0;  // blocks_[0, laidOut_) have exact heights
    std::unique_ptr<Builder> builder_;  // gathers the rest of the page; none once all is gathered
    std::size_t totalTextBytes_ = 0;
    double restFontSize_ = 16;
    Color textColour_ = Color::black();  // the page's text: black unless a style colours "body"
};

}  // namespace platform::ui
