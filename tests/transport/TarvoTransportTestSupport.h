#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/ConnectionMonitor.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "testing/gateway/TestGateway.h"
#include "testing/support/TempDir.h"

namespace transport_test {

// Waits on the main run loop (real time) until `pred` holds.
inline bool waitFor(const std::function<bool()>& pred, double seconds = 10) {
    return platform::RunLoop::main().runUntil(pred, seconds);
}

inline platform::Data bytesOf(std::string_view text) { return platform::Data(text.begin(), text.end()); }
inline std::string textOf(const platform::Data& data) { return std::string(data.begin(), data.end()); }

// Everything a test of the transport hears, thread-safe: every observer protocol, with the order
// of the calls kept as short lines.
class RecordingObserver : public platform::Object,
                          public TarvoTransportStateRunningObserver,
                          public TarvoTransportRequestManagerPushObserver,
                          public TarvoTransportStateAuthenticateObserver,
                          public TarvoTransportConnectionStateObserver,
                          public TarvoTransportStateStartupObserver {
public:
    static std::shared_ptr<RecordingObserver> create() { return std::make_shared<RecordingObserver>(); }

    struct Push {
        std::int32_t applicationId;
        platform::Data payload;
    };

    void runningStateDidStart() override { add("runningStateDidStart"); }
    void runningStateDidStop() override { add("runningStateDidStop"); }
    void launchStateDidComplete() override { add("launchStateDidComplete"); }
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager&, const platform::Data& payload,
                                                    std::int32_t applicationId) override {
        std::lock_guard guard(mutex_);
        pushes_.push_back({applicationId, payload});
    }
    void authenticationStateDidAuthenticate(TarvoTransportStateAuthenticate&) override { add("didAuthenticate"); }
    void authenticationStateDidAuthenticateWithLoginDetails(TarvoTransportStateAuthenticate&,
                                                            const platform::Value& details) override {
        std::lock_guard guard(mutex_);
        loginDetails_ = details;
        events_.push_back("didAuthenticateWithLoginDetails");
    }
    void authenticationStateDidFail(TarvoTransportStateAuthenticate& state, const std::string& error) override {
        keepReason(state);
        add("didFail:" + error);
    }
    void authenticationStateDidFailNoConnection(TarvoTransportStateAuthenticate& state) override {
        keepReason(state);
        add("didFailNoConnection");
    }
    void authenticationStateDidFailNeedsVfob(TarvoTransportStateAuthenticate&) override { add("didFailNeedsVfob"); }
    void tarvoTransportConnectionDidChangeState(int connectionState, int) override {
        add("connection:" + std::to_string(connectionState));
    }

    std::vector<std::string> events() const {
        std::lock_guard guard(mutex_);
        return events_;
    }
    bool has(const std::string& event) const {
        auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    std::size_t count(const std::string& event) const {
        auto all = events();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), event));
    }
    std::vector<Push> pushes() const {
        std::lock_guard guard(mutex_);
        return pushes_;
    }
    // The failing state's failureReason() at the last failure.
    std::string failureReason() const {
        std::lock_guard guard(mutex_);
        return failureReason_;
    }
    platform::Value loginDetails() const {
        std::lock_guard guard(mutex_);
        return loginDetails_;
    }
    void clear() {
        std::lock_guard guard(mutex_);
        events_.clear();
        pushes_.clear();
    }

private:
    void keepReason(TarvoTransportStateAuthenticate& state) {
        std::lock_guard guard(mutex_);
        failureReason_ = state.failureReason();
    }
    void add(std::string event) {
        std::lock_guard guard(mutex_);
        events_.push_back(std::move(event));
    }

    mutable std::mutex mutex_;  // guards the fields below
    std::vector<std::string> events_;
    std::vector<Push> pushes_;
    platform::Value loginDetails_;
    std::string failureReason_;
};

// A fresh device home with an in-memory keychain, the virtual clock at a whole second (near the
// real time, by which the gateway dates its certificates, unless a fixture names its own start),
// and every log line of the front end collected.
class TransportTestBase : public ::testing::Test {
protected:
    // Where the device's clock starts. A fixture whose expectations depend on the hour, the day or
    // the distance to fixed demo data names a fixed moment, so that it passes at any hour.
    virtual platform::Date deviceClockStart() const { return platform::Date{static_cast<double>(std::time(nullptr))}; }

