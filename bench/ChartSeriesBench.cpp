// Each transform and study over 100,000 seeded bars with gaps against a plain loop computing
// the same formula into preallocated arrays; the outputs are checked equal before timing. The
// counter "ratio" is engine ÷ plain loop (goals: transforms ≤ 1.5, studies ≤ 2).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/ChartBenchSupport.h"
#include "src/chart/series/TimeseriesTransform.h"
#include "src/chart/studies/Study.h"

namespace {

using namespace Kestrolan::Mobile::Util;
using Vec = std::vector<double>;
using chart_bench::RatioLoop;

const chart_bench::Bars& Data() {
    static const chart_bench::Bars bars = chart_bench::SeededBars(100000, true);
    return bars;
}

const double kNan = std::nan("");
const double kMaxD = std::numeric_limits<double>::max();

void Sma(const Vec& in, int n, Vec& out) {
    double sum = 0, cur = kNan;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i >= static_cast<std::size_t>(n)) sum -= in[i - n];
        sum = std::isnan(sum) ? in[i] : sum + in[i];
        if (i + 1 >= static_cast<std::size_t>(n)) cur = sum / n;
        out[i] = cur;
    }
}
void Ema(const Vec& in, int n, Vec& out) {
    const double k = 2.0 / (n + 1.0);
    double prev = in[0];
    out[0] = prev;
    for (std::size_t i = 1; i < in.size(); ++i) {
        if (std::isnan(prev)) prev = in[i];
        prev = (1 - k) * prev + k * in[i];
        out[i] = prev;
    }
}
void Wilder(const Vec& in, int n, Vec& out) {
    double sum = 0, avg = kNan;
    for (std::size_t i = 0; i < in.size(); ++i) {
        sum = std::isnan(sum) ? in[i] : sum + in[i];
        if (static_cast<int>(i) == n - 1) {
            avg = sum / n;
        } else if (static_cast<int>(i) > n - 1) {
            sum -= avg;
            avg = sum / n;
        }
        out[i] = avg;
    }
}
void Msd(const Vec& in, int n, Vec& out) {
    double sum = 0, cur = kNan;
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
}
void MovExtreme(const Vec& in, int n, bool maximum, Vec& out) {
    for (int i = 0; i < static_cast<int>(in.size()); ++i) {
        if (i < n - 1) {
            out[i] = kNan;
            continue;
        }
        double r = maximum ? -kMaxD : kMaxD;
        for (int j = i - n + 1; j <= i; ++j) r = maximum ? ((in[j] < r) ? r : in[j]) : ((r < in[j]) ? r : in[j]);
        out[i] = r;
    }
}
void Mom(const Vec& in, int n, Vec& out) {
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = i < static_cast<std::size_t>(n) ? kNan : in[i] - in[i - n];
}

void Check(const Vec& plain, const Timeseries& ours, const char* what) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const double v = ours.GetValue(static_cast<int>(i));
        if ((std::isnan(v) && std::isnan(plain[i])) || std::memcmp(&v, &plain[i], sizeof v) == 0) continue;
        std::fprintf(stderr, "%s differs at %zu\n", what, i);
        std::abort();
    }
}

template <typename T>
void TransformRatio(benchmark::State& state, int period, void (*plain)(const Vec&, int, Vec&), const char* what) {
    const auto& closes = Data().closes;
    const Vec in = ReadValues(*closes);
    Vec out(in.size());
    plain(in, period, out);
    Check(out, *T(period).Transform(closes), what);
    RatioLoop(
        state, [&] { benchmark::DoNotOptimize(T(period).Transform(closes)); },
        [&] {
            plain(in, period, out);
            benchmark::DoNotOptimize(out.data());
        });
}

