// Requests through the gateway transport over loopback TLS, against a bare TLS round trip of the
// same frame bytes to the same test gateway, in the same run.
//
// BM_TarvoTransportRoundTrip: one request at a time through TarvoTransport (request manager,
// signing, the frame written from the calling thread when the socket is free, the reply read on
// the connection's thread, the global callback queue) to the gateway's echo service, and the
// same 64-byte body sent by a plain OpenSSL client as a frame and read back. Each side's round
// trip ends where its reply reaches the code that takes it: the response callback for ours, the
// return of the read for the bare client (the benchmark's thread waiting for the callback wakes
// after that, a hand-off of the benchmark's own). Counters: "ours_us" and "bare_us"
// (microseconds per round trip) and "ratio" = ours / bare (goal: at most 2).
// BM_TarvoTransportThroughput: 2,000 requests in flight on one connection ("requests_per_s"),
// against the plain OpenSSL client writing the same 2,000 frames at once on its own connection to
// the same gateway and reading the 2,000 replies ("bare_requests_per_s"), in the same iteration;
// "ratio" = ours / bare (goal: at least 0.1).
// Both also count the process's context switches (voluntary and forced, every thread) per
// request: on a loaded machine the time of each switch varies widely, their number much less.
// BM_TarvoTransportIdle: a connected transport left alone for five seconds; "connection_wakeups_per_s"
// counts the connection thread's context switches, "bare_wakeups_per_s" those of a bare thread
// that only waits on a one-second tick over the same seconds, and "ratio" the first over the
// second, at least one (goal: at most 5: an idle thread sleeps until work or the tick). An idle
// connection's loop wakes for its one-second tick and for the request manager's five-second check
// of time-outs: a window of five seconds holds five ticks and one check wherever it starts, where two
// windows of one second caught the check or not (1 or 1.5 from one repetition to the next).
#include <benchmark/benchmark.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <pthread.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "testing/gateway/TestGateway.h"

namespace {

constexpr std::int32_t kTransportBenchEcho = 149;
const std::vector<std::uint8_t> kTransportBenchBody(64, 'x');

// A logged-in transport against an in-process test gateway, made once for the whole program.
struct TransportBenchWorld {
    std::filesystem::path home = std::filesystem::temp_directory_path() / ("kxa-bench-" + std::to_string(::getpid()));
    std::shared_ptr<testgateway::TestGateway> gateway;
    std::shared_ptr<TarvoTransport> transport;
    std::string caFile;
    std::uint16_t port = 0;

    TransportBenchWorld() {
        platform::DeviceHome::use(home);
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        testgateway::User user;
        user.user = "bench";
        user.password = "bench";
        gateway = testgateway::TestGateway::create({.users = {user}});
        gateway->setHandler(kTransportBenchEcho, [](const testgateway::GatewayFrame& request,
                                                    const testgateway::SessionInfo&) {
            testgateway::Reply reply;
            reply.payload = request.body;
            return std::optional<testgateway::Reply>(std::move(reply));
        });
        port = gateway->start();
        caFile = (home / "ca.pem").string();
        gateway->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
        platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(port));
        transport = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
        transport->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername("bench", "bench", ""));
        if (!platform::RunLoop::main().runUntil([&] { return transport->isReadyForRequests(); }, 30))
            throw std::runtime_error("the benchmark's transport did not log in");
    }
    ~TransportBenchWorld() {
        transport->stop();
        gateway->stop();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

TransportBenchWorld& transportBenchWorld() {
    static TransportBenchWorld world;
    return world;
}

// Context switches of every thread of the process so far.
double transportBenchSwitches() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw);
}

// Context switches so far of the process's thread named `name` (the first one found); -1 when none.
double transportBenchThreadSwitches(const std::string& name) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName != name) continue;
        std::ifstream status(task.path() / "status");
        double switches = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches += std::stod(line.substr(line.find(':') + 1));
        }
        return switches;
    }
    return -1;
}

