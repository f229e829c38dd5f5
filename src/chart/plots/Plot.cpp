/*
 * Converts between series positions, values and screen coordinates for every plot. area_ holds the
 * full extent of the series and view_ the window onto it, so the visible index range follows from
 * where the view's edges fall within the area. The range queries, content rectangle and area
 * adjustment all scan that index range, and they read values through virtual methods that
 * subclasses may replace. Extremes start at -kMax and kMax, which therefore also stand for no
 * value found.
 */
#include "src/chart/plots/Plot.h"

#include <cmath>
#include <limits>

#include "src/chart/engine/Numbers.h"

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

Plot::Plot(std::shared_ptr<Util::Timeseries> series, double minimum, double maximum)
    : series_(std::move(series)), minimum_(minimum), maximum_(maximum) {
    area_ = Rectangle(0, 0, 0, 0);
    view_ = Rectangle(0, 0, 0, 0);
}

Plot::~Plot() = default;

int Plot::Length() const { return series_ ? series_->GetLength() : 0; }

double Plot::ValueAt(int i) const {
    if (!series_ || i < 0 || i >= series_->GetLength()) return kNaN;
    return series_->GetValue(i);
}

// Divides by zero for an empty series and then yields no usable step, so callers such as SelectAt
// test Length() first.
float Plot::GetStep() const { return area_.Width() / static_cast<float>(Length()); }

// Screen y falls as the value rises. With bottom 100, height 100 and a range of 0 to 50, the scale
// is 2 and value 25 gives 100 - 50 - 1 = 49. Values outside the range are not clamped and land
// outside the area.
float Plot::GetY(double value) const {
    const float height = area_.Height();
    if (maximum_ == minimum_) return static_cast<float>(area_.bottom - height * 0.5 - 1);
    const auto scale = static_cast<float>(height / (maximum_ - minimum_));
    return static_cast<float>(area_.bottom - static_cast<double>(scale) * (value - minimum_) - 1);
}

// Takes the area as a parameter so that AdjustAreaForView can try a new one before it is adopted.
// With 10 points over a width of 100 from left 0, a view starting at 25 gives 2.5, so position 2.
int Plot::FindFirstVisiblePointForArea(const Rectangle& area) const {
    const int length = Length();
    const float stepA = area.Width() / static_cast<float>(length);
    const auto d = static_cast<int>(view_.left - area.left);
    const float q = static_cast<float>(d) / stepA;
    // An area of zero width, or no points, can make the quotient infinite or NaN, and converting
    // that to int is undefined. The clamps then keep the result at 0 or above, even for an empty
    // series.
    int i = std::isfinite(q) ? static_cast<int>(q) : 0;
    if (i >= length) i = length - 1;
    if (i < 0) i = 0;
    return i;
}

int Plot::FindLastVisiblePointForArea(const Rectangle& area) const {
    const int length = Length();
    const float stepA = area.Width() / static_cast<float>(length);
    const auto d = static_cast<int>(view_.right - area.left);
    const float q = static_cast<float>(d) / stepA;
    // With zero width, a view edge to the right of the area counts as past the end and selects the
    // last position; otherwise the result is 0. An empty series also gives 0, so callers must
    // check the length before reading.
    int i = std::isfinite(q) ? static_cast<int>(q) : (q > 0 ? length - 1 : 0);
    if (i <= 0) return 0;
    return i < length - 1 ? i : length - 1;
}

double Plot::GetFirstVisible() { return ValueAt(FindFirstVisiblePointForArea(area_)); }
double Plot::GetLastVisible() { return ValueAt(FindLastVisiblePointForArea(area_)); }
double Plot::GetOpenForCurrentRange() { return GetFirstVisible(); }
double Plot::GetCloseForCurrentRange() { return GetLastVisible(); }

double Plot::GetHighForCurrentRange() {
    double result = -kMax;
    if (Length() == 0) return result;
    const int last = FindLastVisiblePointForArea(area_);
    for (int i = FindFirstVisiblePointForArea(area_); i <= last; ++i) {
        const double v = series_->GetValue(i);
        // A NaN fails the comparison and is passed over; if nothing qualifies, -kMax is returned.
        if (v > result) result = v;
    }
    return result;
}

double Plot::GetLowForCurrentRange() {
    double result = kMax;
    if (Length() == 0) return result;
    const int last = FindLastVisiblePointForArea(area_);
    for (int i = FindFirstVisiblePointForArea(area_); i <= last; ++i) {
        const double v = series_->GetValue(i);
        if (v < result) result = v;
    }
    return result;
}

