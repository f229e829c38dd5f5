/*
 * Draws plots made of one separate shape per position: histogram bars, open-high-low-close bars
 * and candles. DiscretePlot::Render walks the visible positions and calls the virtual Draw for
 * each; Ohlc::Draw gathers the four prices and passes them on to DrawElement, where bars and
 * candles differ. Each position owns a slot one step wide, counted from the left of the area, and
 * the shapes are laid out as fractions of it. NaN stands for a missing value and leaves its slot
 * empty.
 */
#include "src/chart/plots/DiscretePlot.h"

#include <cmath>
#include <limits>

#include "src/chart/engine/Numbers.h"

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

namespace {
// Turns a null series or an index outside it into NaN, so the four price series may differ in
// length.
double At(const std::shared_ptr<Util::Timeseries>& s, int i) {
    if (!s || i < 0 || i >= s->GetLength()) return kNaN;
    return s->GetValue(i);
}
}  // namespace

void DiscretePlot::Render(Renderer& renderer) {
    if (!IsVisible() || Length() == 0) return;
    const int last = FindLastVisiblePointForArea(area_);
    // The last visible index is included.
    for (int i = FindFirstVisiblePointForArea(area_); i <= last; ++i) Draw(renderer, i);
}

Histogram::Histogram(int colour, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum)
    : DiscretePlot(std::move(series), minimum, maximum), colour_(colour) {}

void Histogram::Draw(Renderer& renderer, int index) {
    const double v = ValueAt(index);
    if (std::isnan(v)) return;
    renderer.SetFillColour(colour_);
    renderer.SetColour(colour_);
    const float step = GetStep();
    // The bar fills the middle half of its slot: with step 8 and the area starting at 0, index 2
    // owns 16 to 24 and its bar spans 18 to 22. It reaches down to the bottom of the view, not of
    // the area.
    const float cell = area_.left + step * static_cast<float>(index);
    renderer.FillRectangle(Rectangle(cell + step * 0.25f, GetY(v), cell + step * 0.75f, view_.bottom));
}

// Replaces the walk over all positions: at most the two selected bars are drawn, and only when
// they are in sight.
void HistogramHilite::Render(Renderer& renderer) {
    if (!IsVisible() || Length() == 0) return;
    const int first = FindFirstVisiblePointForArea(area_), last = FindLastVisiblePointForArea(area_);
    if (selectedA_ >= first && selectedA_ <= last) Draw(renderer, selectedA_);
    if (selectedB_ >= first && selectedB_ <= last) Draw(renderer, selectedB_);
}

void HistogramHilite::Draw(Renderer& renderer, int index) {
    // -1 marks an empty selection, for which there is no bar.
    if (index == -1) return;
    Histogram::Draw(renderer, index);
}

UpDownHistogram::UpDownHistogram(int up, int down, std::shared_ptr<Util::Timeseries> series, double base,
                                 double minimum, double maximum)
    : DiscretePlot(std::move(series), minimum, maximum), up_(up), down_(down), base_(base) {}

void UpDownHistogram::Draw(Renderer& renderer, int index) {
    const double v = ValueAt(index);
    if (std::isnan(v) || std::fabs(v) == std::fabs(base_)) return;
    const int colour = v < base_ ? down_ : up_;
    renderer.SetFillColour(colour);
    renderer.SetColour(colour);
    const float step = GetStep();
    const float cell = area_.left + step * static_cast<float>(index);
    // The bar runs between the base and the value, so its edges come in a different vertical order
    // on either side of the base.
    renderer.FillRectangle(Rectangle(cell + step * 0.25f, GetY(base_), cell + step * 0.75f, GetY(v)));
}

Ohlc::Ohlc(int colourA, int colourB, std::shared_ptr<Util::Timeseries> opens, std::shared_ptr<Util::Timeseries> highs,
           std::shared_ptr<Util::Timeseries> lows, std::shared_ptr<Util::Timeseries> closes, double minimum,
           double maximum)
    : DiscretePlot(closes, minimum, maximum),
      colourA_(colourA),
      colourB_(colourB),
      opens_(std::move(opens)),
      highs_(std::move(highs)),
      lows_(std::move(lows)),
      closes_(std::move(closes)) {}

// The range opens with the first visible position and closes with the last; either is NaN if its
// series has no such entry.
double Ohlc::GetOpenForCurrentRange() { return At(opens_, FindFirstVisiblePointForArea(area_)); }
double Ohlc::GetCloseForCurrentRange() { return At(closes_, FindLastVisiblePointForArea(area_)); }

// Scans the visible highs. Comparisons with NaN are false, so gaps are passed over: 12, NaN, 15
// gives 15. With no positions or nothing but gaps the result stays at -kMax, which callers must be
// ready for.
double Ohlc::GetHighForCurrentRange() {
    double result = -kMax;
    if (Length() == 0) return result;
    const int last = FindLastVisiblePointForArea(area_);
    for (int i = FindFirstVisiblePointForArea(area_); i <= last; ++i) {
        const double v = At(highs_, i);
        if (v > result) result = v;
    }
    return result;
}

