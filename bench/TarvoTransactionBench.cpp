// Transactions through the transaction manager and the gateway binding over loopback TLS, against
// the bare transport doing the same network work, in the same run.
//
// BM_TarvoTransactionStart/<cachable>: 10,000 startTransaction calls with the usual options
// (cached replies allowed, checked in the posted step, throttled at 3000) over 1,000 distinct
// request bodies, each started 10 times in a row, as a screen that asks for the same thing again
// before the reply. The manager merges the repeats into the one outstanding send and holds every
// other body back: merged transactions count towards the limit of 10 outstanding, so one frame
// is on its way at a time, and 1,000 frames answer the 10,000 calls. The bare side is that
// network work without the manager: the same 1,000 bodies straight through TarvoTransport, one
// round trip after the other. With <cachable> 1 every call also consults the response cache and
// every reply is stored in it (SQLite rows and the memory map).
//
// Counters: "calls_per_s" (startTransaction calls answered per second), "start_us" (the calling
// thread's time per startTransaction call), "frames" (frames the gateway received per 10,000
// calls), "ours_ms" and "bare_ms" (per 10,000 calls), and "ratio" = ours / bare (goal: at most
// 1.5 without the cache: merging, throttling and delivery add little beyond the round trips).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerResponse.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/TransactionServices.h"

namespace {

const int kTxnBenchCalls = bench_support::scaled(10000, 100);
constexpr int kTxnBenchRepeats = 10;  // each body is started this many times in a row

class TxnBenchRequest : public Request, public std::enable_shared_from_this<TxnBenchRequest> {
public:
    TxnBenchRequest(std::string body, bool cachable) : body_(std::move(body)), cachable_(cachable) {}
    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override {
        if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
        return TransactionServerRequest::createTransactionServerRequest(
            shared_from_this(), testgateway::TransactionServices::kEchoApplicationId, std::make_shared<ByteBuffer>(body_));
    }
    bool isCachable() const override { return cachable_; }

private:
    std::string body_;
    bool cachable_;
};

class TxnBenchResponse : public Response, public TransactionServerResponse {
public:
    using Response::Response;
    void initWithPayload(const char* data, std::size_t length, const std::string&) override {
        TransactionServerResponse::initWithPayload(data, length);
    }
    bool processPairImp(const std::string& key, const std::string&) override {
        return key == "echo" || key == "serial";
    }
};

std::shared_ptr<Response> TxnBenchRequest::createResponse() const {
    return std::make_shared<TxnBenchResponse>(shared_from_this());
}

// Counts results down to zero.
class TxnBenchLatch : public TransactionCallback {
public:
    void reset(int count) {
        std::lock_guard lock(mutex_);
        remaining_ = count;
        failures_ = 0;
    }
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override { countDown(result->getErrorCode() != 0); }
    void countDown(bool failed) const {
        std::lock_guard lock(mutex_);
        if (failed) ++failures_;
        if (--remaining_ == 0) done_.notify_all();
    }
    bool wait() const {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, std::chrono::seconds(120), [&] { return remaining_ <= 0; }) && failures_ == 0;
    }

private:
    mutable std::mutex mutex_;  // guards remaining_ and failures_
    mutable std::condition_variable done_;
    mutable int remaining_ = 0;
    mutable int failures_ = 0;
};

// A logged-in transport and the transaction layer over an in-process test gateway, made once.
struct TxnBenchWorld {
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("kxa-txn-bench-" + std::to_string(::getpid()));
    std::shared_ptr<testgateway::TestGateway> gateway;
    std::shared_ptr<testgateway::TransactionServices> services;
    std::shared_ptr<TarvoTransport> transport;
    TransactionManager* manager = nullptr;