double Plot::GetValidCloseForCurrentRange() {
    const int length = Length();
    if (length == 0) return kMax;
    const int last = FindLastVisiblePointForArea(area_);
    // A zero in the very last position of the series is treated as no close yet, and kMax reports
    // that. A zero elsewhere counts as a value.
    if (last + 1 == length && series_->GetValue(last) == 0) return kMax;
    return GetCloseForCurrentRange();
}

double Plot::GetMinimummAtIndex(int index) {
    if (series_ && index >= 0 && index < series_->GetLength()) return series_->GetValue(index);
    return kMax;
}

double Plot::GetMaximumAtIndex(int index) {
    if (series_ && index >= 0 && index < series_->GetLength()) return series_->GetValue(index);
    return -kMax;
}

// Clamps to the nearest end, so a point outside the area still selects a position; only an empty
// series gives -1. With left 10 and step 10, x 37 gives 2.7, so position 2.
int Plot::SelectAt(const Point& point) {
    const int length = Length();
    if (length == 0) return -1;
    const float q = (point.x - area_.left) / GetStep();
    int i = std::isfinite(q) ? static_cast<int>(q) : (q > 0 ? length - 1 : 0);
    if (i < 0) i = 0;
    else if (i >= length) i = length - 1;
    return i;
}

int Plot::SelectA(const Point& point) { return selectedA_ = SelectAt(point); }
int Plot::SelectB(const Point& point) { return selectedB_ = SelectAt(point); }
void Plot::Unselect() { selectedA_ = selectedB_ = -1; }
int Plot::GetSelectedIndexA() { return selectedA_; }
int Plot::GetSelectedIndexB() { return selectedB_; }

Rectangle Plot::GetContentAreaForView() {
    if (!series_ || view_ == Rectangle::EMPTY || area_ == Rectangle::EMPTY || Length() == 0) return Rectangle::Null();
    const int first = FindFirstVisiblePointForArea(area_);
    const int last = FindLastVisiblePointForArea(area_);
    double low = kMax, high = -kMax;
    // When the whole series is visible the configured range is used without a scan, so it may be
    // wider than the values themselves.
    if (first == 0 && last == Length() - 1) {
        low = minimum_;
        high = maximum_;
    } else {
        for (int i = first; i <= last; ++i) {
            const double mn = GetMinimummAtIndex(i);
            const double mx = GetMaximumAtIndex(i);
            if (mn < low) low = mn;
            if (mx > high) high = mx;
        }
    }
    if (high == -kMax || low == kMax) return Rectangle::Null();
    return Rectangle(view_.left, GetY(high), view_.right, GetY(low));
}

// Compares the extremes visible under the new area with those under the current one. One pass over
// the union of both index ranges collects the two pairs, and equal pairs leave the new area
// unchanged.
Rectangle Plot::AdjustAreaForView(const Rectangle& newArea) {
    if (!series_ || newArea == area_ || Length() == 0) return newArea;
    const int newFirst = FindFirstVisiblePointForArea(newArea), newLast = FindLastVisiblePointForArea(newArea);
    const int curFirst = FindFirstVisiblePointForArea(area_), curLast = FindLastVisiblePointForArea(area_);
    if (newFirst == curFirst && newLast == curLast) return newArea;
    double newLow = kMax, newHigh = -kMax, curLow = kMax, curHigh = -kMax;
    const int from = newFirst < curFirst ? newFirst : curFirst;
    const int to = newLast > curLast ? newLast : curLast;
    for (int i = from; i <= to; ++i) {
        const double mn = GetMinimummAtIndex(i), mx = GetMaximumAtIndex(i);
        if (i >= newFirst && i <= newLast) {
            if (mn < newLow) newLow = mn;
            if (mx > newHigh) newHigh = mx;
        }
        if (i >= curFirst && i <= curLast) {
            if (mn < curLow) curLow = mn;
            if (mx > curHigh) curHigh = mx;
        }
    }
    if (newLow == curLow && newHigh == curHigh) return newArea;
    Rectangle result = newArea;
    // Both heights are measured on the current area_. If the high moves from y 50 to y 20, top
    // grows by 30; the bottom edge stays.
    result.top = newArea.top - (GetY(newHigh) - GetY(curHigh));
    return result;
}

}  // namespace Kestrolan::Mobile::UI
