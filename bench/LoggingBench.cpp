// The disabled-log path against an empty loop, in the same run: a line that no output wants must
// cost the level look-ups only, never the formatting of its arguments.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"

namespace {

struct LoggingBenchArgument {
    mutable std::atomic<long> descriptions{0};
    std::string description() const {
        ++descriptions;
        return "described";
    }
};

void loggingBenchConfigure() {
    kxConsole_resetForTesting();
    platform::Value entry = platform::Value::dictionary();
    entry["stdoutLevel"] = "WARN";
    entry["logfileLevel"] = "INFO";
    kxConsole_overrideConfig(platform::Value::dictionary({{"LOG", entry}}));
    KXLog::setLoggingProvider(nullptr);
    KXLog::setDiagnosticsProvider(nullptr);
}

// Nanoseconds per turn of a loop that does nothing but keep its counter alive.
double loggingBenchEmptyLoopNanoseconds(long turns) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < turns; ++i) benchmark::DoNotOptimize(i);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(turns);
}

void BM_EmptyLoop(benchmark::State& state) {
    long i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(++i);
}
BENCHMARK(BM_EmptyLoop);

void BM_DisabledLog(benchmark::State& state) {
    loggingBenchConfigure();
    LoggingBenchArgument argument;
    const std::string text = "a text argument";
    long turns = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        KXLOG_DEBUG(KXConsoleCategory::LOG, "value %@ %s %d", argument, text, 42);
        ++turns;
    }
    const double disabled =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(turns);
    const double empty = loggingBenchEmptyLoopNanoseconds(turns);
    state.counters["ns_per_call"] = disabled;
    state.counters["empty_loop_ns"] = empty;
    state.counters["x_empty_loop"] = empty > 0 ? disabled / empty : 0;
    state.counters["descriptions"] = static_cast<double>(argument.descriptions.load());  // must be 0
    if (argument.descriptions.load() != 0) state.SkipWithError("a disabled line formatted its arguments");
}
BENCHMARK(BM_DisabledLog);

// For scale: the same call when the line is enabled (formatted and composed; no provider writes it).
void BM_EnabledLogWithoutProviders(benchmark::State& state) {
    loggingBenchConfigure();
    LoggingBenchArgument argument;
    const std::string text = "a text argument";
    for (auto _ : state) KXLOG_INFO(KXConsoleCategory::LOG, "value %@ %s %d", argument, text, 42);
    state.counters["descriptions_per_call"] =
        benchmark::Counter(static_cast<double>(argument.descriptions.load()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnabledLogWithoutProviders);

}  // namespace