    TxnBenchWorld() {
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "ERROR"}})}}));
        bench_support::useBundle();  // the cache's schema script
        platform::DeviceHome::use(home);
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        testgateway::User user;
        user.user = "bench";
        user.password = "bench";
        gateway = testgateway::TestGateway::create({.users = {user}});
        services = testgateway::TransactionServices::install(*gateway);
        const auto port = gateway->start();
        const auto caFile = (home / "ca.pem").string();
        std::filesystem::create_directories(home);
        gateway->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
        platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(port));
        transport = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
        transport->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername("bench", "bench", ""));
        if (!platform::RunLoop::main().runUntil([&] { return transport->isReadyForRequests(); }, 30))
            throw std::runtime_error("the benchmark's transport did not log in");
        auto factory = TransactionManagerFactory::getFactory();
        factory->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport));
        manager = factory->getInstance(TransactionServerRequest::TYPE_NAME);
    }
    ~TxnBenchWorld() {
        TransactionManagerFactory::getFactory()->deleteAllInstances();
        transport->stop();
        gateway->stop();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

TxnBenchWorld& txnBenchWorld() {
    static TxnBenchWorld world;
    return world;
}

std::string txnBenchBody(long round, int distinct) {
    return "6|round " + std::to_string(round) + "|" + std::to_string(distinct) + "|";
}

// The bare side: the same distinct bodies straight through the transport, one after the other.
double txnBenchBare(TarvoTransport& transport, long round, int distinct) {
    std::mutex mutex;  // guards answered
    std::condition_variable changed;
    int answered = 0;
    auto done = [&] {
        std::lock_guard lock(mutex);
        ++answered;
        changed.notify_all();
    };
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < distinct; ++i) {
        const std::string body = txnBenchBody(round, i);
        transport.enqueueRequestForAppId(
            testgateway::TransactionServices::kEchoApplicationId, 0, platform::Data(body.begin(), body.end()),
            [&](std::int32_t, const platform::Data&, const platform::Data&, platform::Date) { done(); },
            [&](std::int32_t, const platform::Data&, int) { done(); });
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return answered == i + 1; });
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TarvoTransactionStart(benchmark::State& state) {
    auto& world = txnBenchWorld();
    const bool cachable = state.range(0) != 0;
    const int distinct = kTxnBenchCalls / kTxnBenchRepeats;
    static long round = 0;
    auto latch = std::make_shared<TxnBenchLatch>();
    double oursSeconds = 0, bareSeconds = 0, startSeconds = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        ++round;  // bodies never seen before: no reply comes from the cache of an earlier round
        std::vector<std::shared_ptr<TxnBenchRequest>> requests;
        requests.reserve(kTxnBenchCalls);
        for (int i = 0; i < distinct; ++i)
            for (int r = 0; r < kTxnBenchRepeats; ++r)
                requests.push_back(std::make_shared<TxnBenchRequest>(txnBenchBody(round, i), cachable));
        latch->reset(kTxnBenchCalls);

        const std::size_t framesBefore = world.services->echoRequests().size();
        const auto start = std::chrono::steady_clock::now();
        for (auto& request : requests) world.manager->startTransaction(request, latch, {});
        const auto started = std::chrono::steady_clock::now();
        if (!latch->wait()) state.SkipWithError("results missing or failed");
        const auto end = std::chrono::steady_clock::now();
        oursSeconds += std::chrono::duration<double>(end - start).count();
        startSeconds += std::chrono::duration<double>(started - start).count();
        frames += world.services->echoRequests().size() - framesBefore;

        ++round;
        bareSeconds += txnBenchBare(*world.transport, round, distinct);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["calls_per_s"] = oursSeconds > 0 ? kTxnBenchCalls * n / oursSeconds : 0;
    state.counters["frames"] = static_cast<double>(frames) / n;
    state.counters["start_us"] = startSeconds / (n * kTxnBenchCalls) * 1e6;
    state.counters["ours_ms"] = oursSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? oursSeconds / bareSeconds : 0;
}
BENCHMARK(BM_TarvoTransactionStart)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
