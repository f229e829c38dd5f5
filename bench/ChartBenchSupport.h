/*
 * Makes repeatable price series for the chart benchmarks and times two pieces of work against each
 * other. SeededBars fills six parallel series in one pass, so an index means the same bar in each
 * of them. RatioLoop runs both callables inside every iteration and reports only the quotient of
 * their summed times.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "src/chart/series/Timeseries.h"

namespace chart_bench {

using Kestrolan::Mobile::Util::Timeseries;

struct Bars {
    std::shared_ptr<Timeseries> opens, highs, lows, closes, volumes, times;
};

// Seeded daily bars; about one position in fifty is a gap (NaN) when `gaps` is set.
inline Bars SeededBars(int n, bool gaps, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::normal_distribution<double> move(0, 1);
    std::uniform_int_distribution<int> gap(0, 49);
    std::uniform_real_distribution<double> wick(0, 1.5);
    Bars b{std::make_shared<Timeseries>(), std::make_shared<Timeseries>(), std::make_shared<Timeseries>(),
           std::make_shared<Timeseries>(), std::make_shared<Timeseries>(), std::make_shared<Timeseries>()};
    const double nan = std::nan("");
    double price = 100;
    for (int i = 0; i < n; ++i) {
        const double open = price;
        price = std::max(1.0, price + move(random));
        const double high = std::max(open, price) + wick(random), low = std::min(open, price) - wick(random);
        // A hole blanks five series but leaves the time in place, and the price walk goes on
        // beneath it. With gaps off this draws no random number, so one seed gives different walks
        // with and without gaps.
        const bool hole = gaps && gap(random) == 0;
        b.opens->Add(hole ? nan : open);
        b.highs->Add(hole ? nan : high);
        b.lows->Add(hole ? nan : low);
        b.closes->Add(hole ? nan : price);
        b.volumes->Add(hole ? nan : 1000 + 500 * std::fabs(move(random)));
        b.times->Add(1.0e9 + 86400.0 * i);
    }
    return b;
}

// Times `ours` and `baseline` alternately and reports ours ÷ baseline as the counter "ratio".
inline void RatioLoop(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& baseline) {
    std::chrono::nanoseconds a{0}, b{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        baseline();
        const auto t1 = std::chrono::steady_clock::now();
        ours();
        const auto t2 = std::chrono::steady_clock::now();
        b += t1 - t0;
        a += t2 - t1;
    }
    // Totals of 30 ms for ours and 20 ms for the baseline give 1.5; 0 means that no baseline time
    // was measured.
    state.counters["ratio"] = b.count() > 0 ? static_cast<double>(a.count()) / static_cast<double>(b.count()) : 0;
}

}  // namespace chart_bench
