/*
 * Lays out one frame's piece of the text on first use and answers geometry and drawing requests
 * from it. The layout counts characters from the frame's start and measures downward from its top,
 * while callers use whole-text indices and mostly y-up label coordinates, so the methods convert
 * in both directions, largely through lineGeometry and f2LineOffset. Public methods that need the
 * layout lock m_layoutMutex and then call layoutLocked; the private helpers and bounds take no
 * lock, as the mutex is not recursive. Without a layout, because the context went away before one
 * was made, they return empty results or draw nothing.
 */
#include "src/theme/F2AttributedLabel/F2AttributedLabelFrame.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/text/Utf16.h"
#include "platform/text/WordBoundaries.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"

using platform::ui::Point;
using platform::ui::Rect;

// The lines are fetched once and kept beside the layout they came from. Their character ranges
// count from the start of the frame, not of the whole text.
struct F2AttributedLabelFrame::Layout {
    platform::ui::TextLayout text;
    std::vector<platform::ui::TextLine> lines;
};

// One line in the label's space: its origin (left end of the baseline), its typographic
// extent and its characters (indices of the whole text).
struct F2AttributedLabelFrame::LineGeometry {
    double ox = 0, oy = 0, ascent = 0, descent = 0, width = 0;
    int32_t start = 0, length = 0;
    // Points into Layout::lines, so it is good only while that layout exists and the lock is held.
    const platform::ui::TextLine* line = nullptr;
};

namespace {

// The offset of a character's leading edge from its line's origin; the line's end for the
// index just past it.
double f2LineOffset(const platform::ui::TextLayout& layout, int32_t frameStart, const platform::ui::TextLine& line,
                    int32_t index) {
    // An index past the line belongs to the next line, where its character rectangle would be
    // measured, so the line's own width is returned instead. With a frame starting at 100 and a
    // line covering local 10 to 20, index 120 is local 20 and gives the full width.
    const auto local = static_cast<std::size_t>(index - frameStart);
    if (local >= line.range.end()) return line.rect.width();
    return layout.characterRect(local).x() - line.rect.x();
}

}  // namespace

std::shared_ptr<F2AttributedLabelFrame> F2AttributedLabelFrame::create(
    std::weak_ptr<const F2AttributedLabelContext> context, F2TextRange range, const Rect& storedBounds) {
    return std::make_shared<F2AttributedLabelFrame>(std::move(context), range, storedBounds);
}

F2AttributedLabelFrame::F2AttributedLabelFrame(std::weak_ptr<const F2AttributedLabelContext> context,
                                               F2TextRange range, const Rect& storedBounds)
    : m_context(std::move(context)), m_range(range), m_bounds(storedBounds) {}

// Defined here because destroying the unique_ptr needs the complete Layout type, which the header
// only declares.
F2AttributedLabelFrame::~F2AttributedLabelFrame() = default;

// Turns the top-down rectangle over within the context's height: with a total of 500, a frame
// stored at y 200 and 200 high has its bottom at 100. It must stay free of the lock, since methods
// already holding it call this.
Rect F2AttributedLabelFrame::bounds() const {
    const auto context = m_context.lock();
    const double totalHeight = context ? context->size().height : 0;
    return {m_bounds.x(), totalHeight - (m_bounds.y() + m_bounds.height()), m_bounds.width(), m_bounds.height()};
}

// Takes the lock because another thread may be making the layout, but does not cause one to be
// made.
bool F2AttributedLabelFrame::hasLayout() const {
    std::lock_guard lock(m_layoutMutex);
    return m_layout != nullptr;
}

