// Inflate of a 1 MB payload through DataZlib against raw zlib inflate of the same bytes into a
// buffer of the known size, in the same run, so the difference is DataZlib's own overhead (slicing,
// growing the result, the cap check). BM_InflateOverhead times both alternately and reports their
// ratio as the counter "overhead".
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/DataZlib.h"

namespace {

struct InflateBenchPayload {
    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> stream;
};

// 1 MB of reply-like text ('|' fields of numbers and names), compressed as the gateway would.
const InflateBenchPayload& inflateBenchPayload() {
    static const InflateBenchPayload payload = [] {
        InflateBenchPayload p;
        std::string text;
        for (int row = 0; text.size() < (1u << 20); ++row) {
            text += std::to_string(row) + "|" + std::to_string(row * 7919 % 100003) + "|Security " +
                    std::to_string(row % 977) + " Corp|USD|" + std::to_string(row * 31 % 1000) + ".25|";
        }
        text.resize(1u << 20);
        p.plain.assign(text.begin(), text.end());
        uLongf size = compressBound(static_cast<uLong>(p.plain.size()));
        p.stream.resize(size);
        compress2(p.stream.data(), &size, p.plain.data(), static_cast<uLong>(p.plain.size()), Z_DEFAULT_COMPRESSION);
        p.stream.resize(size);
        return p;
    }();
    return payload;
}

void inflateBenchRaw(const InflateBenchPayload& payload, std::vector<std::uint8_t>& out) {
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, payload.stream.data(), static_cast<uLong>(payload.stream.size())) != Z_OK) {
        std::abort();
    }
}

void BM_DataZlibInflate(benchmark::State& state) {
    const auto& payload = inflateBenchPayload();
    for (auto _ : state) {
        auto plain = DataZlib::inflate(payload.stream);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(payload.plain.size()));
}
BENCHMARK(BM_DataZlibInflate);

void BM_RawZlibInflate(benchmark::State& state) {
    const auto& payload = inflateBenchPayload();
    std::vector<std::uint8_t> out(payload.plain.size());
    for (auto _ : state) {
        inflateBenchRaw(payload, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(payload.plain.size()));
}
BENCHMARK(BM_RawZlibInflate);

void BM_InflateOverhead(benchmark::State& state) {
    const auto& payload = inflateBenchPayload();
    std::vector<std::uint8_t> out(payload.plain.size());
    std::chrono::nanoseconds raw{0}, ours{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        inflateBenchRaw(payload, out);
        const auto t1 = std::chrono::steady_clock::now();
        auto plain = DataZlib::inflate(payload.stream);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plain.data());
        raw += t1 - t0;
        ours += t2 - t1;
    }
    state.counters["overhead"] = raw.count() > 0 ? static_cast<double>(ours.count()) / static_cast<double>(raw.count()) : 0;
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(payload.plain.size()) * 2);
}
BENCHMARK(BM_InflateOverhead);

}  // namespace