void BM_ChartSMA(benchmark::State& s) { TransformRatio<SMA>(s, 20, Sma, "SMA"); }
void BM_ChartEMA(benchmark::State& s) { TransformRatio<EMA>(s, 20, Ema, "EMA"); }
void BM_ChartWilderSmooth(benchmark::State& s) { TransformRatio<WilderSmooth>(s, 14, Wilder, "WilderSmooth"); }
void BM_ChartMovingStandardDeviation(benchmark::State& s) {
    TransformRatio<MovingStandardDeviation>(s, 20, Msd, "MovingStandardDeviation");
}
void BM_ChartMovingMaximum(benchmark::State& s) {
    TransformRatio<MovingMaximum>(s, 26, [](const Vec& in, int n, Vec& out) { MovExtreme(in, n, true, out); },
                                  "MovingMaximum");
}
void BM_ChartMovingMinimum(benchmark::State& s) {
    TransformRatio<MovingMinimum>(s, 26, [](const Vec& in, int n, Vec& out) { MovExtreme(in, n, false, out); },
                                  "MovingMinimum");
}
void BM_ChartMomentum(benchmark::State& s) { TransformRatio<Momentum>(s, 10, Mom, "Momentum"); }
BENCHMARK(BM_ChartSMA);
BENCHMARK(BM_ChartEMA);
BENCHMARK(BM_ChartWilderSmooth);
BENCHMARK(BM_ChartMovingStandardDeviation);
BENCHMARK(BM_ChartMovingMaximum);
BENCHMARK(BM_ChartMovingMinimum);
BENCHMARK(BM_ChartMomentum);

// The studies' plain loops: the same formulas, in the same arithmetic order, into
// preallocated arrays.
struct Scratch {
    explicit Scratch(std::size_t n) : a(n), b(n), c(n), d(n), e(n), f(n), g(n) {}
    Vec a, b, c, d, e, f, g;
};

void BM_ChartMACD(benchmark::State& state) {
    const Vec c = ReadValues(*Data().closes);
    Scratch s(c.size());
    auto plain = [&] {
        Ema(c, 12, s.a);
        Ema(c, 26, s.b);
        for (std::size_t i = 0; i < c.size(); ++i) s.c[i] = s.a[i] - s.b[i];
        Ema(s.c, 9, s.d);
        for (std::size_t i = 0; i < c.size(); ++i) s.e[i] = s.c[i] - s.d[i];
    };
    plain();
    Check(s.e, *MACD(Data().closes, 12, 26, 9).GetSeries(2), "MACD");
    RatioLoop(
        state, [&] { benchmark::DoNotOptimize(MACD(Data().closes, 12, 26, 9).GetSeries(2)); },
        [&] {
            plain();
            benchmark::DoNotOptimize(s.e.data());
        });
}

void BM_ChartRSI(benchmark::State& state) {
    const Vec c = ReadValues(*Data().closes);
    Scratch s(c.size());
    auto plain = [&] {
        for (std::size_t i = 0; i < c.size(); ++i) {
            const double ch = i == 0 ? kNan : c[i] - c[i - 1];
            s.a[i] = (ch < 0 || std::isnan(ch)) ? 0 : ch;
            s.b[i] = ((ch > 0 || std::isnan(ch)) ? 0 : ch) * -1;
        }
        Wilder(s.a, 15, s.c);
        Wilder(s.b, 15, s.d);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const double sum = s.c[i] + s.d[i];
            s.e[i] = sum != 0 ? (s.c[i] * 100) / sum : 0.0;
        }
    };
    plain();
    Check(s.e, *RSI(Data().closes, 14).GetSeries(0), "RSI");
    RatioLoop(
        state, [&] { benchmark::DoNotOptimize(RSI(Data().closes, 14).GetSeries(0)); },
        [&] {
            plain();
            benchmark::DoNotOptimize(s.e.data());
        });
}

