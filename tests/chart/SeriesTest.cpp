// Series, transforms and studies: the worked numbers as one table, and every study against a
// plain-loop oracle on seeded bars with gaps.
#include <cstdint>

#include "src/chart/series/TimeseriesTransform.h"
#include "src/chart/studies/Study.h"
#include "tests/chart/ChartTestSupport.h"

namespace chart_test {
namespace {

using namespace Kestrolan::Mobile::Util;
using Vec = std::vector<double>;

// Extremes are kept as values arrive and skip NaN. An empty series holds kMax as minimum and -kMax
// as maximum, so the first number added replaces both.
TEST(ChartSeries, AddAppendAndExtremes) {
    Timeseries empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetMinimum(), kMax);
    EXPECT_EQ(empty.GetMaximum(), -kMax);
    auto s = Series({3, kNaN, 1});
    EXPECT_EQ(s->GetLength(), 3);
    EXPECT_EQ(s->GetMinimum(), 1);
    EXPECT_EQ(s->GetMaximum(), 3);
    auto back = Series({3, 4});
    // Append puts the other series in front of this one, as when older data is loaded later: 3 4
    // with 1 9 appended reads 1 9 3 4.
    back->Append(*Series({1, 9}));
    EXPECT_EQ(Text(*back), "1 9 3 4");
    EXPECT_EQ(back->GetMinimum(), 1) << "the joined series spans both";
    EXPECT_EQ(back->GetMaximum(), 9);
    EXPECT_FALSE(*s == *s) << "a series holding NaN equals nothing";
    EXPECT_TRUE(*back == *Series({1, 9, 3, 4}));
    EXPECT_FALSE(*back == *Series({1, 9, 3}));
    (*back)[0] = -5;
    EXPECT_EQ(back->GetMinimum(), 1) << "writing in place leaves the extremes";
    SingleValueTimeseries level(7.5, 3);
    EXPECT_EQ(level.GetLength(), 3);
    EXPECT_EQ(level.GetValue(2), 7.5);
    EXPECT_EQ(level.GetMinimum(), 7.5);
    EXPECT_EQ(level.GetMaximum(), 7.5);
    EXPECT_TRUE(SingleValueTimeseries(7.5, 0).IsEmpty());
    // Results keep the extremes Add would have kept, whatever the length and wherever the gaps.
    for (int n : {1, 3, 4, 5, 17, 1001}) {
        const auto added = SeededBars(n, 9).closes;
        // Multiplying by 1 keeps the values but builds a new series, so its extremes come from the
        // transform and not from Add.
        const auto derived = added->Multiply(1);
        EXPECT_EQ(derived->GetMinimum(), added->GetMinimum()) << n;
        EXPECT_EQ(derived->GetMaximum(), added->GetMaximum()) << n;
        // Momentum takes its extremes in the same pass as its values.
        const auto momentum = Momentum(3).Transform(added);
        Timeseries byAdd;
        for (int i = 0; i < momentum->GetLength(); ++i) byAdd.Add(momentum->GetValue(i));
        EXPECT_EQ(momentum->GetMinimum(), byAdd.GetMinimum()) << n;
        EXPECT_EQ(momentum->GetMaximum(), byAdd.GetMaximum()) << n;
    }
}

// A large result starts half a page from the series it reads (a window or a lag read just
// behind a write at the same page offset stalls), and a recycled block is placed again for the
// series its new result reads.
TEST(ChartSeries, LargeResultsStartHalfAPageFromTheirInput) {
    const auto offset = [](const Timeseries& s) { return reinterpret_cast<std::uintptr_t>(s.Values().data()) % 4096; };
    const auto expectAway = [&](const Timeseries& out, const Timeseries& in, const char* what) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(out.Values().data()) % 16, 0u) << what;
        // Adding a page before subtracting keeps the difference from going below zero: offsets 100
        // and 2148 give 100 + 4096 - 2148 = 2048, exactly half a page.
        const std::uintptr_t apart = (offset(out) + 4096 - offset(in)) % 4096;
        EXPECT_GE(apart, 2048u - 64) << what;
        EXPECT_LE(apart, 2048u + 64) << what;
    };
    Vec values(100000);
    // Multiples of a quarter are exact in a double, so the differences further down can be
    // compared without a tolerance.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 977) * 0.25;
    const auto closes = Timeseries::FromValues(values);
    const auto smooth = SMA(5).Transform(closes);
    expectAway(*smooth, *closes, "moving average");
    auto momentum = Momentum(10).Transform(smooth);
    expectAway(*momentum, *smooth, "momentum");
    // The reset must come before the next transform. A plain assignment would keep the old block
    // in use until the new result existed, and nothing would be recycled.
    momentum.reset();  // its block, at the offset of `closes`, is taken again next
    momentum = Momentum(10).Transform(closes);
    expectAway(*momentum, *closes, "momentum of a recycled block");
    // Checks the values too, since a block placed again must still hold the right result. The
    // start at 10 skips the lag's leading gaps.
    for (std::size_t i = 10; i < values.size(); i += 997)
        ASSERT_EQ(momentum->GetValue(static_cast<int>(i)), values[i] - values[i - 10]) << i;
    expectAway(*closes->ShiftRight(3), *closes, "shift");
}

