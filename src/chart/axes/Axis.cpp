/*
 * Draws the simple chart axes and computes where their ticks and labels go. A layout hands each
 * axis an area, the full extent of the data, and a view, the visible part; ValueAxis turns these
 * into label texts and positions in Calculate, and Render then only draws the cached result.
 * DateTimeTag instead works out its bubble at each draw from the selected index. MultipleAxisAxis
 * draws nothing itself: it divides its rectangle among its children and forwards the calls.
 * Preferred sizes count only across the axis, so a Left or Right axis reports a width and a Top or
 * Bottom axis a height.
 */
#include "src/chart/axes/Axis.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "src/chart/engine/DigitAdvances.h"
#include "src/chart/formatters/DateTime.h"
#include "src/chart/formatters/DateTimeFormatter.h"
#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

Axis::Axis(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour)
    : orientation_(orientation), font_(std::move(font)), colour_(colour) {}
Axis::~Axis() = default;

void Axis::Render(Renderer& renderer) {
    renderer.SetColour(colour_);
    const Rectangle& v = view_;
    switch (orientation_) {
        case Left: renderer.DrawLine(v.right, v.top, v.right, v.bottom); break;
        case Right: renderer.DrawLine(v.left, v.top, v.left, v.bottom + 1); break;
        case Top: renderer.DrawLine(v.left, v.bottom, v.right, v.bottom); break;
        case Bottom: renderer.DrawLine(v.left, v.top, v.right, v.top); break;
    }
}

float Axis::GetPreferredWidth() { return (orientation_ == Left || orientation_ == Right) ? 1.0f : 0.0f; }
float Axis::GetPreferredHeight() { return (orientation_ == Top || orientation_ == Bottom) ? 1.0f : 0.0f; }
std::vector<float> Axis::GetCoarseTicks() { return {}; }
std::vector<float> Axis::GetFineTicks() { return {}; }

namespace {
// The value axis's process-wide advances of " " and "0", measured once with the first font.
float SpaceAdvance(FontMetrics* font) {
    return valueAxisSpaceAdvance().get([font] { return font ? font->GetAdvance(std::string(" ")) : 0.0f; });
}
float ZeroAdvance(FontMetrics* font) {
    return valueAxisZeroAdvance().get([font] { return font ? font->GetAdvance(std::string("0")) : 0.0f; });
}
// Scales raw into [1, 10) and returns k such that mantissa = raw * 10^k: 0.037 gives 3.7 and 2,
// 2500 gives 2.5 and -3. A positive k is therefore the number of decimals a step of that size
// needs. Zero, negative, NaN and infinite input returns 0 at once, since the loops would not end
// for zero or infinity.
int DecimalExponent(double raw, double& mantissa) {
    int k = 0;
    mantissa = raw;
    if (!(mantissa > 0) || std::isinf(mantissa)) return 0;
    while (mantissa < 1) {
        mantissa *= 10;
        ++k;
    }
    while (mantissa >= 10) {
        mantissa /= 10;
        --k;
    }
    return k;
}
}  // namespace

// Widens the range by 5% at both ends so that the curve keeps off the edges. A minimum of exactly
// 0 stays, and a non-negative minimum is not pushed below zero unless allowed: 2 to 102 pads by 5
// to 107 at the top, but the bottom would be -3 and so returns to 2.
ValueAxis::ValueAxis(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour, double minimum,
                     double maximum, bool allowNegative)
    : Axis(orientation, std::move(font), colour), minimum_(minimum), maximum_(maximum) {
    const double pad = std::fabs(minimum - maximum) * 0.05;
    maximum_ += pad;
    if (minimum_ != 0) minimum_ -= pad;
    if (minimum_ < 0 && minimum >= 0 && !allowNegative) minimum_ = minimum;
}

// Estimates the width of n characters as n zeros, which spares measuring each label.
float ValueAxis::GetFilthyAdvance(int n) { return static_cast<float>(n) * ZeroAdvance(font_.get()); }

void ValueAxis::SetView(const Rectangle& r) {
    if (r == view_) return;
    view_ = r;
    // Runs after view_ is stored, because Calculate may take its height from the view.
    Calculate();
}

void ValueAxis::SetArea(const Rectangle& r) {
    const float oldHeight = area_.Height();
    area_ = r;
    // Tick positions are distances from the area's bottom, so a move without a change of height
    // leaves them valid; Render picks up the new bottom from area_.
    if (r.Height() != oldHeight) Calculate();
}

