/*
 * Shows two values as markers on a thin track. The value setters only store the number and ask for
 * layout; `layoutSubviews` then sizes the track and places both markers from its frame. NaN stands
 * for "no value" and is the state after `setUp` and after reuse.
 */
#include "src/datagrid/cells/F2GridViewDotPlotCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/Screen.h"
#include "src/datagrid/cells/F2GridDotView.h"

namespace {
constexpr float kNoPlot = std::numeric_limits<float>::quiet_NaN();
// Rounds to whole device pixels so edges stay sharp: at scale 2, 3.3 points become 7 pixels, which
// is 3.5 points.
double dotPixels(double points) {
    const double scale = platform::ui::Screen::main().scale();
    return std::round(points * scale) / scale;
}
}  // namespace

void F2GridViewDotPlotCell::setUp() {
    F2GridViewCell::setUp();
    const auto content = contentView()->bounds();
    m_track = platform::ui::View::create({0, 0, content.width(), kTrackHeight});
    m_track->setBackgroundColor(m_trackColor);
    m_dot1View = F2GridDotView::create({0, 0, kDotSize, kDotSize});
    m_dot2View = F2GridDotView::create({0, 0, kDotSize, kDotSize});
    m_dot1View->setBackgroundColor(contentView()->backgroundColor());
    m_dot2View->setBackgroundColor(contentView()->backgroundColor());
    m_dot1View->setShape(0);
    m_dot2View->setShape(1);
    // The track goes in first so that the markers lie over it; at equal values the diamond covers
    // the circle.
    contentView()->addSubview(m_track);
    contentView()->addSubview(m_dot1View);
    contentView()->addSubview(m_dot2View);
    m_plot1Value = kNoPlot;
    m_plot2Value = kNoPlot;
}

void F2GridViewDotPlotCell::setPlot1Value(float value) {
    // NaN never equals itself, so setting it again still asks for a layout.
    if (value == m_plot1Value) return;
    m_plot1Value = value;
    setNeedsLayout();
}

void F2GridViewDotPlotCell::setPlot2Value(float value) {
    if (value == m_plot2Value) return;
    m_plot2Value = value;
    setNeedsLayout();
}

void F2GridViewDotPlotCell::setPlot1Color(std::optional<Color> color) {
    // Needs the marker made in `setUp`.
    if (color) m_dot1View->setDotColor(*color);
}

void F2GridViewDotPlotCell::setPlot2Color(std::optional<Color> color) {
    if (color) m_dot2View->setDotColor(*color);
}

void F2GridViewDotPlotCell::setHighlighted(bool highlighted, bool animated) {
    F2GridViewCell::setHighlighted(highlighted, animated);
    if (m_track) m_track->setBackgroundColor(highlighted ? m_highlightedTrackColor : m_trackColor);
}

void F2GridViewDotPlotCell::prepareForReuse() {
    F2GridViewCell::prepareForReuse();
    setPlot1Value(kNoPlot);
    setPlot2Value(kNoPlot);
}

void F2GridViewDotPlotCell::layoutSubviews() {
    F2GridViewCell::layoutSubviews();
    // The track is null until `setUp` has made it, and the markers are made along with it.
    if (!m_track) return;
    const auto content = contentView()->bounds();
    const double trackLeft = kTrackInset;
    const double trackWidth = content.width() - kTrackInset - trackLeft;
    // The track must have its new frame before the markers are placed, as `placeDot` reads it.
    m_track->setFrame({trackLeft, dotPixels((content.height() - kTrackHeight) * 0.5), trackWidth, kTrackHeight});
    placeDot(*m_dot1View, m_plot1Value);
    placeDot(*m_dot2View, m_plot2Value);
}

void F2GridViewDotPlotCell::placeDot(F2GridDotView& dot, float value) {
    if (std::isnan(value)) {
        dot.setHidden(true);
        return;
    }
    dot.setHidden(false);
    const auto content = contentView()->bounds();
    const auto track = m_track->frame();
    // Clamped to the track's ends: with a track from 5 to 105, a value of 0.25 gives 30 and 1.5
    // gives 105. An 8 point marker centred on 30 starts at 26.
    const double centre = track.x() + std::min(track.width(), std::max(0.0, track.width() * value));
    const auto size = dot.frame().size;
    dot.setFrame({dotPixels(centre - size.width / 2), dotPixels((content.height() - size.height) * 0.5), size.width, size.height});
    dot.setNeedsDisplay();
}
