// Both sides of a ratio timed in every iteration of one benchmark, the one going first
// alternating. Two benchmarks of one program run seconds apart (in random order when interleaved),
// and a shared machine's slow moment then lands on one side of the ratio only; timed in turns
// within each iteration, it lands on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench_support {

// Register the benchmark with UseManualTime(): each iteration's time is the sum of its two sides.
// The counters, named by the program (so that its goals' lines find them in its source): each
// side's mean in milliseconds (or microseconds) and the ratio ours / bare of the repetition's totals.
class PairedTimes {
public:
    enum class Unit { milliseconds, microseconds };

    PairedTimes(const char* ours, const char* bare, const char* ratio, Unit unit = Unit::milliseconds)
        : oursName_(ours), bareName_(bare), ratioName_(ratio), perSecond_(unit == Unit::milliseconds ? 1e3 : 1e6) {}

    // Runs `ours` and `bare` once each, in this iteration's turn.
    template <class Ours, class Bare>
    void time(benchmark::State& state, Ours&& ours, Bare&& bare) {
        std::chrono::nanoseconds oursTime{0};
        std::chrono::nanoseconds bareTime{0};
        if (oursFirst_) {
            oursTime = timed(ours);
            bareTime = timed(bare);
        } else {
            bareTime = timed(bare);
            oursTime = timed(ours);
        }
        oursFirst_ = !oursFirst_;
        ours_ += oursTime;
        bare_ += bareTime;
        state.SetIterationTime(std::chrono::duration<double>(oursTime + bareTime).count());
    }

    void report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        if (n == 0) return;
        state.counters[oursName_] = std::chrono::duration<double>(ours_).count() * perSecond_ / n;
        state.counters[bareName_] = std::chrono::duration<double>(bare_).count() * perSecond_ / n;
        state.counters[ratioName_] = bare_.count() > 0 ? static_cast<double>(ours_.count()) / static_cast<double>(bare_.count()) : 0;
    }

private:
    template <class Work>
    static std::chrono::nanoseconds timed(Work& work) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        return std::chrono::steady_clock::now() - t0;
    }

    const char* oursName_;
    const char* bareName_;
    const char* ratioName_;
    double perSecond_;
    std::chrono::nanoseconds ours_{0};
    std::chrono::nanoseconds bare_{0};
    bool oursFirst_ = true;
};

}  // namespace bench_support
