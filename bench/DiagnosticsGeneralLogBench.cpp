// The general log against its physical limit, in the same run: 100,000 entries through the log
// file writer (cut, AES-128-CBC under a fresh IV, the packet, Base64, the envelope, framing,
// batched appends, the wrapped key in the first entry of every batch of 50, a new key wrapped
// every 100 entries) against AES-128-CBC plus Base64 of the same entries alone, done as fast as
// the libraries allow: a fresh vector each (all drawn in one call), the key expanded once, the
// ciphertext and the text written into buffers that are reused. Goal: the writer reaches at
// least 60 % of the bare speed (ratio >= 0.6).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/security/Cipher.h"
#include "platform/security/Random.h"
#include "src/diagnostics/logs/FileLogger.h"
#include "src/foundation/kxcpplib/Base64.h"

namespace {

constexpr int kEntries = 100000;

std::vector<std::string> benchEntries() {
    std::vector<std::string> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        entries.push_back("12/18 02:08:39 INFO> TRANSPORT: frame " + std::to_string(i) +
                          " sent to application 4901, 212 bytes, waiting for the reply of the echo service");
    return entries;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GeneralLogAgainstAesAndBase64(benchmark::State& state) {
    char folder[] = "/tmp/kxa-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    platform::DeviceHome::use(std::filesystem::path(folder) / "home");
    platform::Bundle::setMain(KXA_BENCH_RESOURCES);
    const auto entries = benchEntries();
    const platform::Data key = platform::security::randomBytes(16);
    double writer = 0;
    double bare = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Fresh vectors for every entry, drawn in one call.
        const platform::Data ivs = platform::security::randomBytes(16 * entries.size());
        platform::security::AesCbcEncryptor encryptor(key);
        platform::Data cipher;
        std::string text;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            cipher.resize(platform::security::AesCbcEncryptor::encryptedSize(entries[i].size()));
            encryptor.encrypt(platform::security::ByteView(ivs.data() + 16 * i, 16),
                              platform::security::bytesOf(entries[i]), cipher.data());
            text.clear();
            Kestrolan::Base64::encodeAppend(cipher.data(), cipher.size(), text);
            benchmark::DoNotOptimize(text.data());
            benchmark::ClobberMemory();
        }
        bare += secondsSince(start);

        std::filesystem::remove_all(std::filesystem::path(folder) / "home" / "Library" / "Caches" / "logs");
        FileLogger::Configuration config;
        config.encryptEntries = true;
        config.maxFileSize = 100000000;  // one file: the rotation is not what is measured
        FileLogger logger("logs_general", config);
        start = std::chrono::steady_clock::now();
        for (const auto& entry : entries) logger.log(LogLevelType::INFO, entry);
        logger.flush();
        writer += secondsSince(start);
    }
    state.counters["writer_entries_per_s"] = kEntries * static_cast<double>(state.iterations()) / writer;
    state.counters["bare_entries_per_s"] = kEntries * static_cast<double>(state.iterations()) / bare;
    state.counters["ratio"] = bare / writer;  // goal >= 0.6
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GeneralLogAgainstAesAndBase64)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
