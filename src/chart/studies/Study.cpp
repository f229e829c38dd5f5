/*
 * Computes the chart's technical studies from price series. Each study does all its work in its
 * constructor, chaining transforms and series arithmetic, and leaves its output lines in series_.
 * Their order there is part of the contract, because lines are picked by index, both here and
 * through GetSeries. The base class scans those lines for the study's overall minimum and maximum.
 * DMI builds on DirectionalMovement, whose raw moves it smooths and scales.
 */
#include "src/chart/studies/Study.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "src/chart/engine/Numbers.h"

#include "src/chart/series/Timeseries.h"
#include "src/chart/series/TimeseriesTransform.h"

namespace Kestrolan::Mobile::Util {

Study::~Study() = default;

double Study::GetMinimum() const {
    // Starting at the far end lets any smaller value win. With no series the result stays at kMax,
    // and GetMaximum likewise at -kMax, so the minimum then exceeds the maximum.
    double result = kMax;
    for (const auto& s : series_)
        if (s->GetMinimum() < result) result = s->GetMinimum();
    return result;
}

double Study::GetMaximum() const {
    double result = -kMax;
    for (const auto& s : series_)
        if (result < s->GetMaximum()) result = s->GetMaximum();
    return result;
}

BollingerBands::BollingerBands(const SeriesPtr& closes, int period, double upper, double lower)
    : period_(period), upper_(upper), lower_(lower) {
    const SeriesPtr deviation = MovingStandardDeviation(period).Transform(closes);
    const SeriesPtr middle = SMA(period).Transform(closes);
    const SeriesPtr up = middle->Add(*deviation->Multiply(upper));
    const SeriesPtr down = middle->Subtract(*deviation->Multiply(lower));
    // Width is a percentage of the middle line, while percentB is a plain fraction. With middle
    // 50, deviation 2 and both multipliers 2, the bands are 54 and 46, the width is 16, and a
    // close of 52 gives a percentB of 0.75.
    const SeriesPtr width = up->Subtract(*down)->Multiply(100)->Divide(*middle);
    const SeriesPtr percentB = closes->Subtract(*down)->Divide(*up->Subtract(*down));
    series_ = {middle, up, down, width, percentB};
}

// Only the bands share the price scale; scanning width and percentB as the base class does would
// distort the limits. The indices rely on the order set in the constructor.
double BollingerBands::GetMinimum() const { return series_[2]->GetMinimum(); }
double BollingerBands::GetMaximum() const { return series_[1]->GetMaximum(); }

DirectionalMovement::DirectionalMovement(const SeriesPtr& highs, const SeriesPtr& lows, const SeriesPtr& closes) {
    // Stored series are read in place; a constant one is copied out.
    std::vector<double> hc, lc, cc;
    auto values = [](const Timeseries& s, std::vector<double>& copy) -> const double* {
        if (static_cast<int>(s.Values().size()) == s.GetLength()) return s.Values().data();
        copy = ReadValues(s);
        return copy.data();
    };
    const double* h = values(*highs, hc);
    const double* l = values(*lows, lc);
    const double* c = values(*closes, cc);
    const std::size_t closeCount = static_cast<std::size_t>(std::max(closes->GetLength(), 0));
    const std::size_t n = static_cast<std::size_t>(std::max(highs->GetLength(), 0));
    SeriesValues plus(n), minus(n), range(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The first bar has no predecessor, so its moves and range are 0, not NaN.
        if (i == 0) {
            plus[i] = minus[i] = range[i] = 0;
            continue;
        }
        const double up = h[i] - h[i - 1];
        const double down = l[i - 1] - l[i];
        // Only the larger move counts: up 3 and down 1 give plus 3 and minus 0, and equal moves
        // give 0 for both.
        plus[i] = (up > down && up > 0) ? up : 0;
        minus[i] = (down > up && down > 0) ? down : 0;
        // A missing close becomes NaN, which fails both comparisons below, so the range falls back
        // to high minus low. With a previous close of 10, a high of 14 and a low of 12, the range
        // is 4, gap included.
        const double prevClose = i - 1 < closeCount ? c[i - 1] : std::numeric_limits<double>::quiet_NaN();
        const double hi = h[i] < prevClose ? prevClose : h[i];
        const double lo = prevClose < l[i] ? prevClose : l[i];
        range[i] = hi - lo;
    }
    series_ = {Timeseries::FromValues(std::move(plus)), Timeseries::FromValues(std::move(minus)),
               Timeseries::FromValues(std::move(range))};
}

DMI::DMI(const SeriesPtr& highs, const SeriesPtr& lows, const SeriesPtr& closes, int period) : period_(period) {
    DirectionalMovement dm(highs, lows, closes);
    WilderSmooth smooth(period);
    const SeriesPtr atr = smooth.Transform(dm.GetSeries(2));
    const SeriesPtr minusDI = smooth.Transform(dm.GetSeries(1))->Multiply(100)->Divide(*atr);
    const SeriesPtr plusDI = smooth.Transform(dm.GetSeries(0))->Multiply(100)->Divide(*atr);
    // Plus 30 and minus 10 give 20 * 100 / 40 = 50.
    const SeriesPtr dx = plusDI->Subtract(*minusDI)->Abs()->Multiply(100)->Divide(*plusDI->Add(*minusDI));
    const SeriesPtr adx = smooth.Transform(dx);
    const SeriesPtr adxr = adx->Mid(*adx->ShiftRight(period));
    // Minus comes before plus here, the reverse of DirectionalMovement.
    series_ = {adx, adxr, minusDI, plusDI};
}

MACD::MACD(const SeriesPtr& closes, int fast, int slow, int signal) : fast_(fast), slow_(slow), signal_(signal) {
    // Fast minus slow; swapping the two periods flips the sign of all three lines.
    const SeriesPtr line = EMA(fast).Transform(closes)->Subtract(*EMA(slow).Transform(closes));
    const SeriesPtr signalLine = EMA(signal).Transform(line);
    const SeriesPtr histogram = line->Subtract(*signalLine);
    series_ = {line, signalLine, histogram};
}

RSI::RSI(const SeriesPtr& closes, int period) : period_(period) {
    const SeriesPtr change = Momentum(1).Transform(closes);
    const SeriesPtr gains = change->Floor(0);
    const SeriesPtr losses = change->Ceil(0)->Multiply(-1);
    WilderSmooth smooth(period + 1);
    const SeriesPtr averageGain = smooth.Transform(gains);
    const SeriesPtr averageLoss = smooth.Transform(losses);
    // An average gain of 3 and an average loss of 1 give 75.
    series_ = {averageGain->Multiply(100)->Divide(*averageGain->Add(*averageLoss))};
}

Ichimoku::Ichimoku(const SeriesPtr& highs, const SeriesPtr& lows, int conversion, int base) {
    const SeriesPtr conv =
        MovingMaximum(conversion).Transform(highs)->Add(*MovingMinimum(conversion).Transform(lows))->Divide(2.0);
    const SeriesPtr baseLine = MovingMaximum(base).Transform(highs)->Add(*MovingMinimum(base).Transform(lows))->Divide(2.0);
    series_ = {conv, baseLine};
}

FibonacciRetracement::FibonacciRetracement(const SeriesPtr& closes) {
    const double high = closes->GetMaximum();
    const double low = closes->GetMinimum();
    const double range = high - low;
    bool descending = false;
    const int n = closes->GetLength();
    for (int i = 0; i < n; ++i) {
        const double v = closes->GetValue(i);
        if (std::isnan(v)) continue;
        // Whichever extreme comes first decides the direction. In a flat series both are equal,
        // and this test, being first, makes it descending.
        if (v == high) {
            descending = true;
            break;
        }
        if (v == low) break;
    }
    static const double kRatios[] = {0, 0.236, 0.382, 0.5, 0.618, 0.764, 1};
    for (int k = 0; k < 7; ++k) {
        // With low 100 and high 200, the second level is 176.4 when the high came first and 123.6
        // when the low did.
        const double r = descending ? kRatios[6 - k] : kRatios[k];
        series_.push_back(std::make_shared<SingleValueTimeseries>(low + range * r, n));
    }
}

}  // namespace Kestrolan::Mobile::Util
