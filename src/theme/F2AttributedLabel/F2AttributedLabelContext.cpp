/*
 * Lays a text out once at a given width, cuts the resulting lines into stacked frames, and answers
 * point, index and range questions by finding the frames concerned and combining their answers.
 * Frames are stored from the top down and ask this object for its total height to turn themselves
 * into y-up space, so positions are meaningful only once layOut has finished. The temporary layout
 * of the whole text is dropped afterwards; each frame lays out its own piece when first asked.
 * Indices count UTF-16 units from the start of the whole text, and -1 means no character.
 */
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/text/Utf16.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelFrame.h"

using platform::ui::Point;
using platform::ui::Rect;

namespace {

// Not a hard limit: a single line taller than this still becomes a frame of its own.
constexpr double kF2FrameMaxHeight = 200;
constexpr int32_t kF2FrameMaxCharacters = 100000;
// Below any character's width: wraps after every character instead of not wrapping at all.
constexpr double kF2NarrowestWidth = 0.01;
// Measured heights are sums of fractions; this much over a whole point is rounding noise.
constexpr double kF2HeightTolerance = 1e-6;

}  // namespace

// Building takes two steps because layOut hands the frames a weak pointer to this object, and
// weak_from_this is still empty while the constructor runs. An object made through the constructor
// alone has no frames and no height.
std::shared_ptr<F2AttributedLabelContext> F2AttributedLabelContext::create(
    platform::ui::AttributedString attributedString, double width, std::weak_ptr<F2AttributedLabel> attributedLabel,
    platform::ui::Font font, platform::ui::Color color) {
    auto context = std::make_shared<F2AttributedLabelContext>(std::move(attributedString), width,
                                                              std::move(attributedLabel), std::move(font), color);
    context->layOut();
    return context;
}

F2AttributedLabelContext::F2AttributedLabelContext(platform::ui::AttributedString attributedString, double width,
                                                   std::weak_ptr<F2AttributedLabel> attributedLabel,
                                                   platform::ui::Font font, platform::ui::Color color)
    : m_attributedString(std::move(attributedString)),
      m_attributedLabel(std::move(attributedLabel)),
      m_size{width, 0},
      m_font(std::move(font)),
      m_color(color) {
    // Reads the member, since the parameter has already been moved from. Lengths beyond INT32_MAX
    // are capped because text indices are 32-bit here.
    const auto length = platform::text::utf16Length(m_attributedString.text);
    m_attributedStringRange = {0, static_cast<int32_t>(std::min<std::size_t>(length, INT32_MAX))};
}

F2AttributedLabelContext::~F2AttributedLabelContext() = default;

// Only wrapping uses the substitute width. m_size.width keeps the value it was given, and so do
// the frames' rectangles.
double F2AttributedLabelContext::layoutWidth() const {
    return m_size.width > 0 ? m_size.width : kF2NarrowestWidth;
}