// Mirror of the high: gaps are skipped in the same way, and kMax is what remains when no low was
// found.
double Ohlc::GetLowForCurrentRange() {
    double result = kMax;
    if (Length() == 0) return result;
    const int last = FindLastVisiblePointForArea(area_);
    for (int i = FindFirstVisiblePointForArea(area_); i <= last; ++i) {
        const double v = At(lows_, i);
        if (v < result) result = v;
    }
    return result;
}

double Ohlc::GetMinimummAtIndex(int index) {
    if (lows_ && index >= 0 && index < lows_->GetLength()) return lows_->GetValue(index);
    // Unlike At, a missing entry gives kMax here, which leaves a running minimum unchanged.
    return kMax;
}

double Ohlc::GetMaximumAtIndex(int index) {
    if (highs_ && index >= 0 && index < highs_->GetLength()) return highs_->GetValue(index);
    // The counterpart for a running maximum.
    return -kMax;
}

void Ohlc::Draw(Renderer& renderer, int index) {
    const double o = At(opens_, index), h = At(highs_, index), l = At(lows_, index), c = At(closes_, index);
    // An element needs all four prices; one gap drops the whole position rather than drawing part
    // of it.
    if (std::isnan(o) || std::isnan(h) || std::isnan(l) || std::isnan(c)) return;
    DrawElement(renderer, index, o, h, l, c);
}

void Bars::DrawElement(Renderer& renderer, int index, double open, double high, double low, double close) {
    // An unchanged price takes the first colour, as a rise does.
    renderer.SetColour(close < open ? colourB_ : colourA_);
    const float step = GetStep();
    const float cell = area_.left + step * static_cast<float>(index);
    // Quarters of the slot place the parts: with step 8, index 2 and the area at 0, the open tick
    // runs from 18 to 20, the stem stands at 20 and the close tick runs from 20 to 22.
    const float q = step * 0.25f;
    const float yO = GetY(open), yH = GetY(high), yL = GetY(low), yC = GetY(close);
    renderer.DrawLine(cell + q, yO, cell + 2 * q, yO);
    renderer.DrawLine(cell + 2 * q, yH, cell + 2 * q, yL);
    renderer.DrawLine(cell + 2 * q, yC, cell + 3 * q, yC);
}

Candles::Candles(int upFill, int upWick, int upOutline, int downFill, int downWick, int downOutline,
                 std::shared_ptr<Util::Timeseries> opens, std::shared_ptr<Util::Timeseries> highs,
                 std::shared_ptr<Util::Timeseries> lows, std::shared_ptr<Util::Timeseries> closes, double minimum,
                 double maximum)
    : Ohlc(upFill, downFill, std::move(opens), std::move(highs), std::move(lows), std::move(closes), minimum, maximum),
      upWick_(upWick),
      upOutline_(upOutline),
      downWick_(downWick),
      downOutline_(downOutline) {}

void Candles::DrawElement(Renderer& renderer, int index, double open, double high, double low, double close) {
    const float step = GetStep();
    const float cell = area_.left + step * static_cast<float>(index);
    // Slots of 3 or narrower are filled completely, since half of one would leave hardly any body.
    // Wider ones use the middle half: step 8 at index 2 gives a body from 18 to 22 and a wick at
    // 20.5.
    const float bodyWidth = step <= 3 ? step : step * 0.5f;
    const float bodyLeft = step <= 3 ? cell : cell + step * 0.25f;
    const float bodyRight = bodyLeft + bodyWidth;
    const float wick = bodyLeft + bodyWidth * 0.5f + 0.5f;
    const float yO = GetY(open), yH = GetY(high), yL = GetY(low), yC = GetY(close);
    const Rectangle body(bodyLeft, yO, bodyRight, yC);
    // The wick is drawn in two pieces that stop at the body, above the close and below the open
    // here, the other way round for a fall. The outline follows the fill so that the fill does not
    // cover it.
    if (close >= open) {
        renderer.SetColour(upWick_);
        renderer.DrawLine(wick, yH, wick, yC);
        renderer.DrawLine(wick, yO, wick, yL);
        renderer.SetFillColour(colourA_);
        renderer.FillRectangle(body);
        renderer.SetColour(upOutline_);
        renderer.DrawRectangle(body);
    } else {
        renderer.SetColour(downWick_);
        renderer.DrawLine(wick, yH, wick, yO);
        renderer.DrawLine(wick, yC, wick, yL);
        renderer.SetFillColour(colourB_);
        renderer.FillRectangle(body);
        renderer.SetColour(downOutline_);
        renderer.DrawRectangle(body);
    }
}

}  // namespace Kestrolan::Mobile::UI