// Waits for `count` replies of the echo service, and notes when the last one came.
class TransportBenchLatch {
public:
    explicit TransportBenchLatch(int count) : remaining_(count) {}
    void countDown() {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        if (--remaining_ == 0) {
            doneAt_ = now;
            done_.notify_all();
        }
    }
    bool wait() {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, std::chrono::seconds(30), [&] { return remaining_ <= 0; });
    }
    // When the last reply reached its callback (after wait() returned true).
    std::chrono::steady_clock::time_point doneAt() {
        std::lock_guard lock(mutex_);
        return doneAt_;
    }

private:
    std::mutex mutex_;  // guards remaining_ and doneAt_
    std::condition_variable done_;
    int remaining_;
    std::chrono::steady_clock::time_point doneAt_;
};

void transportBenchSend(TarvoTransport& transport, const std::shared_ptr<TransportBenchLatch>& latch) {
    transport.enqueueRequestForAppId(
        kTransportBenchEcho, 0, platform::Data(kTransportBenchBody),
        [latch](std::int32_t, const platform::Data&, const platform::Data&, platform::Date) { latch->countDown(); },
        [latch](std::int32_t, const platform::Data&, int) { latch->countDown(); });
}

// A plain OpenSSL client that announces itself and exchanges unsigned frames with the gateway.
class BareTlsClient {
public:
    explicit BareTlsClient(const TransportBenchWorld& world) {
        context_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(context_, world.caFile.c_str(), nullptr);
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(world.port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("bare client cannot connect");
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, socket_);
        SSL_set1_host(ssl_, "localhost");
        if (SSL_connect(ssl_) != 1) throw std::runtime_error("bare client handshake failed");
        const std::string deviceId = "IPHON_X-BENCH";
        std::vector<std::uint8_t> announcement{0, static_cast<std::uint8_t>(deviceId.size())};
        announcement.insert(announcement.end(), deviceId.begin(), deviceId.end());
        writeAll(announcement);
        testgateway::GatewayFrame frame;
        frame.requestType = 151;
        frame.applicationId = kTransportBenchEcho;
        frame.payload = kTransportBenchBody;
        request_ = frame;
    }
    ~BareTlsClient() {
        SSL_free(ssl_);
        ::close(socket_);
        SSL_CTX_free(context_);
    }

    void roundTrip() {
        request_.messageId = ++messageId_;
        writeAll(request_.encode());
        readReply();
    }

    // `count` frames written at once, then their replies read.
    void inFlight(int count) {
        std::vector<std::uint8_t> frames;
        for (int i = 0; i < count; ++i) {
            request_.messageId = ++messageId_;
            const auto frame = request_.encode();
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
        writeAll(frames);
        for (int i = 0; i < count; ++i) readReply();
    }

private:
    void readReply() {
        std::uint8_t header[32];
        readAll(header, sizeof header);
        const std::uint32_t length = (std::uint32_t(header[28]) << 24) | (std::uint32_t(header[29]) << 16) |
                                     (std::uint32_t(header[30]) << 8) | header[31];
        reply_.resize(length);
        readAll(reply_.data(), length);
    }
    void writeAll(const std::vector<std::uint8_t>& bytes) {
        if (SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())) != static_cast<int>(bytes.size()))
            throw std::runtime_error("bare client write failed");
    }
    void readAll(std::uint8_t* into, std::size_t length) {
        std::size_t done = 0;
        while (done < length) {
            const int n = SSL_read(ssl_, into + done, static_cast<int>(length - done));
            if (n <= 0) throw std::runtime_error("bare client read failed");
            done += static_cast<std::size_t>(n);
        }
    }

    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    int socket_ = -1;
    std::int32_t messageId_ = 0;
    testgateway::GatewayFrame request_;
    std::vector<std::uint8_t> reply_;
};

