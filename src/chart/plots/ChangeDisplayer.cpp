/*
 * Draws the price change between two selected positions: a dashed line from one price level to the
 * other and a speech bubble at its middle with the dates, net change and percentage. Render checks
 * the state, measures the texts and passes the size to DrawBubble, which picks the side with room,
 * draws the outline and hands its top left corner to DrawLabels. The later steps use the font,
 * formatter and selection without checking them again. Row count and text strings must agree
 * between measuring in Render and drawing in DrawLabels.
 */
#include "src/chart/plots/ChangeDisplayer.h"

#include <algorithm>
#include <cmath>

#include "src/chart/formatters/DateTime.h"
#include "src/chart/formatters/DateTimeFormatter.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/plots/Line.h"
#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

ChangeDisplayer::ChangeDisplayer(int colour, const std::shared_ptr<Util::Timeseries>& prices, double minimum,
                                 double maximum, std::shared_ptr<FontMetrics>& font,
                                 const std::shared_ptr<Util::NumberFormatter>& formatter,
                                 const std::shared_ptr<Util::Timeseries>& times)
    : Plot(prices, minimum, maximum), colour_(colour), font_(font), formatter_(formatter), times_(times) {}

std::string ChangeDisplayer::DateText(int lo, int hi) const {
    // Checking `hi` is enough for the upper bound, since callers pass the positions in ascending
    // order.
    if (!times_ || hi >= times_->GetLength()) return {};
    Util::DayMonthAndYearFormatter f;
    return " " + f.Format(Util::DateTime(times_->GetValue(lo))) + " - " + f.Format(Util::DateTime(times_->GetValue(hi))) +
           " ";
}

void ChangeDisplayer::Render(Renderer& renderer) {
    if (!IsVisible() || selectedA_ == -1 || selectedB_ == -1 || !font_ || !formatter_) return;
    // The selections may come in either order; the change is read from the lower index to the
    // higher.
    const int lo = std::min(selectedA_, selectedB_), hi = std::max(selectedA_, selectedB_);
    if (hi >= Length()) return;
    const double first = ValueAt(lo), last = ValueAt(hi);
    const double net = last - first;
    // Prices of 50 and 55 give a net change of 5 and 10 percent.
    const double percent = net / first * 100;
    const std::string netText = " Net Change: " + formatter_->Format(net) + " ";
    const std::string pcText = " % Change: " + formatter_->Format(percent) + " ";
    const std::string dateText = DateText(lo, hi);
    const float widest =
        std::max({font_->GetAdvance(netText), font_->GetAdvance(pcText), font_->GetAdvance(dateText)});
    // The extra space and capital height leave room for the direction mark to the left of the
    // widest text, beside the right-aligned dates.
    const float width = font_->GetAdvance(' ') + (widest + font_->GetCapitalHeight());
    // DrawLabels adds its date row under the same `times_` test, so the row is reserved even when
    // the date text is empty.
    const float height = (times_ ? 3 : 2) * font_->GetTotalHeight();
    const float step = GetStep();
    // Whole positions only: 4 and 9 give 6, and the line then runs through the centre of that
    // slot.
    const int mid = lo + (hi - lo) / 2;
    const float x = area_.left + step * static_cast<float>(mid) + step * 0.5f + 0.5f;
    const float yFirst = GetY(first), yLast = GetY(last);
    renderer.SetColour(static_cast<int>(0xFFFFFFFFu));
    renderer.SetFillColour(static_cast<int>(0xFFFFFFFFu));
    renderer.DrawStippleLine(x, yFirst, x, yLast);
    // Each arrowhead is 11 high, so both are left out when the line is no longer than the two
    // together.
    if (std::fabs(yFirst - yLast) > 22) {
        DrawUpTriangle(renderer, Rectangle(x - 6, yLast, x + 5, yLast + 11));
        DrawDownTriangle(renderer, Rectangle(x - 6, yFirst - 11, x + 5, yFirst));
    }
    const double middle = last > first ? first + (last - first) * 0.5 : last + (first - last) * 0.5;
    renderer.SetFillColour(static_cast<int>(0xFFFFFFFFu));
    renderer.SetColour(colour_);
    DrawBubble(renderer, Point{x, GetY(middle)}, width, height);
}

