/*
 * Draws the history of round trips as a line over a coloured background, with time running to the
 * right and longer round trips further down. The upper part of the height holds the plot and the
 * rest a band of clock times. One page is the original frame's width and stands for the chosen
 * timespan; when the data covers more, the view grows by whole pages inside its scroll view.
 * draw() fetches the history once and derives points and time lines from it, so all layers agree.
 * Changes of data may be reported from elsewhere, but the view itself is touched on the main
 * queue.
 */
#include "src/terminal/ui/Heartbeat/KXAHeartbeatGraph.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ScrollView.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/Heartbeat/KXAUtils.h"

namespace ui = platform::ui;

namespace {

// Relies on the entries being in order of time, oldest first. Fewer than two entries span nothing,
// which also keeps front() and back() off an empty vector.
double graphSpanSeconds(const std::vector<KXAHeartbeatData>& data) {
    if (data.size() < 2) return 0;
    return data.back().eventTime.timeIntervalSince(data.front().eventTime);
}

const ui::Color kGraphDarkGrey(0.33, 0.33, 0.33, 1);

}  // namespace

std::shared_ptr<KXAHeartbeatGraph> KXAHeartbeatGraph::create(const KXAHeartbeatGraphInfo& info, std::shared_ptr<KXAHeartbeatDataManager> dataMgr) {
    return std::make_shared<KXAHeartbeatGraph>(info, std::move(dataMgr));
}

KXAHeartbeatGraph::KXAHeartbeatGraph(const KXAHeartbeatGraphInfo& info, std::shared_ptr<KXAHeartbeatDataManager> dataMgr)
    : View(info.frame), m_originalFrame(info.frame), m_dataMgr(std::move(dataMgr)), m_info(info), m_timespanSeconds(info.timespanSeconds) {
    // Units of height per millisecond: a plot 200 high with a maximum of 1000 ms gives 0.2, so 250
    // ms lie 50 below the top. The lower bound of 1 avoids a division by zero.
    m_yRatio = info.frame.size.height * kGraphShare / std::max<std::uint32_t>(1, info.maxMilliseconds);
    // The timespan is a divisor later on, so 0 is replaced here and refused in updateTimespan().
    if (m_timespanSeconds == 0) m_timespanSeconds = 300;
    setOpaque(false);
    setBackgroundColor(ui::Color::clear());
    setAccessibilityIdentifier("terminal.heartbeatGraph");
}

void KXAHeartbeatGraph::setInfo(const KXAHeartbeatGraphInfo& info) {
    m_info = info;
    // The ratio depends on the frame height and the maximum, so it has to be renewed together with
    // the info. The page width and the current timespan stay as they were.
    m_yRatio = info.frame.size.height * kGraphShare / std::max<std::uint32_t>(1, info.maxMilliseconds);
    setNeedsDisplay();
}

void KXAHeartbeatGraph::setDataMgr(std::shared_ptr<KXAHeartbeatDataManager> dataMgr) {
    m_dataMgr = std::move(dataMgr);
    setNeedsDisplay();
}

// A page is begun as soon as the previous one is full: with a timespan of 300 s, a span of 299 s
// needs 1 page, 300 s need 2 and 650 s need 3. Without data the answer is 1.
int KXAHeartbeatGraph::pageCount(const std::vector<KXAHeartbeatData>& data, std::uint32_t timespanSeconds) {
    if (timespanSeconds == 0) return 1;
    return static_cast<int>(std::floor(graphSpanSeconds(data) / timespanSeconds)) + 1;
}

// The first moment at which resize() can find the enclosing scroll view, since the constructor
// runs before there is a superview.
void KXAHeartbeatGraph::didMoveToSuperview() {
    if (!m_dataMgr) return;
    const int pages = pageCount(m_dataMgr->heartbeatData(), m_timespanSeconds);
    if (pages >= 2) resize(pages);
}