void F2AttributedLabelContext::layOut() {
    const int32_t length = m_attributedStringRange.length;
    // Empty text leaves no frames and a height of 0, so point and index lookups find nothing.
    if (length == 0) return;
    // Font, width, wrapping, spacing, alignment and runs must match what
    // F2AttributedLabelFrame::layoutLocked sets, because each frame wraps its own piece again and
    // has to break lines at the same places for the heights measured here to fit.
    platform::ui::TextLayout whole(m_attributedString.text, m_font, m_color);
    whole.setMaxWidth(layoutWidth());
    whole.setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    whole.setLineSpacing(m_attributedString.lineSpacing);
    whole.setAlignment(m_attributedString.alignment.value_or(platform::ui::TextAlignment::Left));
    whole.setRuns(m_attributedString.runs);
    auto lines = whole.lines();
    // A trailing line break leaves an empty last line with no character to give a frame.
    while (!lines.empty() && lines.back().range.length == 0) lines.pop_back();
    // Weak, because this object owns the frames; a strong pointer back would keep both alive for
    // good.
    const std::weak_ptr<const F2AttributedLabelContext> self = weak_from_this();
    const std::size_t count = lines.size();
    std::size_t first = 0;
    int32_t location = 0;
    while (first < count && location < length) {
        // Every frame takes at least one line, so a width where nothing fits still ends.
        const double top = lines[first].rect.y();
        // A group of lines ends where the next line begins, so spacing between two frames is
        // counted in the upper one. The last line has no successor and ends at its own bottom.
        auto bottomAfter = [&](std::size_t last) {
            return last + 1 < count ? lines[last + 1].rect.y() : lines[last].rect.maxY();
        };
        std::size_t last = first;
        // Adds lines while the frame stays within both limits. With 25 lines of 20 points, ten
        // lines reach exactly 200 and are kept, an eleventh would make 220, so the frames hold 10,
        // 10 and 5 lines.
        while (last + 1 < count) {
            const double height = bottomAfter(last + 1) - top;
            const auto characters = lines[last + 1].range.end() - static_cast<std::size_t>(location);
            if (height > kF2FrameMaxHeight + kF2HeightTolerance || characters > kF2FrameMaxCharacters) break;
            ++last;
        }
        // The last frame runs to the end of the text whatever its last line reports, so no
        // trailing character is left without a frame.
        const int32_t end = last + 1 < count ? static_cast<int32_t>(lines[last].range.end()) : length;
        // Whole-point heights keep frame edges on whole points. A sum of 40.0000001 stays 40
        // instead of growing to 41, while 40.2 does become 41.
        const double height = std::ceil(bottomAfter(last) - top - kF2HeightTolerance);
        // At least one character is taken so that location always advances; the loop condition
        // guarantees that one is left. The rectangle is top-down, its y being the height of the
        // frames so far, so m_size.height may grow only after this.
        m_frames.push_back(F2AttributedLabelFrame::create(self, {location, std::clamp(end - location, 1, length - location)},
                                                          Rect{0, m_size.height, m_size.width, height}));
        m_size.height += height;
        location = m_frames.back()->range().end();
        first = last + 1;
    }
}

std::shared_ptr<F2AttributedLabelFrame> F2AttributedLabelContext::frameContainsPoint(Point p) const {
    for (const auto& frame : m_frames)
        if (frame->bounds().contains(p)) return frame;
    return nullptr;
}

std::shared_ptr<F2AttributedLabelFrame> F2AttributedLabelContext::frameContainsIndex(int32_t index) const {
    for (const auto& frame : m_frames)
        if (frame->range().contains(index)) return frame;
    return nullptr;
}

std::vector<std::shared_ptr<F2AttributedLabelFrame>> F2AttributedLabelContext::framesIntersectRect(
    const Rect& rect) const {
    std::vector<std::shared_ptr<F2AttributedLabelFrame>> result;
    for (const auto& frame : m_frames)
        if (frame->bounds().intersects(rect)) result.push_back(frame);
    return result;
}

std::vector<std::shared_ptr<F2AttributedLabelFrame>> F2AttributedLabelContext::framesIntersectRange(
    F2TextRange range) const {
    std::vector<std::shared_ptr<F2AttributedLabelFrame>> result;
    for (const auto& frame : m_frames)
        if (CFRangeIntersection(frame->range(), range).found()) result.push_back(frame);
    return result;
}

// A frame may answer with the caret position after the last character, which is no character. In a
// text of length 5 such a 5 becomes 4.
int32_t F2AttributedLabelContext::indexForPoint(Point p) const {
    const auto frame = frameContainsPoint(p);
    if (!frame) return -1;
    const int32_t index = frame->indexForPoint(p);
    return index == length() ? length() - 1 : index;
}

// The caret position can lie just after the character under the point, so the previous character
// is tried first. If the caret is 5 and the box of character 4 contains the point, the answer is
// 4, otherwise 5.
int32_t F2AttributedLabelContext::indexAtOrAfterPoint(Point p) const {
    const int32_t b = indexForPoint(p);
    const int32_t c = b > 0 ? b - 1 : b;
    return frameForIndex(c).contains(p) ? c : b;
}

// Steps back one character when the box of the index found does not contain the point. The
// fallback never goes below 0, so even a lookup that gave -1 can end as 0 here.
int32_t F2AttributedLabelContext::indexAtOrBeforePoint(Point p) const {
    const int32_t b = indexAtOrAfterPoint(p);
    const int32_t c = b > 0 ? b - 1 : 0;
    return frameForIndex(b).contains(p) ? b : c;
}

