// Reading a declared property through a JSON model (the mail lists read thousands of them) against
// the direct look-up of the same key in the same JSON node, in the same run. Goal: at most twice
// the direct look-up, read from BM_WrapperGetterPaired, which times both in every iteration.
#include <benchmark/benchmark.h>

#include <chrono>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapper.h"

namespace {

// A message header of the size the mail lists read: a dozen declared keys.
class BenchHeader : public F2JSONWrapper {
public:
    using F2JSONWrapper::F2JSONWrapper;
    static const F2JSONClass& jsonClass() {
        using K = F2JSONProperty::Kind;
        static const F2JSONClass c = F2JSONClass::describe<BenchHeader>(
            "BenchHeader", F2JSONWrapper::jsonClass(),
            {{"id", K::Plain}, {"queueId", K::Plain}, {"from", K::Plain}, {"to", K::Plain}, {"cc", K::Plain},
             {"subject", K::Plain}, {"date", K::Plain}, {"flags", K::Plain}, {"size", K::Plain}, {"folder", K::Plain},
             {"preview", K::Plain}, {"duplicateToken", K::Plain}});
        return c;
    }
    const F2JSONClass& wrapperClass() const override { return jsonClass(); }
    F2JSONNode::Ptr subject() const { return valueForProperty("subject"); }
};

F2JSONNode::Ptr benchHeaderJson() {
    platform::Value::Dictionary d;
    for (const char* key : {"id", "queueId", "from", "to", "cc", "subject", "date", "flags", "size", "folder", "preview",
                            "duplicateToken", "unknown1", "unknown2"}) {
        d.emplace(key, std::string("value of ") + key);
    }
    return F2JSONNode::fromValue(platform::Value(std::move(d)));
}

void BM_DirectLookUp(benchmark::State& state) {
    auto json = benchHeaderJson();
    for (auto _ : state) benchmark::DoNotOptimize(json->get("subject"));
}
BENCHMARK(BM_DirectLookUp);

void BM_WrapperGetter(benchmark::State& state) {
    auto json = benchHeaderJson();
    auto header = F2JSONWrapper::fromJSONObject<BenchHeader>(json);
    for (auto _ : state) benchmark::DoNotOptimize(header->subject());
}
BENCHMARK(BM_WrapperGetter);

void BM_WrapperCacheHit(benchmark::State& state) {
    auto json = benchHeaderJson();
    auto header = F2JSONWrapper::fromJSONObject<BenchHeader>(json);
    for (auto _ : state) benchmark::DoNotOptimize(F2JSONWrapper::fromJSONObject<BenchHeader>(json));
}
BENCHMARK(BM_WrapperCacheHit);

// Both sides in every iteration, a batch of look-ups each, which batch goes first alternating: the two
// benchmarks above run seconds apart in random order, and on a shared machine the processor's speed
// moves by half between such moments, so that a slow moment fell on one side of the ratio only.
// Counters: "ours_ns", "bare_ns" (per look-up) and "ratio" = ours / bare.
void BM_WrapperGetterPaired(benchmark::State& state) {
    constexpr int kBatch = 256;  // about 10 µs a batch: far above the clock's cost, far below a load swing
    auto json = benchHeaderJson();
    auto header = F2JSONWrapper::fromJSONObject<BenchHeader>(json);
    const auto timeBare = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(json->get("subject"));
        return std::chrono::steady_clock::now() - t0;
    };
    const auto timeOurs = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(header->subject());
        return std::chrono::steady_clock::now() - t0;
    };
    std::chrono::nanoseconds ours{0}, bare{0};
    bool oursFirst = true;
    for (auto _ : state) {
        std::chrono::nanoseconds oursTime{0}, bareTime{0};
        if (oursFirst) {
            oursTime = timeOurs();
            bareTime = timeBare();
        } else {
            bareTime = timeBare();
            oursTime = timeOurs();
        }
        oursFirst = !oursFirst;
        ours += oursTime;
        bare += bareTime;
        state.SetIterationTime(std::chrono::duration<double>(oursTime + bareTime).count());
    }
    const double lookUps = static_cast<double>(state.iterations()) * kBatch;
    state.counters["ours_ns"] = static_cast<double>(ours.count()) / lookUps;
    state.counters["bare_ns"] = static_cast<double>(bare.count()) / lookUps;
    state.counters["ratio"] = bare.count() > 0 ? static_cast<double>(ours.count()) / static_cast<double>(bare.count()) : 0;
}
BENCHMARK(BM_WrapperGetterPaired)->UseManualTime();

}  // namespace