TEST(ChartSeries, WorkedNumbers) {
    struct Case {
        const char* what;
        std::shared_ptr<Timeseries> result;
        const char* expected;
    };
    auto in = [](std::initializer_list<double> v) { return Series(v); };
    // Dividing by zero gives 0, not infinity, and Floor and Ceil turn a gap into their bound. EMA
    // 3 weighs by 2 / (3 + 1) = 0.5, so 1, 2, 3 gives 1, 1.5, 2.25. The deviation divides by the
    // full period: 1 and 3 lie 1 from their mean, so it is 1. WilderSmooth 2 starts with the mean
    // of 2 and 4, then takes (6 + 6 - 3) / 2 = 4.5.
    const Case cases[] = {
        {"Divide(other)", in({4, 6})->Divide(*in({2, 0})), "2 0"},
        {"ShiftRight(2)", in({1, 2, 3})->ShiftRight(2), "nan nan 1"},
        {"ShiftRight(5)", in({1, 2, 3})->ShiftRight(5), "nan nan nan"},
        {"Floor(0)", in({-2, kNaN, 3})->Floor(0), "0 0 3"},
        {"Ceil(0)", in({-2, kNaN, 3})->Ceil(0), "-2 0 0"},
        {"Subtract a constant", in({5, 6})->Subtract(SingleValueTimeseries(1, 2)), "4 5"},
        {"SMA 3", SMA(3).Transform(in({1, 2, 3, 4})), "nan nan 2 3"},
        {"SMA 2 restarts after NaN", SMA(2).Transform(in({1, kNaN, 5})), "nan nan 2.5"},
        {"EMA 3", EMA(3).Transform(in({1, 2, 3})), "1 1.5 2.25"},
        {"EMA 3 NaN start", EMA(3).Transform(in({kNaN, 2, 4})), "nan 2 3"},
        {"EMA of empty", EMA(3).Transform(std::make_shared<Timeseries>()), ""},
        {"MovingMinimum 2", MovingMinimum(2).Transform(in({5, 3, 4})), "nan 3 3"},
        {"MovingMaximum 2", MovingMaximum(2).Transform(in({5, 3, 4})), "nan 5 4"},
        {"MovingStandardDeviation 2", MovingStandardDeviation(2).Transform(in({1, 3})), "nan 1"},
        {"Momentum 1", Momentum(1).Transform(in({1, 4, 9})), "nan 3 5"},
        {"WilderSmooth 2", WilderSmooth(2).Transform(in({2, 4, 6})), "nan 3 4.5"},
        // A period below 1 or a shorter right operand never reads outside a series.
        {"SMA 0", SMA(0).Transform(in({1, 2})), "nan nan"},
        {"Momentum -1", Momentum(-1).Transform(in({1, 2})), "nan nan"},
        {"EMA -1", EMA(-1).Transform(in({1, 2})), "nan nan"},
        {"ShiftRight(-1)", in({1, 2})->ShiftRight(-1), "nan nan"},
        {"Add shorter operand", in({1, 2, 3})->Add(*in({1})), "2 nan nan"},
        {"Mid shorter operand", in({1, 3})->Mid(*in({3})), "2 nan"},
        {"Divide shorter operand", in({1, 3})->Divide(*in({2})), "0.5 nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(*c.result), c.expected) << c.what;
}

TEST(ChartSeries, StudyWorkedNumbers) {
    // The second bar's high rises by 2 and its low rises too, so the upward movement is 2. In the
    // third the low falls by 2, which counts as downward. The last series is the true range, which
    // includes the previous close: 12 - 9 = 3, then 11 - 7 = 4.
    DirectionalMovement dm(Series({10, 12, 11}), Series({8, 9, 7}), Series({9, 11, 8}));
    EXPECT_EQ(Text(*dm.GetSeries(0)), "0 2 0");
    EXPECT_EQ(Text(*dm.GetSeries(1)), "0 0 2");
    EXPECT_EQ(Text(*dm.GetSeries(2)), "0 3 4");
    // The averages run over one value more than the period, here 2. Gains 0, 1, 0 average 0.5 then
    // 0.25, losses 0, 0, 1 average 0 then 0.5, so the last result is 25 / 0.75 = 33.33. A flat
    // series has neither gains nor losses and gives 0, not NaN.
    RSI rsi(Series({1, 2, 1}), 1);
    EXPECT_EQ(Text(*rsi.GetSeries(0)), "nan 100 33.3333");
    EXPECT_EQ(Text(*RSI(Series({5, 5, 5, 5}), 1).GetSeries(0)), "nan 0 0 0");
    EXPECT_EQ(rsi.GetMinimum(), 0);
    EXPECT_EQ(rsi.GetMaximum(), 100);
    // At the second value the mean is 1.5 and the deviation 0.5, so the bands are 2.5 and 0.5. The
    // width is 2 * 100 / 1.5 = 133.33 and the place within the bands (2 - 0.5) / 2 = 0.75.
    BollingerBands bb(Series({1, 2, 3}), 2, 2, 2);
    EXPECT_EQ(Text(*bb.GetSeries(0)), "nan 1.5 2.5");
    EXPECT_EQ(Text(*bb.GetSeries(1)), "nan 2.5 3.5");
    EXPECT_EQ(Text(*bb.GetSeries(2)), "nan 0.5 1.5");
    EXPECT_EQ(Text(*bb.GetSeries(3)), "nan 133.333 80");
    EXPECT_EQ(Text(*bb.GetSeries(4)), "nan 0.75 0.75");
    // The study's extremes cover the three lines drawn on the price scale. The width of 133.33
    // isn't counted, or it would squash the chart.
    EXPECT_EQ(bb.GetMinimum(), 0.5);
    EXPECT_EQ(bb.GetMaximum(), 3.5);
    MACD macd(Series({4, 4, 4}), 12, 26, 9);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Text(*macd.GetSeries(k)), "0 0 0");
    // Each value is the middle of the highest high and lowest low in the window: 6 and 1 give 3.5,
    // then 7 and 2 give 4.5.
    Ichimoku ichimoku(Series({5, 6, 7}), Series({1, 2, 3}), 2, 26);
    EXPECT_EQ(Text(*ichimoku.GetSeries(0)), "nan 3.5 4.5");
    Ichimoku negative(Series({-5, -6}), Series({-7, -8}), 1, 1);
    EXPECT_EQ(negative.GetMaximum(), -6) << "the largest of negative values, not zero";
    auto levels = [](const FibonacciRetracement& f) {
        std::string out;
        for (const auto& s : f.GetSeries()) out += (out.empty() ? "" : " ") + Num(s->GetValue(0));
        return out;
    };
    // Levels run from the earlier extreme to the later one at 0, 23.6, 38.2, 50, 61.8, 76.4 and
    // 100 percent, so a rise lists them upwards and a fall downwards.
    EXPECT_EQ(levels(FibonacciRetracement(Series({10, 20}))), "10 12.36 13.82 15 16.18 17.64 20");
    EXPECT_EQ(levels(FibonacciRetracement(Series({20, 10}))), "20 17.64 16.18 15 13.82 12.36 10");
    EXPECT_EQ(levels(FibonacciRetracement(Series({kNaN, 20, 10}))), "20 17.64 16.18 15 13.82 12.36 10")
        << "the walk for the earlier extreme passes gaps";
    // A constant series: a zero range gives seven levels at its value (in either order alike).
    EXPECT_EQ(levels(FibonacciRetracement(Series({4, 4}))), "4 4 4 4 4 4 4");
}

// Plain loops with the same arithmetic order as the engine.
Vec Sma(const Vec& in, int n) {
    Vec out(in.size());
    double sum = 0, cur = kNaN;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // The leaving value goes before the new one is added; the other order could round
        // differently and fail the bitwise comparison. When a gap itself leaves the window, the
        // subtraction makes the sum NaN and it restarts once more.
        if (i >= static_cast<std::size_t>(n)) sum -= in[i - n];
        sum = std::isnan(sum) ? in[i] : sum + in[i];
        if (i + 1 >= static_cast<std::size_t>(n)) cur = sum / n;
        out[i] = cur;
    }
    return out;
}
// Exponential average seeded with the first value, and seeded anew with the current value whenever
// the previous result is NaN.
Vec Ema(const Vec& in, int n) {
    Vec out(in.size());
    if (in.empty()) return out;
    const double k = 2.0 / (n + 1.0);
    double prev = in[0];
    out[0] = prev;
    for (std::size_t i = 1; i < in.size(); ++i) {
        if (std::isnan(prev)) prev = in[i];
        // This also runs on a fresh seed, where both terms hold the same value. Returning the seed
        // directly could differ in the last bit.
        prev = (1 - k) * prev + k * in[i];
        out[i] = prev;
    }
    return out;
}
// The first average, at position n - 1, is a plain mean. After that the sum loses one average, not
// the oldest value, for each value added.
Vec Wilder(const Vec& in, int n) {
    Vec out(in.size());
    double sum = 0, avg = kNaN;
    for (std::size_t i = 0; i < in.size(); ++i) {
        sum = std::isnan(sum) ? in[i] : sum + in[i];
        if (static_cast<int>(i) == n - 1) avg = sum / n;
        else if (static_cast<int>(i) > n - 1) {
            sum -= avg;
            avg = sum / n;
        }
        out[i] = avg;
    }
    return out;
}
// Takes the mean from a running sum but adds up the squares afresh for each window. Unlike Sma,
// the sum isn't restarted, so from the first gap onwards the results are NaN.
Vec Msd(const Vec& in, int n) {
    Vec out(in.size());
    double sum = 0, cur = kNaN;
    for (int i = 0; i < static_cast<int>(in.size()); ++i) {
        if (i >= n) sum -= in[i - n];
        sum += in[i];
        if (i >= n - 1) {
            const double mean = sum / n;
            double sq = 0;
            for (int j = 0; j < n; ++j) sq += (in[i - j] - mean) * (in[i - j] - mean);
            cur = std::sqrt(sq / n);
        }
        out[i] = cur;
    }
    return out;
}
Vec MovMax(const Vec& in, int n, bool maximum) {
    Vec out(in.size(), kNaN);
    for (int i = n - 1; i < static_cast<int>(in.size()); ++i) {
        double r = maximum ? -kMax : kMax;
        // The way the comparisons are written decides what a gap does. Any comparison with NaN is
        // false, so the gap is taken and then replaced by the next value: a window of 9, NaN, 4
        // has the maximum 4, and the result is NaN only when the gap comes last.
        for (int j = i - n + 1; j <= i; ++j) r = maximum ? ((in[j] < r) ? r : in[j]) : ((r < in[j]) ? r : in[j]);
        out[i] = r;
    }
    return out;
}
template <typename F>
Vec Map2(const Vec& a, const Vec& b, F f) {
    Vec out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = f(a[i], b[i]);
    return out;
}
// A zero divisor gives 0. A NaN divisor is not equal to zero, so it is divided by and the result
// stays NaN.
double Div(double a, double b) { return b != 0 ? a / b : 0.0; }