void KXAHeartbeatGraph::updateTimespan(std::uint32_t seconds) {
    if (seconds == 0) return;
    const auto data = m_dataMgr ? m_dataMgr->heartbeatData() : std::vector<KXAHeartbeatData>{};
    // Counted with the old timespan, so this must come before the assignment below.
    const int before = pageCount(data, m_timespanSeconds);
    m_timespanSeconds = seconds;
    const int after = pageCount(data, seconds);
    if (after != before) resize(after);
    // Needed even when the page count is unchanged, because the horizontal scale depends on the
    // timespan.
    setNeedsDisplay();
}

void KXAHeartbeatGraph::resize(int pages) {
    if (pages < 1) pages = 1;
    ui::Rect frame = m_originalFrame;
    // The width is always a multiple of the original one, not of the current one, so repeated
    // calls do not add up.
    frame.size.width = m_originalFrame.size.width * pages;
    setFrame(frame);
    // In a superview of another kind, or without one, only the frame changes.
    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(superview())) {
        scroll->setContentSize(frame.size);
        scroll->scrollRectToVisible(frame, true);
    }
    setNeedsDisplay();
}

void KXAHeartbeatGraph::dataUpdated(KXAHeartbeatDataManager& manager) {
    const auto data = manager.heartbeatData();
    const auto seconds = static_cast<long long>(graphSpanSeconds(data));
    const auto t = static_cast<long long>(m_timespanSeconds);
    std::weak_ptr<KXAHeartbeatGraph> weakSelf = sharedAs<KXAHeartbeatGraph>();
    // 0 stands for no change of size. With a timespan of 300 s, a span of 600 s gives 3 pages and
    // one of 601 s gives 0. A span under one second gives 1, which the block below ignores as
    // well.
    const int pages = t > 0 && seconds % t == 0 ? static_cast<int>(seconds / t) + 1 : 0;
    // The page count is worked out before the hop, so the block carries a number and not the data.
    // The weak pointer lets the graph go away before the block runs.
    platform::dispatch::Queue::main()->async([weakSelf, pages] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (pages >= 2) self->resize(pages);
        self->setNeedsDisplay();
    });
}

std::vector<GraphPoint> KXAHeartbeatGraph::graphPoints(const std::vector<KXAHeartbeatData>& data, const ui::Rect& rect) const {
    std::vector<GraphPoint> points;
    if (data.empty()) return points;
    const double f = kGraphShare * rect.size.height;
    // The scale comes from one page and not from the widened rectangle: a page of 300 units for
    // 300 s gives 1 unit per second, however many pages there are.
    const double perSecond = m_originalFrame.size.width / m_timespanSeconds;
    const auto first = data.front().eventTime;
    bool startNext = true;
    for (const auto& item : data) {
        // An entry of another type yields no point but breaks the line: the next point starts a
        // new stretch. The flag begins as true, so the first point is always a start.
        if (item.type != 0) {
            startNext = true;
            continue;
        }
        double v;
        // Values at or above the maximum have no place on the scale and are pinned near the bottom
        // edge: a missed beat 4 units above it, a merely slow one 14, so the two can be told
        // apart.
        if (item.roundtrip < m_info.maxMilliseconds) v = item.roundtrip * m_yRatio;
        else if (item.roundtrip == KXAHeartbeatInfo::kMissedBeat) v = f - 4;
        else v = f - 14;
        // The tiny addition offsets rounding errors: a product that should be 50 but comes out as
        // 49.9999999999 would otherwise be floored to 49.
        points.push_back({rect.origin.x + perSecond * item.eventTime.timeIntervalSince(first), rect.origin.y + std::floor(v + 1e-9), startNext});
        startNext = false;
    }
    return points;
}

// Goes with the gap in timeLinePositions(): 1800 s in steps of 5 minutes make 6 gaps, 900 s in
// steps of 3 make 5, and 300 s in steps of 1 make 5.
int KXAHeartbeatGraph::timeLineStepMinutes() const { return m_timespanSeconds == 1800 ? 5 : m_timespanSeconds == 900 ? 3 : 1; }

