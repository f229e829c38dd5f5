// Reading and hashing a file for an upload session against what a plain program does, in the same run.
//
// BM_UploadFileHash: the upload document's path for a 25 MiB file, as it makes a session: the whole
// file read into one buffer (platform::FileManager::readFile) and hashed in one SHA-256 pass
// (F2FileHashGenerator). The bare side makes a buffer of the file's size (left uninitialised), reads
// the file into it in one call and makes one OpenSSL SHA-256 pass of the same bytes: both sides read
// into memory of their own each time, as reading a file for a session must (a buffer made once
// beforehand was faulted in only once, and whether the product's buffer was fresh or reused then
// depended on the allocator's state, not on the code). Counters: "ours_ms", "raw_ms" and "ratio" =
// ours / raw (goal: at most 1.2).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/FileManager.h"
#include "src/upload/F2FileHashGenerator.h"

namespace {

const std::size_t kFileSize = bench_support::scaled<std::size_t>(25u * 1024 * 1024, 1024 * 1024);

void BM_UploadFileHash(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("kxa-hash-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "photo.jpeg";
    {
        std::vector<char> bytes(kFileSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    double oursMs = 0;
    double rawMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto read = platform::FileManager::readFile(file);
        if (!read) {
            state.SkipWithError("cannot read the file");
            break;
        }
        benchmark::DoNotOptimize(F2FileHashGenerator::hashWithData(read->data(), read->size()));
        const auto oursAt = std::chrono::steady_clock::now();
        std::FILE* in = std::fopen(file.c_str(), "rb");
        const std::unique_ptr<unsigned char[]> fresh(new unsigned char[kFileSize]);
        const std::size_t got = in ? std::fread(fresh.get(), 1, kFileSize, in) : 0;
        if (in) std::fclose(in);
        unsigned char digest[32];
        unsigned int size = 0;
        EVP_Digest(fresh.get(), got, digest, &size, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
        const auto rawAt = std::chrono::steady_clock::now();
        oursMs += std::chrono::duration<double, std::milli>(oursAt - start).count();
        rawMs += std::chrono::duration<double, std::milli>(rawAt - oursAt).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / runs;
    state.counters["raw_ms"] = rawMs / runs;
    state.counters["ratio"] = oursMs / rawMs;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UploadFileHash)->Iterations(bench_support::iterations(5))->Unit(benchmark::kMillisecond);

}  // namespace