Rect F2AttributedLabelContext::frameForIndex(int32_t index) const {
    const auto frame = frameContainsIndex(index);
    return frame ? frame->rectForIndex(index) : Rect{};
}

// A range may span several frames, so the outlines of its parts are gathered into one path first.
// The result carries the rounding and first-line margin that newPathForRange adds, and is
// therefore a little larger than the bare text.
Rect F2AttributedLabelContext::frameForRange(F2TextRange range) const {
    if (range.location == -1 || range.length <= 0) return {};
    std::optional<platform::ui::Path> combined;
    for (const auto& frame : m_frames) {
        const F2TextRange overlap = CFRangeIntersection(range, frame->range());
        if (!overlap.found()) continue;
        if (auto path = frame->newPathForRange(overlap)) {
            if (!combined) combined.emplace();
            combined->addPath(*path);
        }
    }
    return combined ? combined->boundingBox() : Rect{};
}

F2TextRange F2AttributedLabelContext::wordRangeContainsIndex(int32_t index) const {
    const auto frame = frameContainsIndex(index);
    return frame ? frame->wordRangeContainsIndex(index) : F2TextRange{};
}

// Each frame near the point offers its own best character, and these are compared by the centre of
// their rectangles. The test on result accepts the first offer whatever best holds; on a tie the
// upper frame wins.
int32_t F2AttributedLabelContext::closestIndexToPoint(Point p, const char* attribute) const {
    const Rect square{p.x - 25, p.y - 25, 50, 50};
    int32_t result = -1;
    double best = 0;
    for (const auto& frame : framesIntersectRect(square)) {
        const int32_t j = frame->closestIndexToPoint(p, attribute);
        if (j < 0) continue;
        const Rect r = frame->rectForIndex(j);
        const double distance = CGPointDistanceToPoint({r.midX(), r.midY()}, p);
        if (result < 0 || distance < best) {
            result = j;
            best = distance;
        }
    }
    return result;
}

bool F2AttributedLabelContext::hasAttribute(const char* attribute, int32_t index) const {
    return attributeValue(attribute, index).has_value();
}

// The link attribute is the one name known here. The negative check has to precede the cast to an
// unsigned index. A run with an empty link counts as having none, so it does not hide a link from
// an earlier overlapping run.
std::optional<std::string> F2AttributedLabelContext::attributeValue(const char* attribute, int32_t index) const {
    if (!attribute || std::strcmp(attribute, kF2AttributedLabelLinkAttributeName) != 0 || index < 0) return std::nullopt;
    std::optional<std::string> value;
    // Later runs win where runs overlap.
    for (const auto& run : m_attributedString.runs)
        if (run.range.contains(static_cast<std::size_t>(index)) && !run.attributes.link.empty())
            value = run.attributes.link;
    return value;
}

// Treats both ends of each run as edges and takes the nearest on either side of the index, so the
// order of runs does not matter. With runs 3 to 8 and 6 to 12 in a text of 20, index 7 gives start
// 6 and end 8, hence {6, 2}. The index must lie within the text.
F2TextRange F2AttributedLabelContext::effectiveRange(int32_t index) const {
    const auto at = static_cast<std::size_t>(index);
    const auto total = static_cast<std::size_t>(length());
    std::size_t start = 0, end = total;
    for (const auto& run : m_attributedString.runs) {
        for (std::size_t edge : {run.range.location, std::min(run.range.end(), total)}) {
            if (edge <= at) start = std::max(start, edge);
            else end = std::min(end, edge);
        }
    }
    return {static_cast<int32_t>(start), static_cast<int32_t>(end - start)};
}

std::optional<std::string> F2AttributedLabelContext::valueForAttribute(const char* attribute, Point p,
                                                                       F2TextRange* range) const {
    const int32_t index = closestIndexToPoint(p, attribute);
    // Also rejects the -1 of a failed search, before effectiveRange would cast it to unsigned. The
    // caller's range is then left untouched.
    if (!m_attributedStringRange.contains(index)) return std::nullopt;
    if (range) *range = effectiveRange(index);
    return attributeValue(attribute, index);
}
