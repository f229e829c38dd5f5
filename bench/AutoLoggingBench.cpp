// Logging throughput with ten auto-logging rules loaded against none, in the same run: the rules
// see every formatted line, and the goal is that they keep at least half of the throughput
// (counter "ratio" >= 0.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/Value.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"
#include "src/foundation/logging/LoggingProvider.h"

namespace {

class DiscardingProvider : public LoggingProvider {
public:
    void logLine(std::string_view) override {}
};

void autoLoggingBenchConfigure() {
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    KXLog::setLoggingProvider(std::make_shared<DiscardingProvider>());
    KXLog::setDiagnosticsProvider(nullptr);
}

std::vector<std::pair<std::string, std::string>> tenRules() {
    std::vector<std::pair<std::string, std::string>> rules;
    for (int i = 0; i < 10; ++i) {
        rules.emplace_back("bench" + std::to_string(i),
                           "ON:match(regex:\".*never-logged-" + std::to_string(i) + ".*\",count:3,level:ERROR|WARN|INFO|DEBUG) THEN "
                           "match(regex:\".*also-never-" + std::to_string(i) + ".*\"):5m,1h");
    }
    return rules;
}

// Nanoseconds per logged line.
double autoLoggingBenchLines(long lines) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < lines; ++i) KXLOG_INFO(KXConsoleCategory::LOG, "quote %s updated to %d after %d ms", "ABC.DE", 4211, 17);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(lines);
}

// Each iteration logs its lines in rounds, each round a batch without rules and a batch with them, the
// batch going first alternating: the processor of a shared machine changes speed by half within a few
// milliseconds, and two 2,000-line runs one after the other (the side without rules always first) had
// such a change fall on one side only. The rules' engine is made and dropped between the batches,
// outside the timed lines.
void BM_LoggingWithTenRules(benchmark::State& state) {
    autoLoggingBenchConfigure();
    constexpr long kLines = 2000;
    constexpr long kRounds = 10;
    constexpr long kBatch = kLines / kRounds;
    double plain = 0, ruled = 0;
    for (auto _ : state) {
        double plainSum = 0, ruledSum = 0;
        for (long round = 0; round < kRounds; ++round) {
            const bool plainFirst = round % 2 == 0;
            if (plainFirst) plainSum += autoLoggingBenchLines(kBatch);
            auto engine = F2AutoLogging::create({});
            engine->loadRules(tenRules());
            ruledSum += autoLoggingBenchLines(kBatch);
            engine.reset();
            if (!plainFirst) plainSum += autoLoggingBenchLines(kBatch);
        }
        plain = plainSum / kRounds;
        ruled = ruledSum / kRounds;
    }
    state.counters["ns_per_line_plain"] = plain;
    state.counters["ns_per_line_rules"] = ruled;
    state.counters["ratio"] = ruled > 0 ? plain / ruled : 0;
    KXLog::setLoggingProvider(nullptr);
    kxConsole_resetForTesting();
}
BENCHMARK(BM_LoggingWithTenRules)->Iterations(bench_support::iterations(1))->Unit(benchmark::kMillisecond);

}  // namespace