// An existing layout is returned before the context is looked at, so a frame laid out once keeps
// its lines after the context is gone. Callers must handle null.
const F2AttributedLabelFrame::Layout* F2AttributedLabelFrame::layoutLocked() const {
    if (m_layout) return m_layout.get();
    const auto context = m_context.lock();
    if (!context) return nullptr;
    const auto& string = context->attributedString();
    auto layout = std::make_unique<Layout>();
    layout->text.setText(platform::text::substring(
        string.text, {static_cast<std::size_t>(m_range.location), static_cast<std::size_t>(m_range.length)}));
    // These settings repeat those in F2AttributedLabelContext::layOut. If one differed, lines
    // could break elsewhere and no longer fit the height and range this frame was given.
    layout->text.setFont(context->font());
    layout->text.setColor(context->color());
    layout->text.setMaxWidth(context->layoutWidth());
    layout->text.setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    layout->text.setLineSpacing(string.lineSpacing);
    layout->text.setAlignment(string.alignment.value_or(platform::ui::TextAlignment::Left));
    std::vector<platform::ui::TextRun> runs;
    for (const auto& run : string.runs) {
        // Capped before the cast, as run positions are size_t and could overflow the 32-bit range.
        const F2TextRange runRange{static_cast<int32_t>(std::min<std::size_t>(run.range.location, INT32_MAX)),
                                   static_cast<int32_t>(std::min<std::size_t>(run.range.length, INT32_MAX))};
        const F2TextRange overlap = CFRangeIntersection(runRange, m_range);
        if (!overlap.found()) continue;
        // Runs are cut to this frame and shifted to its start. For a frame {100, 50}, a run from
        // 90 to 120 overlaps in {100, 20} and is passed on as {0, 20}.
        runs.push_back({{static_cast<std::size_t>(overlap.location - m_range.location),
                         static_cast<std::size_t>(overlap.length)},
                        run.attributes});
    }
    layout->text.setRuns(std::move(runs));
    layout->lines = layout->text.lines();
    // Stored only when complete, so an exception on the way leaves m_layout empty and the next use
    // starts again.
    m_layout = std::move(layout);
    return m_layout.get();
}

// The layout measures down from the frame's top, so the baseline is subtracted from the top edge
// in label space. With a frame at y 100 and 200 high, a line from 0 to 20 with its baseline at 15
// gets oy 285, ascent 15 and descent 5, and so spans 280 to 300. The caller must pass a valid line
// number.
F2AttributedLabelFrame::LineGeometry F2AttributedLabelFrame::lineGeometry(const Layout& layout, int lineNo) const {
    const auto& line = layout.lines[static_cast<std::size_t>(lineNo)];
    const Rect frameBounds = bounds();
    LineGeometry g;
    g.line = &line;
    g.ox = frameBounds.x() + line.rect.x();
    g.oy = frameBounds.y() + frameBounds.height() - line.baseline;
    g.ascent = line.baseline - line.rect.y();
    g.descent = line.rect.maxY() - line.baseline;
    g.width = line.rect.width();
    g.start = m_range.location + static_cast<int32_t>(line.range.location);
    g.length = static_cast<int32_t>(line.range.length);
    return g;
}

int F2AttributedLabelFrame::lineCount() const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    return layout ? static_cast<int>(layout->lines.size()) : 0;
}

// Neither direction is rounded here, unlike in rectForIndex. A line number out of range gives the
// zero rectangle.
Rect F2AttributedLabelFrame::rectForLineNo(int lineNo) const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout || lineNo < 0 || lineNo >= static_cast<int>(layout->lines.size())) return {};
    const LineGeometry g = lineGeometry(*layout, lineNo);
    const double first = f2LineOffset(layout->text, m_range.location, *g.line, g.start);
    const double last = f2LineOffset(layout->text, m_range.location, *g.line, g.start + g.length);
    return {g.ox + first, g.oy - g.descent, last - first, g.ascent + g.descent};
}

// Finds the line holding the index and spans from that character's leading edge to the next one's.
// An index outside the frame's lines gives the zero rectangle.
Rect F2AttributedLabelFrame::rectForIndex(int32_t index) const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout) return {};
    for (int n = 0; n < static_cast<int>(layout->lines.size()); ++n) {
        const LineGeometry g = lineGeometry(*layout, n);
        if (index < g.start || index >= g.start + g.length) continue;
        // Measured from the line's origin, so centred and right-aligned text is found where it
        // is drawn.
        const double left = std::floor(g.ox + f2LineOffset(layout->text, m_range.location, *g.line, index));
        // Rounding outward makes the box cover the whole character: edges at 10.3 and 17.6 become
        // 10 and 18. Boxes of neighbouring characters may therefore overlap by up to a point. For
        // the last character of a line, index + 1 resolves to the line's end.
        const double right = std::ceil(g.ox + f2LineOffset(layout->text, m_range.location, *g.line, index + 1));
        return {left, g.oy - g.descent, right - left, g.ascent + g.descent};
    }
    return {};
}