void BM_TarvoTransportRoundTrip(benchmark::State& state) {
    auto& world = transportBenchWorld();
    BareTlsClient bare(world);
    double oursSeconds = 0, bareSeconds = 0, oursSwitches = 0, bareSwitches = 0;
    for (auto _ : state) {
        const double switchesBefore = transportBenchSwitches();
        auto start = std::chrono::steady_clock::now();
        auto latch = std::make_shared<TransportBenchLatch>(1);
        transportBenchSend(*world.transport, latch);
        if (!latch->wait()) state.SkipWithError("no reply through the transport");
        const auto middle = latch->doneAt();
        const double switchesBetween = transportBenchSwitches();
        auto bareStart = std::chrono::steady_clock::now();
        bare.roundTrip();
        auto end = std::chrono::steady_clock::now();
        const double switchesAfter = transportBenchSwitches();
        oursSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - bareStart).count();
        oursSwitches += switchesBetween - switchesBefore;
        bareSwitches += switchesAfter - switchesBetween;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0 ? oursSeconds / bareSeconds : 0;
    state.counters["ours_switches"] = oursSwitches / n;
    state.counters["bare_switches"] = bareSwitches / n;
}
BENCHMARK(BM_TarvoTransportRoundTrip)->UseRealTime();

void BM_TarvoTransportThroughput(benchmark::State& state) {
    auto& world = transportBenchWorld();
    const int kInFlight = bench_support::scaled(2000, 50);
    BareTlsClient bare(world);
    double seconds = 0, bareSeconds = 0, switches = 0;
    for (auto _ : state) {
        const double switchesBefore = transportBenchSwitches();
        auto start = std::chrono::steady_clock::now();
        auto latch = std::make_shared<TransportBenchLatch>(kInFlight);
        for (int i = 0; i < kInFlight; ++i) transportBenchSend(*world.transport, latch);
        if (!latch->wait()) state.SkipWithError("replies missing");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        switches += transportBenchSwitches() - switchesBefore;
        const auto bareStart = std::chrono::steady_clock::now();
        bare.inFlight(kInFlight);
        bareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - bareStart).count();
    }
    const double requests = kInFlight * static_cast<double>(state.iterations());
    state.counters["requests_per_s"] = seconds > 0 ? requests / seconds : 0;
    state.counters["bare_requests_per_s"] = bareSeconds > 0 ? requests / bareSeconds : 0;
    state.counters["ratio"] = seconds > 0 ? bareSeconds / seconds : 0;
    state.counters["switches_per_request"] = switches / requests;
}
BENCHMARK(BM_TarvoTransportThroughput)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TarvoTransportIdle(benchmark::State& state) {
    auto& world = transportBenchWorld();
    auto latch = std::make_shared<TransportBenchLatch>(1);
    transportBenchSend(*world.transport, latch);  // connected and serving
    if (!latch->wait()) state.SkipWithError("no reply through the transport");
    // The bare side: a thread that does nothing but wait on a one-second tick.
    std::mutex tickMutex;  // guards stopTicking
    std::condition_variable tick;
    bool stopTicking = false;
    std::thread ticker([&] {
        ::pthread_setname_np(::pthread_self(), "BareTick");
        std::unique_lock lock(tickMutex);
        while (!stopTicking) tick.wait_for(lock, std::chrono::seconds(1));
    });
    while (transportBenchThreadSwitches("BareTick") < 0) std::this_thread::yield();
    double wakeups = 0, bareWakeups = 0, seconds = 0;
    for (auto _ : state) {
        const double before = transportBenchThreadSwitches("TarvoConnection");
        const double bareBefore = transportBenchThreadSwitches("BareTick");
        if (before < 0) state.SkipWithError("no connection thread");
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(bench_support::scaled(5000, 50)));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wakeups += transportBenchThreadSwitches("TarvoConnection") - before;
        bareWakeups += transportBenchThreadSwitches("BareTick") - bareBefore;
    }
    {
        std::lock_guard lock(tickMutex);
        stopTicking = true;
    }
    tick.notify_all();
    ticker.join();
    state.counters["connection_wakeups_per_s"] = seconds > 0 ? wakeups / seconds : 0;
    state.counters["bare_wakeups_per_s"] = seconds > 0 ? bareWakeups / seconds : 0;
    // At least one wake-up a second is the tick's own: a second that caught none counts one.
    state.counters["ratio"] = seconds > 0 ? wakeups / std::max(bareWakeups, seconds) : 0;
}
BENCHMARK(BM_TarvoTransportIdle)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