std::vector<double> KXAHeartbeatGraph::timeLinePositions(const std::vector<KXAHeartbeatData>& data, const ui::Rect& rect) const {
    std::vector<double> xs;
    if (data.empty()) return xs;
    const double pageWidth = m_originalFrame.size.width;
    const double gap = m_timespanSeconds == 1800 ? pageWidth / 6 : pageWidth / 5;
    // Without a positive gap the loop below would never end.
    if (gap <= 0) return xs;
    // The first line stands at the first full step after the oldest entry. With a page of 300
    // units for 300 s and 40 s to go until the next minute, the lines are at 40, 100, 160 and so
    // on across all pages.
    double x = rect.origin.x + pageWidth * (KXAUtils::secondsUntilNextMinuteInterval(timeLineStepMinutes(), data.front().eventTime) /
                                            static_cast<double>(m_timespanSeconds));
    for (; x < rect.size.width; x += gap) xs.push_back(x);
    return xs;
}

void KXAHeartbeatGraph::draw(ui::GraphicsContext& context, const ui::Rect&) {
    // The whole bounds are laid out, not the part to be redrawn, as the positions count from the
    // left edge of the first page.
    const ui::Rect rect = bounds();
    const double f = kGraphShare * rect.size.height;
    const ui::Rect area(rect.origin.x, rect.origin.y, rect.size.width, f);
    context.clearRect(area);
    const auto data = m_dataMgr ? m_dataMgr->heartbeatData() : std::vector<KXAHeartbeatData>{};
    // With no data the plot area is left cleared, and the calls below may rely on a first entry.
    if (data.empty()) return;
    drawGraphBackground(area, context);
    drawTimeBackground(rect, context);
    const auto points = graphPoints(data, rect);
    const auto xs = timeLinePositions(data, rect);
    drawTimeLines(xs, area, context);
    drawThresholdLines(area, context);
    drawTimeLabels(xs, data.front().eventTime, rect, context);
    drawGraphValuesGradient(points, area, context);
    // The line comes last so that neither the shading nor the dashed lines cover it.
    drawGraphValues(points, context);
}

void KXAHeartbeatGraph::drawGraphBackground(const ui::Rect& area, ui::GraphicsContext& context) const {
    const double f = area.size.height;
    // The height is a divisor for the stops below.
    if (f <= 0) return;
    context.save();
    context.clipToRect(area);
    // A threshold above the maximum would give a location beyond 1. For a threshold of 200 ms, a
    // ratio of 0.2 and a height of 200 the location is 40 / 200 = 0.2.
    const auto stop = [&](double location) { return std::clamp(location, 0.0, 1.0); };
    ui::Gradient gradient{{{0, ui::Color(0, 1, 0, 0.85)},
                           {stop(m_info.warningThreshold * m_yRatio / f), ui::Color(0.5, 1, 0, 0.85)},
                           {stop(m_info.errorThreshold * m_yRatio / f), ui::Color(1, 1, 0, 0.85)},
                           {1, ui::Color(1, 0, 0, 0.85)}}};
    context.drawLinearGradient(gradient, {0, 0}, {0, f});
    context.restore();
}

void KXAHeartbeatGraph::drawTimeBackground(const ui::Rect& rect, ui::GraphicsContext& context) const {
    const ui::Rect band(rect.origin.x, rect.origin.y + kGraphShare * rect.size.height, rect.size.width, (1 - kGraphShare) * rect.size.height);
    context.setFillColor(kGraphDarkGrey);
    context.setStrokeColor(kGraphDarkGrey);
    context.setLineWidth(2);
    context.fillRect(band);
    context.strokeRect(band);
}

void KXAHeartbeatGraph::drawThresholdLines(const ui::Rect& area, ui::GraphicsContext& context) const {
    context.save();
    context.setStrokeColor(ui::Color(1, 1, 1, 1));
    context.setLineWidth(0.6);
    context.setLineDash(0, {2, 2});
    for (const auto limit : {m_info.warningThreshold, m_info.errorThreshold}) {
        // The same scale as for the points, so the graph meets the dashed line where a round trip
        // reaches the limit.
        const double y = area.origin.y + limit * m_yRatio;
        context.strokeLine({area.origin.x, y}, {area.origin.x + area.size.width, y});
    }
    context.restore();
}