// Picks a step of 1, 2 or 5 times a power of ten, then rebuilds labels, positions and preferred
// width. A range that is empty, NaN or infinite, or a missing font, returns early and leaves the
// previous results in place.
void ValueAxis::Calculate() {
    const double range = std::fabs(minimum_ - maximum_);
    if (std::isnan(range) || range < std::numeric_limits<double>::epsilon() || std::isinf(range)) return;
    if (!font_) return;
    const float areaHeight = area_.Height();
    const float total = font_->GetTotalHeight();
    // Allows ticks for half of the text lines that fit, and at least one: height 200 with lines of
    // 20 gives 5.
    int maxTicks = total > 0 ? static_cast<int>(areaHeight / total * 0.5f) : 1;
    if (maxTicks < 1) maxTicks = 1;
    bool found = false;
    double bestStep = 0, bestCoverage = 0;
    int bestK = 0;
    // Tries fine steps before coarse ones and keeps the one whose ticks span most of the range.
    // For 0 to 105 with 5 ticks allowed, steps 10 and 20 give 11 and 6 ticks and are skipped; 50
    // gives 3 ticks covering 100 of 105. Step 100 covers the same, and as only a greater coverage
    // replaces the best, 50 stays.
    for (int count = maxTicks + 2; count >= 1; --count) {
        const double raw = count == 1 ? range : range / (count - 1);
        double w = 0;
        const int k = DecimalExponent(raw, w);
        const double scale = std::pow(10.0, k);
        const double digit = w >= 5 ? 5 : (w >= 2 ? 2 : 1);
        double step = digit / scale;
        const auto intervals = static_cast<long long>((maximum_ - step * std::ceil(minimum_ / step)) / step);
        if (intervals + 1 > maxTicks) continue;
        const double coverage = step * static_cast<double>(intervals) / range;
        if (!found || coverage > bestCoverage) {
            found = true;
            // Steps of 10 and above are whole numbers; rounding removes the error left by dividing
            // by a fractional power of ten.
            if (scale < 1) step = std::floor(step + 0.5);
            bestStep = step;
            bestK = k;
            bestCoverage = coverage;
            if (coverage >= 1) break;
        }
    }
    // No round step stayed within the limit, so the whole range becomes the step.
    if (!found) {
        double w = 0;
        bestK = DecimalExponent(range, w);
        bestStep = range;
    }
    const double first = bestStep * std::ceil(minimum_ / bestStep);
    const auto count = static_cast<long long>((maximum_ - first) / bestStep) + 1;
    labels_.clear();
    positions_.clear();
    // Chooses the suffix by thousands from the step's exponent. A step of 2000 has k = -3 and
    // becomes "2k" without decimals. Steps in the hundreds of a unit move up to the next suffix
    // with one decimal, so 500 reads "0.5k" and 200000 reads "0.2M"; beyond "B" there is no next
    // suffix and the number stays whole.
    int k = bestK, pos = 0;
    if (k < 0) {
        pos = std::min(3, std::max(0, (-k) / 3));
        k += 3 * pos;
        if (k == -2 && pos < 3) {
            pos += 1;
            k = 1;
        }
    }
    static const double kDivisors[] = {1, 1e3, 1e6, 1e9};
    static const char* const kSuffixes[] = {"", "k", "M", "B"};
    // Without an area height the view's height sets the scale.
    const float H = areaHeight != 0 ? areaHeight : view_.Height();
    const auto ratio = static_cast<float>(H / (maximum_ - minimum_));
    const int decimals = std::max(k, 0);
    std::size_t widest = 0;
    // The second bound caps the work and memory at 10000 ticks.
    for (long long i = 0; i < count && i < 10000; ++i) {
        const double value = first + bestStep * static_cast<double>(i);
        positions_.push_back(static_cast<float>((value - minimum_) * static_cast<double>(ratio)));
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, decimals > 0 ? "%#.*f%s" : "%.*f%s", decimals, value / kDivisors[pos],
                      kSuffixes[pos]);
        labels_.emplace_back(buffer);
        widest = std::max(widest, labels_.back().size());
    }
    const float space = SpaceAdvance(font_.get());
    // One space is reserved on either side of the widest label, counted in characters.
    preferredWidth_ = space + GetFilthyAdvance(static_cast<int>(widest)) + space;
}

void ValueAxis::Render(Renderer& renderer) {
    Axis::Render(renderer);
    if (!font_) return;
    const float m = font_->GetAdvance(std::string("-"));
    const float a = font_->GetAscent();
    renderer.SetColour(colour_);
    renderer.SetFillColour(colour_);
    for (std::size_t i = 0; i < positions_.size() && i < labels_.size(); ++i) {
        const float y = area_.bottom - positions_[i];
        // The area can reach beyond the view, so ticks scrolled out are skipped here rather than
        // in Calculate.
        if (!(view_.top <= y && y <= view_.bottom)) continue;
        const float x = orientation_ == Left ? view_.right - (m + font_->GetAdvance(labels_[i])) : view_.left + m;
        // Lowering the text by half the ascent centres it on the tick.
        renderer.DrawString(labels_[i], x, y + a * 0.5f);
    }
}

// One short gap is enough to make the whole series intraday, and repeated times count as a gap of
// 0. The difference is in seconds and its sign is ignored.
bool IsIntradaySeries(const Util::Timeseries& times) {
    const int n = times.GetLength();
    if (n < 2) return false;
    for (int i = 1; i < n; ++i)
        if (std::fabs(times.GetValue(i) - times.GetValue(i - 1)) < 86400) return true;
    return false;
}