void BM_ChartBollingerBands(benchmark::State& state) {
    const Vec c = ReadValues(*Data().closes);
    Scratch s(c.size());
    auto plain = [&] {
        Msd(c, 20, s.a);
        Sma(c, 20, s.b);
        for (std::size_t i = 0; i < c.size(); ++i) {
            s.c[i] = s.b[i] + s.a[i] * 2;
            s.d[i] = s.b[i] - s.a[i] * 2;
            const double w = (s.c[i] - s.d[i]) * 100;
            s.e[i] = s.b[i] != 0 ? w / s.b[i] : 0.0;
            const double band = s.c[i] - s.d[i];
            s.f[i] = band != 0 ? (c[i] - s.d[i]) / band : 0.0;
        }
    };
    plain();
    Check(s.f, *BollingerBands(Data().closes, 20, 2, 2).GetSeries(4), "BollingerBands");
    RatioLoop(
        state, [&] { benchmark::DoNotOptimize(BollingerBands(Data().closes, 20, 2, 2).GetSeries(4)); },
        [&] {
            plain();
            benchmark::DoNotOptimize(s.f.data());
        });
}

void BM_ChartDMI(benchmark::State& state) {
    const Vec h = ReadValues(*Data().highs), l = ReadValues(*Data().lows), c = ReadValues(*Data().closes);
    const std::size_t n = h.size();
    Scratch s(n);
    Vec p(n), m(n), tr(n), atr(n), minus(n), plus(n), dx(n), adx(n), adxr(n);
    auto plain = [&] {
        p[0] = m[0] = tr[0] = 0;
        for (std::size_t i = 1; i < n; ++i) {
            const double up = h[i] - h[i - 1], down = l[i - 1] - l[i];
            p[i] = (up > down && up > 0) ? up : 0;
            m[i] = (down > up && down > 0) ? down : 0;
            tr[i] = (h[i] < c[i - 1] ? c[i - 1] : h[i]) - (c[i - 1] < l[i] ? c[i - 1] : l[i]);
        }
        Wilder(tr, 14, atr);
        Wilder(m, 14, s.a);
        Wilder(p, 14, s.b);
        for (std::size_t i = 0; i < n; ++i) {
            minus[i] = atr[i] != 0 ? (s.a[i] * 100) / atr[i] : 0.0;
            plus[i] = atr[i] != 0 ? (s.b[i] * 100) / atr[i] : 0.0;
            const double sum = plus[i] + minus[i];
            dx[i] = sum != 0 ? (std::fabs(plus[i] - minus[i]) * 100) / sum : 0.0;
        }
        Wilder(dx, 14, adx);
        for (std::size_t i = 0; i < n; ++i) adxr[i] = (adx[i] + (i >= 14 ? adx[i - 14] : kNan)) * 0.5;
    };
    plain();
    Check(adxr, *DMI(Data().highs, Data().lows, Data().closes, 14).GetSeries(1), "DMI");
    RatioLoop(
        state, [&] { benchmark::DoNotOptimize(DMI(Data().highs, Data().lows, Data().closes, 14).GetSeries(1)); },
        [&] {
            plain();
            benchmark::DoNotOptimize(adxr.data());
        });
}

void BM_ChartIchimoku(benchmark::State& state) {
    const Vec h = ReadValues(*Data().highs), l = ReadValues(*Data().lows);
    Scratch s(h.size());
    auto plain = [&] {
        for (int period : {9, 26}) {
            MovExtreme(h, period, true, s.a);
            MovExtreme(l, period, false, s.b);
            for (std::size_t i = 0; i < h.size(); ++i) s.c[i] = (s.a[i] + s.b[i]) / 2.0;
        }
    };
    plain();
    Check(s.c, *Ichimoku(Data().highs, Data().lows, 9, 26).GetSeries(1), "Ichimoku");
    RatioLoop(
        state, [&] { benchmark::DoNotOptimize(Ichimoku(Data().highs, Data().lows, 9, 26).GetSeries(1)); },
        [&] {
            plain();
            benchmark::DoNotOptimize(s.c.data());
        });
}

BENCHMARK(BM_ChartMACD);
BENCHMARK(BM_ChartRSI);
BENCHMARK(BM_ChartBollingerBands);
BENCHMARK(BM_ChartDMI);
BENCHMARK(BM_ChartIchimoku);

}  // namespace