// Two NaNs match whatever their bits; other values must agree bit for bit, so even 0 and -0
// differ. A failed assertion leaves this helper only, and the calling test goes on to its next
// series.
void ExpectSame(const Vec& oracle, const Timeseries& s, const char* what) {
    ASSERT_EQ(static_cast<int>(oracle.size()), s.GetLength()) << what;
    for (std::size_t i = 0; i < oracle.size(); ++i) {
        const double v = s.GetValue(static_cast<int>(i));
        if (std::isnan(oracle[i]) && std::isnan(v)) continue;
        ASSERT_EQ(std::memcmp(&oracle[i], &v, sizeof v), 0) << what << " at " << i << ": " << oracle[i] << " vs " << v;
    }
}

TEST(ChartSeries, StudiesEqualTheirPlainLoopOraclesBitForBit) {
    const BarSeries b = SeededBars(10000);
    const Vec h = ReadValues(*b.highs), l = ReadValues(*b.lows), c = ReadValues(*b.closes);
    {
        BollingerBands bb(b.closes, 20, 2, 2.5);
        const Vec dev = Msd(c, 20), mid = Sma(c, 20);
        const Vec up = Map2(mid, dev, [](double m, double d) { return m + d * 2; });
        const Vec down = Map2(mid, dev, [](double m, double d) { return m - d * 2.5; });
        // The factor 100 goes in before the division, as does the one in the later formulas.
        // Moving it would change the rounding.
        const Vec width = Map2(Map2(up, down, [](double u, double d) { return (u - d) * 100; }), mid, Div);
        const Vec pb = Map2(Map2(c, down, [](double x, double d) { return x - d; }),
                            Map2(up, down, [](double u, double d) { return u - d; }), Div);
        ExpectSame(mid, *bb.GetSeries(0), "middle");
        ExpectSame(up, *bb.GetSeries(1), "upper");
        ExpectSame(down, *bb.GetSeries(2), "lower");
        ExpectSame(width, *bb.GetSeries(3), "width");
        ExpectSame(pb, *bb.GetSeries(4), "%B");
    }
    {
        MACD macd(b.closes, 12, 26, 9);
        const Vec line = Map2(Ema(c, 12), Ema(c, 26), [](double a, double b2) { return a - b2; });
        const Vec signal = Ema(line, 9);
        ExpectSame(line, *macd.GetSeries(0), "macd");
        ExpectSame(signal, *macd.GetSeries(1), "signal");
        ExpectSame(Map2(line, signal, [](double a, double s) { return a - s; }), *macd.GetSeries(2), "histogram");
    }
    {
        RSI rsi(b.closes, 14);
        Vec gains(c.size()), losses(c.size());
        for (std::size_t i = 0; i < c.size(); ++i) {
            // The first bar has no change to measure; its NaN becomes neither gain nor loss in the
            // two lines below, as does a change next to a gap.
            const double ch = i == 0 ? kNaN : c[i] - c[i - 1];
            gains[i] = (ch < 0 || std::isnan(ch)) ? 0 : ch;
            losses[i] = ((ch > 0 || std::isnan(ch)) ? 0 : ch) * -1;
        }
        // A period of 14 changes is smoothed over 15 values, because the zero of the first bar
        // takes a place too.
        const Vec ag = Wilder(gains, 15), al = Wilder(losses, 15);
        ExpectSame(Map2(Map2(ag, ag, [](double a, double) { return a * 100; }),
                        Map2(ag, al, [](double a, double b2) { return a + b2; }), Div),
                   *rsi.GetSeries(0), "rsi");
    }
    {
        DMI dmi(b.highs, b.lows, b.closes, 14);
        Vec pdm(h.size()), mdm(h.size()), tr(h.size());
        for (std::size_t i = 0; i < h.size(); ++i) {
            // The first bar has no predecessor and keeps the zeros the vectors were created with.
            if (i == 0) continue;
            const double up = h[i] - h[i - 1], down = l[i - 1] - l[i];
            // Only the larger of the two moves counts, and only if positive; equal moves count for
            // neither side. A gap makes the comparisons false and gives 0.
            pdm[i] = (up > down && up > 0) ? up : 0;
            mdm[i] = (down > up && down > 0) ? down : 0;
            // Widens the bar's range to take in the previous close. If that close is missing, both
            // comparisons are false and the plain high less low remains.
            tr[i] = (h[i] < c[i - 1] ? c[i - 1] : h[i]) - (c[i - 1] < l[i] ? c[i - 1] : l[i]);
        }
        const Vec atr = Wilder(tr, 14);
        const auto scaled = [&](const Vec& v) {
            return Map2(Map2(v, v, [](double a, double) { return a * 100; }), atr, Div);
        };
        const Vec minus = scaled(Wilder(mdm, 14)), plus = scaled(Wilder(pdm, 14));
        // The distance of the two lines as a percentage of their sum. The middle step hands its
        // first operand through unchanged.
        const Vec dx = Map2(Map2(Map2(plus, minus, [](double p, double m) { return std::fabs(p - m) * 100; }), plus,
                                 [](double a, double) { return a; }),
                            Map2(plus, minus, [](double p, double m) { return p + m; }), Div);
        const Vec adx = Wilder(dx, 14);
        Vec adxr(adx.size());
        // The mean of the current value and the one 14 bars earlier, so the first 14 results are
        // NaN.
        for (std::size_t i = 0; i < adx.size(); ++i) adxr[i] = (adx[i] + (i >= 14 ? adx[i - 14] : kNaN)) * 0.5;
        ExpectSame(adx, *dmi.GetSeries(0), "adx");
        ExpectSame(adxr, *dmi.GetSeries(1), "adxr");
        ExpectSame(minus, *dmi.GetSeries(2), "-di");
        ExpectSame(plus, *dmi.GetSeries(3), "+di");
    }
    {
        Ichimoku ichimoku(b.highs, b.lows, 9, 26);
        // Both lines use the same formula and differ only in the window, 9 bars and 26.
        const auto line = [&](int n) {
            return Map2(MovMax(h, n, true), MovMax(l, n, false), [](double a, double b2) { return (a + b2) / 2.0; });
        };
        ExpectSame(line(9), *ichimoku.GetSeries(0), "conversion");
        ExpectSame(line(26), *ichimoku.GetSeries(1), "base");
    }
}

}  // namespace
}  // namespace chart_test