// Adds one rectangle for each line the range touches. Returns none rather than an empty path when
// nothing overlaps, which frameForRange relies on to skip the frame.
std::optional<platform::ui::Path> F2AttributedLabelFrame::newPathForRange(F2TextRange range) const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout) return std::nullopt;
    std::optional<platform::ui::Path> path;
    for (int n = 0; n < static_cast<int>(layout->lines.size()); ++n) {
        const LineGeometry g = lineGeometry(*layout, n);
        const F2TextRange overlap = CFRangeIntersection({g.start, g.length}, range);
        if (!overlap.found()) continue;
        // Rounded relative to the line's origin, before ox is added, so with centred or
        // right-aligned text the final edges need not fall on whole points.
        const double x0 = std::floor(f2LineOffset(layout->text, m_range.location, *g.line, overlap.location));
        const double x1 = std::ceil(f2LineOffset(layout->text, m_range.location, *g.line, overlap.end()));
        const double ascent = std::ceil(g.ascent);
        const double descent = std::ceil(g.descent);
        Rect rect{g.ox + x0, g.oy - descent, x1 - x0, ascent + descent};
        // The frame's first line is widened by a point above and below: y 280 with height 20
        // becomes y 279 with height 22.
        if (n == 0) rect = {rect.x(), rect.y() - 1, rect.width(), rect.height() + 2};
        if (!path) path.emplace();
        path->addRect(rect);
    }
    return path;
}

// Compares the centre of each character with the point and keeps the nearest one inside the 50 x
// 50 square. Lines that miss the square are skipped before their characters are measured.
int32_t F2AttributedLabelFrame::closestIndexToPoint(Point p, const char* attribute) const {
    const auto context = m_context.lock();
    if (!context) return -1;
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout) return -1;
    const Rect square{p.x - 25, p.y - 25, 50, 50};
    double best = FLT_MAX;
    int32_t result = -1;
    for (int n = 0; n < static_cast<int>(layout->lines.size()); ++n) {
        const LineGeometry g = lineGeometry(*layout, n);
        const double first = f2LineOffset(layout->text, m_range.location, *g.line, g.start);
        const double last = f2LineOffset(layout->text, m_range.location, *g.line, g.start + g.length);
        // The extra point of height also raises the line's middle, used for the candidates below,
        // by half a point.
        const Rect lineRect{g.ox + first, g.oy - g.descent, last - first, g.ascent + g.descent + 1};
        if (g.length < 1 || !square.intersects(lineRect)) continue;
        double offset = first;
        for (int32_t j = g.start; j < g.start + g.length; ++j) {
            const double next = f2LineOffset(layout->text, m_range.location, *g.line, j + 1);
            const double here = offset;
            // Moved on before the tests that may skip this character; otherwise the next one would
            // start from an outdated edge. Carrying the edge along also means each one is measured
            // only once.
            offset = next;
            if (attribute && !context->hasAttribute(attribute, j)) continue;
            // The middle of the character: edges at 10 and 18 from the line's origin give 14.
            const Point candidate{g.ox + here + (next - here) * 0.5, lineRect.midY()};
            if (!square.contains(candidate)) continue;
            const double distance = CGPointDistanceToPoint(candidate, p);
            // Strictly less, so the earlier character wins a tie.
            if (distance < best) {
                best = distance;
                result = j;
            }
        }
    }
    return result;
}

// Gives a caret position in whole-text indices, which may be one past the line's last character;
// the context's method of the same name deals with the end of the text.
int32_t F2AttributedLabelFrame::indexForPoint(Point p) const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout) return -1;
    const Rect frameBounds = bounds();
    // From the frame's top, as the layout measures.
    const double fromTop = frameBounds.height() - (p.y - frameBounds.y());
    for (const auto& line : layout->lines) {
        // Lines are chosen by baseline, not by their boxes. With baselines at 15 and 35, a point
        // 18 below the top belongs to the second line, and a point at or below the last baseline
        // gives -1.
        if (fromTop >= line.baseline) continue;
        // The line is already chosen, so the point's own height is replaced by the baseline and
        // only its x decides. The clamp keeps the caret in this line when the point lies beside
        // it.
        std::size_t local = layout->text.caretIndexAt({p.x - frameBounds.x(), line.baseline});
        local = std::clamp(local, line.range.location, line.range.end());
        return m_range.location + static_cast<int32_t>(local);
    }
    return -1;
}