// Places the bubble up and to the left of the tip by default and mirrors it on either axis where
// it would cross the view's left or top edge. With W 100, H 60, line height 20, tip (50, 200) and
// a view starting at 0, 50 - 100 is negative, so it flips to the right and covers x 50 to 150 and
// y 120 to 180.
void ChangeDisplayer::DrawBubble(Renderer& renderer, const Point& tip, float W, float H) {
    const float T = font_->GetTotalHeight();
    const float px = tip.x, py = tip.y;
    const float sx = px - W < view_.left ? -1.0f : 1.0f;
    const float sy = py - (T + H) < view_.top ? -1.0f : 1.0f;
    auto path = renderer.BeginPath(px, py);
    // The pointer is one line height tall; its base lies between half and one line height from the
    // tip's x.
    path->LineTo(px - sx * T, py - sy * T);
    path->LineTo(px - sx * W, py - sy * T);
    path->LineTo(px - sx * W, py - sy * (T + H));
    path->LineTo(px, py - sy * (T + H));
    path->LineTo(px, py - sy * T);
    path->LineTo(px - sx * T / 2, py - sy * T);
    path->Close();
    renderer.FillPath(path);
    renderer.DrawPath(path);
    // Mirroring swaps the corners, so the true top left is worked out again for the text, which is
    // not mirrored.
    const float left = sx < 0 ? px : px - W;
    const float top = sy < 0 ? py + T : py - T - H;
    DrawLabels(renderer, Point{left, top}, std::fabs(W));
}

void ChangeDisplayer::DrawLabels(Renderer& renderer, const Point& topLeft, float W) {
    const float T = font_->GetTotalHeight();
    const int lo = std::min(selectedA_, selectedB_), hi = std::max(selectedA_, selectedB_);
    const double first = ValueAt(lo), last = ValueAt(hi);
    const float x = topLeft.x;
    const float y1 = topLeft.y + T;
    const float cap = font_->GetCapitalHeight();
    const float base = y1 + font_->GetDescent();
    const float markLeft = x + font_->GetAdvance(' ');
    const Rectangle mark(markLeft, base - cap, markLeft + cap, base);
    if (first > last) {
        renderer.SetFillColour(static_cast<int>(0xFFFF0000u));
        DrawDownTriangle(renderer, mark);
    } else if (first < last) {
        renderer.SetFillColour(static_cast<int>(0xFF30C030u));
        DrawUpTriangle(renderer, mark);
    } else {
        // Equal prices end here, and so does NaN, for which both comparisons are false.
        renderer.SetFillColour(static_cast<int>(0xFF0000FFu));
        DrawNoChangeTriangle(renderer, mark);
    }
    // Without times the net change takes the first row; with them the dates push it down by one.
    float yn = y1;
    if (times_) {
        const std::string dates = DateText(lo, hi);
        renderer.DrawString(dates, x + W - font_->GetAdvance(dates), y1);
        yn = y1 + T;
    }
    const double net = last - first;
    DrawLine(renderer, " Net Change: ", net, x, yn, W);
    DrawLine(renderer, " % Change: ", net / first * 100, x, yn + T, W);
}

// Sets the label at the left edge and the value against the right. The trailing space is part of
// the measured text and so forms the right margin.
void ChangeDisplayer::DrawLine(Renderer& renderer, const std::string& label, double value, float x, float y,
                               float width) {
    renderer.DrawString(label, x, y);
    const std::string text = formatter_->Format(value) + " ";
    renderer.DrawString(text, x + width - font_->GetAdvance(text), y);
}

}  // namespace Kestrolan::Mobile::UI