DateTimeTag::DateTimeTag(Orientation orientation, std::shared_ptr<FontMetrics> font, int colour,
                         std::shared_ptr<Util::Timeseries> times)
    : Axis(orientation, std::move(font), colour), times_(std::move(times)) {
    intraday_ = times_ && IsIntradaySeries(*times_);
}

void DateTimeTag::Render(Renderer& renderer) {
    RenderTag(renderer, selectedA_);
    RenderTag(renderer, selectedB_);
}

void DateTimeTag::RenderTag(Renderer& renderer, int index) {
    if (index == -1 || !times_ || !font_) return;
    const int length = times_->GetLength();
    if (index < 0 || index >= length) return;
    const double slot = static_cast<double>(area_.Width()) / length;
    // Centres the tag on its bar's slot: with left 0, width 100 and 10 bars, index 3 gives 30 + 5
    // + 0.5 = 35.5.
    const double xd = area_.left + index * slot + slot * 0.5 + 0.5;
    const auto x = static_cast<float>(xd);
    if (x < view_.left || x > view_.right) return;
    const Util::DateTime date(times_->GetValue(index));
    const std::string text = " " +
                             (intraday_ ? Util::TimeFormatter().Format(date)
                                        : Util::DayMonthAndYearFormatter().Format(date)) +
                             " ";
    const float w = font_->GetAdvance(text), s = font_->GetAdvance(' '), h = font_->GetHeight();
    float left = x - w / 2, right = x + w / 2;
    if (left < view_.left) {
        left = view_.left;
        right = view_.left + w;
    }
    // Tested after the left edge, so a text wider than the view ends up aligned to the right.
    if (right > view_.right) {
        left = view_.right - w;
        right = view_.right;
    }
    // Keeps the base of the pointer within the box when the box has been shifted away from x.
    const float pr = std::min(x + s, right), pl = std::max(x - s, left);
    const float top = view_.top;
    auto path = renderer.BeginPath(x, top);
    path->LineTo(pr, top + h / 2);
    path->LineTo(right, top + h / 2);
    path->LineTo(right, top + 1.5f * h);
    path->LineTo(left, top + 1.5f * h);
    path->LineTo(left, top + h / 2);
    path->LineTo(pl, top + h / 2);
    path->Close();
    renderer.SetFillColour(colour_);
    renderer.SetColour(colour_);
    renderer.FillPath(path);
    renderer.DrawPath(path);
    renderer.SetColour(static_cast<int>(0xFF000000u));
    renderer.DrawString(text, left, top + 1.5f * h);
}

PaddingAxis::PaddingAxis(Orientation orientation, float size) : Axis(orientation, nullptr, 0), size_(size) {}
float PaddingAxis::GetPreferredWidth() { return (orientation_ == Left || orientation_ == Right) ? size_ : 0; }
float PaddingAxis::GetPreferredHeight() { return (orientation_ == Top || orientation_ == Bottom) ? size_ : 0; }

MultipleAxisAxis::MultipleAxisAxis(Orientation orientation) : Axis(orientation, nullptr, 0) {}

void MultipleAxisAxis::Render(Renderer& renderer) {
    for (auto& a : axes_) a->Render(renderer);
}

// Places the children left to right by preferred width. Right edges are inclusive, hence the -1:
// widths 40 and 10 from 0 occupy 0 to 39 and 40 to 49. The width is read before the child's
// SetArea, which can make a ValueAxis recompute it, so the siblings follow the earlier value.
void MultipleAxisAxis::SetArea(const Rectangle& r) {
    float x = r.left;
    for (auto& a : axes_) {
        const float w = a->GetPreferredWidth();
        a->SetArea(Rectangle(x, r.top, x + w - 1, r.bottom));
        x += w;
    }
    area_ = r;
}

// Must split the rectangle in the same way as SetArea, or a child's labels and its area would
// drift apart.
void MultipleAxisAxis::SetView(const Rectangle& r) {
    float x = r.left;
    for (auto& a : axes_) {
        const float w = a->GetPreferredWidth();
        a->SetView(Rectangle(x, r.top, x + w - 1, r.bottom));
        x += w;
    }
    view_ = r;
}

float MultipleAxisAxis::GetPreferredWidth() {
    if (orientation_ != Left && orientation_ != Right) return 0;
    float sum = 0;
    for (auto& a : axes_) sum += std::max(0.0f, a->GetPreferredWidth());
    return sum;
}

float MultipleAxisAxis::GetPreferredWidthForHeight(float h) {
    if (orientation_ != Left && orientation_ != Right) return GetPreferredWidth();
    float sum = 0;
    for (auto& a : axes_) sum += std::max(0.0f, a->GetPreferredWidthForHeight(h));
    return sum;
}

// Uses the base rule of one unit for Top and Bottom; the children's heights are not consulted.
float MultipleAxisAxis::GetPreferredHeight() { return Axis::GetPreferredHeight(); }
float MultipleAxisAxis::GetPreferredHeightForWidth(float) { return GetPreferredHeight(); }

}  // namespace Kestrolan::Mobile::UI
