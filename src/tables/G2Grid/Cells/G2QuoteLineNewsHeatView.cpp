/*
 * Draws a row of four bars split into two colours at the current level. The level can be set as a
 * number or as a text key; each setter updates the other form too, and draw() uses only the
 * number. Setters ignore an unchanged value, so a repeated assignment costs no redraw.
 */
#include "src/tables/G2Grid/Cells/G2QuoteLineNewsHeatView.h"

#include <array>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "src/tables/G2Grid/G2GridNotFound.h"

namespace {

const std::array<const char*, 5>& newsHeatKeys() {
    static const std::array<const char*, 5> keys = {"0", "1", "2", "3", "4"};
    return keys;
}

}  // namespace

std::shared_ptr<G2QuoteLineNewsHeatView> G2QuoteLineNewsHeatView::create(const platform::ui::Rect& frame) {
    return std::make_shared<G2QuoteLineNewsHeatView>(frame);
}

G2QuoteLineNewsHeatView::G2QuoteLineNewsHeatView(const platform::ui::Rect& frame) : View(frame) {
    setBackgroundColor(Color::clear());
}

void G2QuoteLineNewsHeatView::setLevel(std::uint32_t level) {
    if (level == level_) return;
    level_ = level;
    // Levels 0 to 4 have a key of the same digit; the size check keeps a larger level from
    // indexing past the array and leaves the key empty.
    levelKey_ = level < newsHeatKeys().size() ? std::optional<std::string>(newsHeatKeys()[level]) : std::nullopt;
    setNeedsDisplay();
}

void G2QuoteLineNewsHeatView::setLevelKey(std::optional<std::string> key) {
    if (key == levelKey_) return;
    levelKey_ = std::move(key);
    // Starting from not-found covers both an empty key and one that matches nothing; "3" ends as
    // level 3.
    level_ = kG2GridNotFound;
    for (std::uint32_t i = 0; i < newsHeatKeys().size() && levelKey_; ++i) {
        if (*levelKey_ == newsHeatKeys()[i]) level_ = i;
    }
    setNeedsDisplay();
}

void G2QuoteLineNewsHeatView::setMarkerSize(platform::ui::Size size) {
    if (size == markerSize_) return;
    markerSize_ = size;
    setNeedsDisplay();
}

void G2QuoteLineNewsHeatView::setMarkerGap(double gap) {
    if (gap == markerGap_) return;
    markerGap_ = gap;
    setNeedsDisplay();
}

void G2QuoteLineNewsHeatView::setMarkerColor(std::optional<Color> color) {
    if (color == markerColor_) return;
    markerColor_ = color;
    setNeedsDisplay();
}

void G2QuoteLineNewsHeatView::setHighlightedMarkerColor(std::optional<Color> color) {
    if (color == highlightedMarkerColor_) return;
    highlightedMarkerColor_ = color;
    setNeedsDisplay();
}

platform::ui::Size G2QuoteLineNewsHeatView::sizeThatFits(platform::ui::Size) const {
    // Four bars have three gaps between them: the default 5 by 5 marker with gap 2 needs 26 by 5.
    return {4 * markerSize_.width + 3 * markerGap_, markerSize_.height};
}

void G2QuoteLineNewsHeatView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    View::draw(context, rect);
    if (level_ == kG2GridNotFound) return;
    // Centres the bars vertically on a whole coordinate: height 20 with 5-high markers gives 7.5,
    // rounded to 8.
    const double y = std::round((bounds().height() - markerSize_.height) * 0.5);
    double x = 0;
    std::optional<Color> fill = highlightedMarkerColor_;
    for (std::uint32_t i = 0; i < 4; ++i) {
        // The colour switches once, at the bar whose index equals the level. Level 2 paints bars 0
        // and 1 highlighted and bars 2 and 3 plain; level 4 matches no index, so all four stay
        // highlighted.
        if (i == level_) fill = markerColor_;
        if (fill) {
            context.setFillColor(*fill);
            context.fillRect({x, y, markerSize_.width, markerSize_.height});
        }
        // Advances even when no colour was set, so a skipped bar leaves its place empty.
        x += markerSize_.width + markerGap_;
    }
}