    void SetUp() override {
        platform::DeviceHome::use(dir_.path() / "home");
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        platform::Clock::useVirtual(deviceClockStart());
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            std::lock_guard guard(linesMutex_);
            lines_.push_back(text);
        });
    }

    void TearDown() override {
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        platform::Clock::useReal();
    }

    std::vector<std::string> lines() {
        std::lock_guard guard(linesMutex_);
        return lines_;
    }
    std::size_t countLines(std::string_view part) {
        auto all = lines();
        return static_cast<std::size_t>(std::count_if(
            all.begin(), all.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }
    bool waitForLines(std::string_view part, std::size_t count = 1, double seconds = 10) {
        return waitFor([&] { return countLines(part) >= count; }, seconds);
    }
    // No collected line contains `secret`.
    void expectNeverLogged(const std::string& secret) {
        for (const auto& line : lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

    testing_support::TempDir dir_;

private:
    std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

// The transport against the test gateway over TLS on loopback, started in the Logoff state as the
// application does. Time moves only when the test ticks.
class GatewayScenario : public TransportTestBase {
protected:
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "Pa55-word";
    static constexpr const char* kVfob = "731904";

    void SetUp() override {
        TransportTestBase::SetUp();
        testgateway::User alice;
        alice.user = kUser;
        alice.password = kPassword;
        alice.vfob = kVfob;
        alice.firm = 7;
        alice.uuid = 4242;
        alice.fullName = "Alice Example";
        alice.email = "alice@example.test";
        gateway_ = testgateway::TestGateway::create({.users = {alice}});
        const auto port = gateway_->start();
        const auto caFile = (dir_.path() / "gateway-ca.pem").string();
        gateway_->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
        platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(port));

        observer_ = RecordingObserver::create();
        transport_ = TarvoTransport::create(nullptr, false);
        transport_->addStateObserver(observer_);
        transport_->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    }

    void TearDown() override {
        if (transport_) transport_->stop();
        transport_.reset();
        // Nothing of this test may run on into the next one: once the transport has stopped, its
        // connection's thread and transfers end, the pool finishes what it was given and the
        // gateway sees every connection closed. What is still there after a while is named.
        if (const auto left = whatIsLeft(10); !left.empty()) ADD_FAILURE() << "left running after the test: " << left;
        if (gateway_) gateway_->stop();
        gateway_.reset();
        TarvoTransportSettings::resetForTesting();
        TransportTestBase::TearDown();
    }

    // What this test left under way, waiting at most `seconds` for it to end: threads of the
    // transport's connections and transfers, work of the worker pool (blocks of other queues whose
    // time has come included) and connections the gateway holds open. Empty when nothing is left.
    std::string whatIsLeft(double seconds) {
        std::string left;
        std::size_t delayedLeft = 0;
        const auto look = [&] {
            left.clear();
            for (const auto& name : platform::Thread::runningThreads())
                if (name == "TarvoConnection" || name == "url-transfer") left += "thread " + name + "; ";
            const auto pool = platform::dispatch::poolActivity();
            if (pool.waiting + pool.running + pool.delayedDue > 0)
                left += "pool: " + std::to_string(pool.waiting) + " waiting, " + std::to_string(pool.running) +
                        " running, " + std::to_string(pool.delayedDue) + " due; ";
            // Not yet due, they would run in a later test once its clock passes their time; many
            // are time-outs that never come due in this process, so they are said, not failed.
            delayedLeft = pool.delayed - pool.delayedDue;
            if (gateway_) {
                for (const auto& session : gateway_->sessions())
                    if (session.open) left += "gateway connection " + std::to_string(session.index) + " open; ";
            }
            return left.empty();
        };
        waitFor(look, seconds);
        if (delayedLeft > 0)
            std::fprintf(stderr, "note: %zu block(s) of other queues left waiting for their time\n",
                         delayedLeft);
        return left;
    }

    // Logs in with the password and V-Fob code; returns once the Running state is current.
    bool login() {
        transport_->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername(kUser, kPassword, kVfob));
        return waitFor([&] { return transport_->isReadyForRequests(); });
    }

    // login() for a fixture's set-up: waits at most `seconds` (a bound, so that a sign-in the
    // gateway refuses or never answers fails the set-up soon), and a failure says how far the
    // sign-in came: the transport's state, what its observers heard and what the gateway saw.
    ::testing::AssertionResult signIn(double seconds = 30) {
        transport_->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername(kUser, kPassword, kVfob));
        // A refusal ends the wait: the transport stays where it failed until asked again.
        waitFor([&] { return transport_->isReadyForRequests() || stateName() == "TarvoTransportStateAuthFailed"; }, seconds);
        if (transport_->isReadyForRequests()) return ::testing::AssertionSuccess();
        std::string events;
        for (const auto& event : observer_->events()) events += (events.empty() ? "" : ", ") + event;
        int authenticated = 0;
        const auto sessions = gateway_->sessions();
        for (const auto& session : sessions) authenticated += session.authenticated ? 1 : 0;
        return ::testing::AssertionFailure()
               << "not signed in after " << seconds << " s: state " << (stateName().empty() ? "none" : stateName())
               << "; heard [" << events << "]; failure reason \"" << observer_->failureReason() << "\"; the gateway saw "
               << sessions.size() << " connection(s), " << authenticated << " signed in, "
               << gateway_->receivedFrames().size() << " frame(s)";
    }

    std::string stateName() const {
        auto state = transport_->state();
        return state ? state->className() : std::string();
    }
    bool waitForState(const std::string& name, double seconds = 10) {
        return waitFor([&] { return stateName() == name; }, seconds);
    }

    // One second of the virtual clock; returns once the transport has handled the tick.
    bool tick() {
        platform::Clock::advance(1);
        return waitForTickHandled();
    }
    // Moves the clock by `seconds` at once: the connection's timer fires once for the jump.
    bool jump(double seconds) {
        platform::Clock::advance(seconds);
        return waitForTickHandled();
    }
    bool waitForTickHandled() {
        const auto now = static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
        return waitFor([&] { return transport_->lastSeen() >= now; }, 5);
    }
    // One second as tick() against a gateway that answers: a heartbeat asked for in this second has
    // been answered before the clock moves on. The clock is virtual, so without this wait a slow
    // machine lets it run past the silence limit while the answer is still on its way, and the
    // connection is cut though the gateway answered every heartbeat.
    bool liveTick() { return tick() && waitForHeartbeatAnswered(); }
    bool waitForHeartbeatAnswered() {
        return waitFor([&] {
            auto connection = transport_->connection();
            if (!connection || !connection->isConnected() || connection->lastReadTime() <= 0) return true;
            const auto now = static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970));
            return now - static_cast<std::int64_t>(connection->lastReadTime()) < ConnectionMonitor::kHeartBeatInterval;
        }, 5);
    }

    // Whether nothing is under way: the main loop, the worker pool (with the blocks of other
    // queues whose time has come), the connection and the gateway (with its services' own threads)
    // have nothing to do, twice with no work done in between (work passes from one to the next).
    // A reply the gateway has sent has then been read and handed on as far as it goes.
    bool isQuiet() {
        const auto connection = transport_ ? transport_->connection() : nullptr;
        const auto look = [&](std::array<std::uint64_t, 3>& counts) {
            bool quiet = platform::RunLoop::main().pump() == 0;
            const auto pool = platform::dispatch::poolActivity();
            quiet = quiet && pool.waiting == 0 && pool.running == 0 && pool.delayedDue == 0;
            counts[0] = pool.finished;
            if (connection) quiet = connection->isQuiet(&counts[1], 1) && quiet;
            quiet = gateway_->isQuiet(&counts[2], 1) && quiet;
            return quiet;
        };
        std::array<std::uint64_t, 3> first{}, second{};
        return look(first) && look(second) && first == second;
    }

    // The frame the gateway received that matches, waiting for it.
    std::optional<testgateway::GatewayFrame> frame(const std::function<bool(const testgateway::GatewayFrame&)>& pred,
                                                   double seconds = 10) {
        return gateway_->waitForFrame(pred, seconds);
    }
    std::size_t countFrames(const std::function<bool(const testgateway::GatewayFrame&)>& pred) {
        auto frames = gateway_->receivedFrames();
        return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), pred));
    }
    static bool isHeartbeat(const testgateway::GatewayFrame& frame) {
        return frame.type == 0 && frame.applicationId == 130 && frame.applicationArgument == 60;
    }

    std::shared_ptr<testgateway::TestGateway> gateway_;
    std::shared_ptr<RecordingObserver> observer_;
    std::shared_ptr<TarvoTransport> transport_;
};

}  // namespace transport_test
