/*
 * Draws a row of four markers and lights as many from the left as the level says. The level can be
 * set as a number or as a text key, and each setter derives the other form from the one it is
 * given. Setters only store and ask for a redraw; draw reads the stored values later.
 */
#include "src/datagrid/cells/F2QuoteLineNewsHeatView.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/ui/GraphicsContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

// The position of a key is its level.
constexpr std::array<std::string_view, 5> kLevelKeys{"0", "1", "2", "3", "4"};

}  // namespace

std::shared_ptr<F2QuoteLineNewsHeatView> F2QuoteLineNewsHeatView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2QuoteLineNewsHeatView>(frame);
}

F2QuoteLineNewsHeatView::F2QuoteLineNewsHeatView(const platform::ui::Rect& frame)
    : View(frame), markerColor_(UIColorF2Theme::F2amber2()), highlightedMarkerColor_(UIColorF2Theme::F2amber()) {
    // The markers fill only part of the bounds, so the view must not claim to cover what lies
    // behind it.
    setOpaque(false);
}

void F2QuoteLineNewsHeatView::setLevel(std::uint32_t level) {
    if (level == level_) return;
    level_ = level;
    // Level 3 gives key "3". Level 7 has no entry, so the key is cleared while level() still
    // returns 7.
    if (level < kLevelKeys.size()) {
        levelKey_ = std::string(kLevelKeys[level]);
    } else {
        levelKey_.reset();
    }
    setNeedsDisplay();
}

void F2QuoteLineNewsHeatView::setLevelKey(std::optional<std::string> key) {
    if (key == levelKey_) return;
    levelKey_ = std::move(key);
    // Starting from no level means that a key without a match, such as "5" or "02", or no key at
    // all, ends as kNoLevel. The loop tests levelKey_ before reading it.
    level_ = kNoLevel;
    for (std::uint32_t i = 0; levelKey_ && i < kLevelKeys.size(); ++i) {
        if (*levelKey_ == kLevelKeys[i]) level_ = i;
    }
    setNeedsDisplay();
}

// Marker size and gap also change what sizeThatFits returns, but only a redraw is asked for here,
// so the owner has to size the view again.
void F2QuoteLineNewsHeatView::setMarkerSize(platform::ui::Size size) {
    if (size == markerSize_) return;
    markerSize_ = size;
    setNeedsDisplay();
}

void F2QuoteLineNewsHeatView::setMarkerGap(double gap) {
    if (gap == markerGap_) return;
    markerGap_ = gap;
    setNeedsDisplay();
}

void F2QuoteLineNewsHeatView::setMarkerColor(const Color& color) {
    if (color == markerColor_) return;
    markerColor_ = color;
    setNeedsDisplay();
}

void F2QuoteLineNewsHeatView::setHighlightedMarkerColor(const Color& color) {
    if (color == highlightedMarkerColor_) return;
    highlightedMarkerColor_ = color;
    setNeedsDisplay();
}

platform::ui::Size F2QuoteLineNewsHeatView::sizeThatFits(platform::ui::Size) const {
    // With the default size and gap this is 4 * 5 + 3 * 2 = 26 wide and 5 high.
    return {kMarkerCount * markerSize_.width + (kMarkerCount - 1) * markerGap_, markerSize_.height};
}

void F2QuoteLineNewsHeatView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    View::draw(context, rect);
    // A level above the last key has no key either: nothing to show.
    if (level_ == kNoLevel || level_ > static_cast<std::uint32_t>(kMarkerCount)) return;
    const double y = std::round((bounds().height() - markerSize_.height) / 2);
    double x = 0;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kMarkerCount); ++i) {
        // Level 2 lights markers 0 and 1. Level 0 still draws all four, unlit, unlike kNoLevel,
        // which draws none.
        context.setFillColor(i < level_ ? highlightedMarkerColor_ : markerColor_);
        context.fillRect({x, y, markerSize_.width, markerSize_.height});
        // By default the markers start at x = 0, 7, 14 and 21.
        x += markerSize_.width + markerGap_;
    }
}
