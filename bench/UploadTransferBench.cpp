// A signed body uploaded resumably against one bare POST of the same bytes to the same local
// upload server, in the same run.
//
// BM_UploadResumable: 50 MiB of signed-body bytes sent through the resumable uploader and the
// platform senders in chunks of 1,398,101 bytes (on one kept TLS connection, the peer judged by
// the trust check for every chunk, as the channel does), against one libcurl POST of all the bytes
// to the same server. The server's checks of the
// completed body run on both sides. Counters: "ours_ms", "bare_ms", "ratio" = bare / ours (goal:
// at least 0.7).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/foundation/Value.h"
#include "src/upload/ResumableUpload/AsynchronousSender/iOSSender.h"
#include "src/upload/ResumableUpload/ByteArraySlice.h"
#include "src/upload/ResumableUpload/ResponseWrapper.h"
#include "src/upload/ResumableUpload/ResumableUploader.h"
#include "src/upload/ResumableUpload/iOSSynchronousSender.h"
#include "src/upload/TarvoWidebandSettings.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include "testing/gateway/UploadServer.h"

namespace {

namespace ru = KestrolanLP::ResumableUpload;
const std::size_t kBodySize = bench_support::scaled<std::size_t>(50u * 1024 * 1024, 3 * 1024 * 1024);

double bareUpload(const std::string& url, const std::string& caFile, const platform::Data& body) {
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    const std::string range = "Content-Range: bytes 0-" + std::to_string(body.size() - 1) + "/" + std::to_string(body.size());
    headers = curl_slist_append(headers, range.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body.data()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t size, std::size_t count, void*) { return size * count; });
    const auto start = std::chrono::steady_clock::now();
    curl_easy_perform(curl);
    const auto end = std::chrono::steady_clock::now();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_UploadResumable(benchmark::State& state) {
    auto server = testgateway::UploadServer::create(testgateway::MicrosessionAuthority::create());
    server->start();
    const auto caFile = (std::filesystem::temp_directory_path() / ("kxa-upload-bench-ca-" + std::to_string(::getpid()))).string();
    server->writeCaFile(caFile);
    TarvoWidebandSettings::setUploadCaFile(caFile);
    auto body = std::make_shared<platform::Data>(kBodySize);
    for (std::size_t i = 0; i < body->size(); ++i) (*body)[i] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i % 64];
    auto synchronous = std::make_shared<ru::iOSSynchronousSender>();
    auto asynchronous = std::make_shared<ru::AsynchronousSender::iOSSender>();
    ru::ResumableUploader uploader(synchronous, asynchronous);

    double oursMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        ru::ResumableUploader::Callbacks callbacks;
        auto finish = [&] {
            std::lock_guard lock(mutex);
            done = true;
            ended.notify_all();
        };
        callbacks.onResponse = [&](auto) { finish(); };
        callbacks.onError = [&](auto) { finish(); };
        callbacks.onResumeURL = [](const std::string&) {};
        callbacks.onProgress = [](long long, long long, long long) {};
        callbacks.onState = [](ru::UploadState) {};
        callbacks.onHandle = [](auto) {};
        const auto start = std::chrono::steady_clock::now();
        uploader.send(server->endpoint(), {}, std::make_shared<ru::Util::ByteArraySlice>(body), callbacks, false);
        std::unique_lock lock(mutex);
        ended.wait(lock, [&] { return done; });
        oursMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        bareMs += bareUpload(server->endpoint() + "/resumable", caFile, *body);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / runs;
    state.counters["bare_ms"] = bareMs / runs;
    state.counters["ratio"] = bareMs / oursMs;
    server->stop();
    std::filesystem::remove(caFile);
}
BENCHMARK(BM_UploadResumable)->Iterations(bench_support::iterations(1))->Unit(benchmark::kMillisecond);

}  // namespace