void KXAHeartbeatGraph::drawTimeLines(const std::vector<double>& xs, const ui::Rect& area, ui::GraphicsContext& context) const {
    // Saving and restoring keeps the dash pattern from reaching the graph line drawn afterwards.
    context.save();
    context.setStrokeColor(ui::Color(1, 1, 1, 1));
    context.setLineWidth(0.6);
    context.setLineDash(0, {2, 2});
    for (const double x : xs) context.strokeLine({x, area.origin.y}, {x, area.size.height - area.origin.y});
    context.restore();
}

void KXAHeartbeatGraph::drawTimeLabels(const std::vector<double>& xs, platform::Date first, const ui::Rect& rect,
                                       ui::GraphicsContext& context) const {
    const double bandTop = rect.origin.y + kGraphShare * rect.size.height;
    const auto font = ui::Font::systemFont(11);
    const int step = timeLineStepMinutes();
    // The first label's time must belong to the first position, so the step has to be the one
    // timeLinePositions() used.
    auto time = KXAUtils::roundDateUp(first, step);
    for (const double x : xs) {
        if (x > rect.origin.x + 20 && x < rect.origin.x + rect.size.width - 20)
            context.drawText(KXAUtils::hoursAndMinutes(time), {x - 12, bandTop + 2}, font, ui::Color(1, 1, 1, 1));
        // The time moves on for lines without a label too, those within 20 units of an edge;
        // otherwise the labels after them would be wrong.
        time = KXAUtils::roundDateUp(time, step);
    }
}

void KXAHeartbeatGraph::drawGraphValuesGradient(const std::vector<GraphPoint>& points, const ui::Rect& area, ui::GraphicsContext& context) const {
    if (points.empty()) return;
    context.save();
    context.beginPath();
    context.addRect(area);
    // Each stretch's figure up to the top edge, and the gap after it, are cut out (even-odd), so
    // only what lies below the line is shaded.
    for (std::size_t i = 0; i < points.size();) {
        std::size_t end = i + 1;
        while (end < points.size() && !points[end].isStart) ++end;
        // Take a stretch (10, 50), (20, 60) followed by a start at x = 40: the figure runs (10,
        // 0), (10, 50), (20, 60), (20, 0), and the gap from 20 to 40 is cut out at full height. A
        // stretch of one point gives a figure without width.
        context.moveTo({points[i].x, area.origin.y});
        for (std::size_t k = i; k < end; ++k) context.lineTo({points[k].x, points[k].y});
        context.lineTo({points[end - 1].x, area.origin.y});
        context.closePath();
        // After the last stretch the gap reaches to the right edge, so nothing is shaded where
        // there is no data yet.
        const double gapEnd = end < points.size() ? points[end].x : area.origin.x + area.size.width;
        if (gapEnd > points[end - 1].x) context.addRect({points[end - 1].x, area.origin.y, gapEnd - points[end - 1].x, area.size.height});
        i = end;
    }
    context.clip(ui::FillRule::EvenOdd);
    ui::Gradient gradient{{{0, ui::Color(1, 1, 1, 0.25)}, {0.5, ui::Color(0.5, 0.5, 0.5, 0.25)}, {1, ui::Color(0, 0, 0, 0.25)}}};
    context.drawLinearGradient(gradient, {0, area.origin.y}, {0, area.size.height});
    context.restore();
}

void KXAHeartbeatGraph::drawGraphValues(const std::vector<GraphPoint>& points, ui::GraphicsContext& context) const {
    if (points.empty()) return;
    context.save();
    context.setStrokeColor(kGraphDarkGrey);
    context.setLineWidth(1.5);
    context.beginPath();
    for (const auto& point : points) {
        // A start moves the pen without drawing, which leaves the breaks in the line open.
        if (point.isStart) context.moveTo({point.x, point.y});
        else context.lineTo({point.x, point.y});
    }
    context.strokePath();
    context.restore();
}
