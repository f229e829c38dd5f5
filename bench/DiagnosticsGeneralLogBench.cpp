// The general log against its physical limit, in the same run: 100,000 entries through the log
// file writer (cut, AES-128-CBC under a fresh IV, the packet, Base64, the envelope, framing,
// batched appends, the wrapped key in the first entry of every batch of 50, a new key wrapped
// every 100 entries) against what cannot be avoided on the same entries, done as fast as the
// libraries allow: AES-128-CBC plus Base64 of each entry (a fresh vector each, all drawn in one
// call, the key expanded once, the ciphertext and the text written into buffers that are reused)
// and one RSA-2048 wrap of a fresh key per 100 entries with the log service's public key, as the
// writer must. Counters: "writer_entries_per_s", "bare_entries_per_s" and "ratio" = writer speed
// over bare speed (goal: at least 0.8). Without the wraps the bare speed is about three times
// higher; "ratio_to_aes_base64" keeps that figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/security/Cipher.h"
#include "platform/security/Random.h"
#include "platform/security/RsaPublicKey.h"
#include "src/diagnostics/logs/CryptUtil.h"
#include "src/diagnostics/logs/FileLogger.h"
#include "src/foundation/kxcpplib/Base64.h"

namespace {

const int kEntries = bench_support::scaled(100000, 1000);
constexpr int kEntriesPerKey = 100;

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
    const bench_support::ScratchFolder folder("kxa-general-log-bench");
    platform::DeviceHome::use(folder.path() / "home");
    bench_support::useBundle();
    std::optional<platform::security::RsaPublicKey> serviceKey;
    if (!CryptUtil::getSecKeyRef("diagnosticsPubKey", "crt", serviceKey)) {
        state.SkipWithError("no public key of the log service in the bundle");
        return;
    }
    const auto entries = benchEntries();
    const platform::Data key = platform::security::randomBytes(16);
    double writer = 0;
    double bare = 0;
    double wraps = 0;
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
        // The key wraps, timed apart: a fresh key each, wrapped for the log service.
        start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < entries.size(); i += kEntriesPerKey) {
            const platform::Data fresh = platform::security::randomBytes(16);
            benchmark::DoNotOptimize(serviceKey->encryptPkcs1(platform::security::ByteView(fresh)));
        }
        wraps += secondsSince(start);

        std::filesystem::remove_all(folder.path() / "home" / "Library" / "Caches" / "logs");
        FileLogger::Configuration config;
        config.encryptEntries = true;
        config.maxFileSize = 100000000;  // one file: the rotation is not what is measured
        FileLogger logger("logs_general", config);
        start = std::chrono::steady_clock::now();
        for (const auto& entry : entries) logger.log(LogLevelType::INFO, entry);
        logger.flush();
        writer += secondsSince(start);
    }
    const double total = kEntries * static_cast<double>(state.iterations());
    state.counters["writer_entries_per_s"] = total / writer;
    state.counters["bare_entries_per_s"] = total / (bare + wraps);
    state.counters["ratio"] = (bare + wraps) / writer;
    state.counters["ratio_to_aes_base64"] = bare / writer;
    state.counters["wrap_us"] = wraps / (total / kEntriesPerKey) * 1e6;
}
BENCHMARK(BM_GeneralLogAgainstAesAndBase64)->Iterations(bench_support::iterations(3))->Unit(benchmark::kMillisecond);

}  // namespace