// Words are looked up in the context's whole string, limited to the line holding the index, so the
// ranges need no shift from frame to text indices.
F2TextRange F2AttributedLabelFrame::wordRangeContainsIndex(int32_t index) const {
    const auto context = m_context.lock();
    if (!context) return {};
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout) return {};
    for (const auto& line : layout->lines) {
        const auto start = static_cast<std::size_t>(m_range.location) + line.range.location;
        if (static_cast<std::size_t>(index) < start || static_cast<std::size_t>(index) >= start + line.range.length)
            continue;
        for (const auto& word : platform::text::wordRanges(context->attributedString().text, {start, line.range.length})) {
            // The end is included, so in "foo bar" index 3, the space, still gives {0, 3}. Where
            // two words both qualify, the first is returned.
            if (word.location <= static_cast<std::size_t>(index) && static_cast<std::size_t>(index) <= word.end())
                return {static_cast<int32_t>(word.location), static_cast<int32_t>(word.length)};
        }
    }
    return {};
}

// Draws top-down without turning the context over, unlike drawLine and drawTruncatedLine. The lock
// is held throughout because drawing uses the shared layout.
void F2AttributedLabelFrame::draw(platform::ui::GraphicsContext& gc, Point topLeft) const {
    std::lock_guard lock(m_layoutMutex);
    if (const Layout* layout = layoutLocked()) layout->text.draw(gc, topLeft);
}

std::vector<Point> F2AttributedLabelFrame::lineOrigins() const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    std::vector<Point> origins;
    if (!layout) return origins;
    const Rect frameBounds = bounds();
    for (int n = 0; n < static_cast<int>(layout->lines.size()); ++n) {
        const LineGeometry g = lineGeometry(*layout, n);
        // Taking the frame's corner off again makes the origins independent of where the frame
        // stands in the label. A line with oy 285 in a frame at y 100 gives 185.
        origins.push_back({g.ox - frameBounds.x(), g.oy - frameBounds.y()});
    }
    return origins;
}

namespace {

// Text draws y-down: turn the y-up context over around the line's origin for the drawing.
template <class Draw>
void f2DrawUpright(platform::ui::GraphicsContext& gc, Point origin, Draw&& draw) {
    gc.save();
    // Translating first puts the line's origin at zero, so the flip leaves it in place. Flipping
    // first would negate the vertical offset as well.
    gc.translate(origin.x, origin.y);
    gc.scaleBy(1, -1);
    draw();
    gc.restore();
}

}  // namespace

// A line number out of range, or a frame without a layout, draws nothing.
void F2AttributedLabelFrame::drawLine(platform::ui::GraphicsContext& gc, int lineNo, Point origin) const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout || lineNo < 0 || lineNo >= static_cast<int>(layout->lines.size())) return;
    f2DrawUpright(gc, origin, [&] { layout->text.drawLine(gc, static_cast<std::size_t>(lineNo), {0, 0}); });
}

bool F2AttributedLabelFrame::drawTruncatedLine(platform::ui::GraphicsContext& gc, int lineNo, Point origin,
                                               const platform::ui::TruncationToken& token) const {
    std::lock_guard lock(m_layoutMutex);
    const Layout* layout = layoutLocked();
    if (!layout || lineNo < 0 || lineNo >= static_cast<int>(layout->lines.size())) return false;
    const auto index = static_cast<std::size_t>(lineNo);
    // Using the line's own ink width as the limit makes the token take the place of the last
    // characters instead of being added beyond them.
    const double width = layout->text.lineInkBounds(index).width();
    const auto cut = layout->text.truncatedLine(index, width, token);
    if (!cut) return false;
    f2DrawUpright(gc, origin, [&] { cut->drawLine(gc, 0, {0, 0}); });
    return true;
}
