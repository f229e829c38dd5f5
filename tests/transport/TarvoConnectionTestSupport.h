/*
 * Lets connection tests run a real TarvoConnection over TLS against a test gateway on localhost. A
 * test calls startGateway, makeConnection and connectAndWait in that order, since the port and the
 * CA file must exist before the connection is made. The connection reports each event to the
 * delegate, which stores it under one mutex and wakes the waiting test. The gateway keeps its own
 * list of received frames, so a test can compare what was reported with what arrived.
 */
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/network/AuthenticationChallenge.h"
#include "platform/network/Reachability.h"
#include "platform/network/SocketStream.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/foundation/kxlib/DataEncodings.h"
#include "src/transport/TarvoTransport/ReachabilityStatusString.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"
#include "src/transport/TarvoTransport/TarvoConnectionDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "testing/gateway/TestGateway.h"
#include "testing/support/TempDir.h"

namespace connection_test {

using TransactionPtr = std::shared_ptr<TarvoTransaction>;
using State = TarvoConnectionState;
using testgateway::GatewayFrame;

// An upper limit, not a delay: a wait ends as soon as its condition holds, so the full time passes
// only in a failing test.
constexpr double kWaitSeconds = 20;
constexpr const char kDeviceId[] = "IPHON_X-0F8C1D2E-3B4A-4C5D-9E6F-7A8B9C0D1E2F";
constexpr std::int32_t kEchoApplication = 500;
// startGateway installs no handler for this id, so requests on it get no echo.
constexpr std::int32_t kQueuedApplication = 600;

inline platform::Data bytesOf(const std::string& text) { return platform::Data(text.begin(), text.end()); }
inline std::string textOf(const platform::Data& data) { return std::string(data.begin(), data.end()); }

// Records every event of the connection; tests wait on it with a time-out. Hooks run on the
// thread that reports (the connection's, or a caller's for a frame it wrote), outside the lock,
// so they may call the connection.
class RecordingDelegate : public TarvoConnectionDelegate {
public:
    // The thread is the one the callback ran on, which lets a test tell a failure reported by the
    // connection's thread from one reported inside a caller's own enqueue.
    struct Failure {
        TransactionPtr transaction;
        int code = 0;
        std::thread::id thread;
    };

    std::function<void(TarvoConnection&, const TransactionPtr&)> onReceive;
    std::function<void(TarvoConnection&, const TransactionPtr&)> onSend;

    void tarvoConnectionDidChangeState(TarvoConnection&, State state) override {
        record([&] { states.push_back(state); });
    }
    void tarvoConnectionDidSend(TarvoConnection& connection, const TransactionPtr& transaction) override {
        // Recorded before the hook runs, so the hook already finds this transaction in sent.
        // Receiving does it the other way round.
        record([&] { sent.push_back(transaction); });
        if (onSend) onSend(connection, transaction);
    }
    void tarvoConnectionDidFailSending(TarvoConnection&, const TransactionPtr& transaction, int code) override {
        record([&] { failures.push_back({transaction, code, std::this_thread::get_id()}); });
    }
    void tarvoConnectionDidReceive(TarvoConnection& connection, const TransactionPtr& transaction) override {
        // The hook comes first, so once a test sees the transaction in received, the hook has
        // finished with it.
        if (onReceive) onReceive(connection, transaction);
        record([&] { received.push_back(transaction); });
    }
    void tarvoConnectionTimerRang(TarvoConnection&) override {
        // A test can wait for timer periods without sleeping: it reads ticks, then waits for a
        // larger value.
        record([&] { ++ticks; });
    }
    void tarvoConnectionReachabilityDidChangeToNone(TarvoConnection& connection) override {
        recordReachability(connection, "none");
    }
    void tarvoConnectionReachabilityDidChangeToWifi(TarvoConnection& connection) override {
        recordReachability(connection, "wifi");
    }
    void tarvoConnectionReachabilityDidChangeToWWan(TarvoConnection& connection) override {
        recordReachability(connection, "wwan");
    }
    void tarvoConnectionErrorOccurred(TarvoConnection&, const platform::Error& error) override {
        record([&] { errors.push_back(error); });
    }

    // Waits until `pred` (called with the lock held) holds.
    bool waitFor(const std::function<bool()>& pred, double seconds = kWaitSeconds) {
        std::unique_lock lock(mutex);
        // The predicate is tested before blocking, so an event recorded earlier is not missed. The
        // result is false only if the predicate still fails at the time-out. The predicate must
        // not call read or waitFor, because the mutex is already held and is not recursive.
        return changed.wait_for(lock, std::chrono::duration<double>(seconds), pred);
    }
    // Returns by value, so the result stays valid after the lock is released. Return a copy or a
    // size from readFn, not a pointer into the records.
    template <typename Read>
    auto read(Read readFn) {
        std::lock_guard lock(mutex);
        return readFn();
    }
    // Takes no lock itself, so call it from a waitFor predicate or within read. It counts repeats:
    // CONNECTED, a drop and CONNECTED again give 2 for CONNECTED.
    int countOf(State state) const { return static_cast<int>(std::count(states.begin(), states.end(), state)); }
    bool receivedOn(std::int32_t applicationId) const {
        return std::any_of(received.begin(), received.end(),
                           [&](const TransactionPtr& t) { return t->applicationId == applicationId; });
    }

    std::mutex mutex;  // guards the records below
    std::condition_variable changed;
    std::vector<State> states;
    std::vector<TransactionPtr> sent;
    std::vector<Failure> failures;
    std::vector<TransactionPtr> received;
    std::vector<platform::Error> errors;
    // Grows in the same locked step as reachabilityOnItsThread, so equal indexes in the two
    // vectors belong to the same callback.
    std::vector<std::string> reachability;
    std::vector<bool> reachabilityOnItsThread;  // per call: whether it came on the connection's thread
    int ticks = 0;

private:
    void recordReachability(TarvoConnection& connection, const char* status) {
        // Asked before record takes the mutex, so the connection is not called with it held.
        const bool onItsThread = connection.isOnItsThread();
        record([&] {
            reachability.push_back(status);
            reachabilityOnItsThread.push_back(onItsThread);
        });
    }
    template <typename Change>
    void record(Change change) {
        {
            std::lock_guard lock(mutex);
            change();
        }
        // Notified after the lock is released, so a woken waiter can take the mutex at once. All
        // waiters are woken because each may wait for a different condition.
        changed.notify_all();
    }
};

// Fields not set here, the message id among them, keep GatewayFrame's defaults.
inline GatewayFrame replyFrame(std::int32_t applicationId, const std::string& body) {
    GatewayFrame frame;
    frame.type = TarvoTransaction::TypeResponse;
    frame.requestType = TarvoTransaction::kRequestTypeRequest;
    frame.applicationId = applicationId;
    frame.payload = bytesOf(body);
    return frame;
}

inline std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TarvoConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        // Settings and validator state are static and outlive a test, so they are reset both here
        // and in TearDown.
        TarvoTransportSettings::resetForTesting();
        TarvoTransportSettings::setDeniedCertificateFiles({});
        TarvoConnectionCertificateValidator::resetForTesting();
    }

    void TearDown() override {
        // The connection stops before the gateway, so that it does not meet the gateway's shutdown
        // as a lost link. Both checks are needed because a test may create neither.
        if (connection) connection->stop();
        connection.reset();
        if (gateway) gateway->stop();
        TarvoTransportSettings::resetForTesting();
        TarvoConnectionCertificateValidator::resetForTesting();
    }

    void startGateway(testgateway::TestGateway::Options options = {}) {
        // Added to the users the caller passed in, so a test with its own options still has this
        // account.
        options.users.push_back({.user = "alice", .password = "secret-pw", .firm = 7, .uuid = 42});
        gateway = testgateway::TestGateway::create(std::move(options));
        gateway->start();
        // The settings must name this gateway's CA before the connection starts its TLS handshake,
        // or the gateway's certificate has nothing to be checked against.
        const auto caFile = (dir.path() / "gateway-ca.pem").string();
        gateway->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
        gateway->setHandler(kEchoApplication, [](const GatewayFrame& request, const testgateway::SessionInfo&) {
            testgateway::Reply reply;
            reply.payload = bytesOf("echo:" + request.bodyText());
            // Only a body that begins with "zip" gets a compressed reply: "zip1" does, "a zip"
            // does not. The echoed text is the same either way.
            reply.compress = request.bodyText().rfind("zip", 0) == 0;
            return std::optional<testgateway::Reply>(reply);
        });
    }

    void makeConnection() {
        // With no gateway started the port is 1, so a test can still build a connection that has
        // no test gateway behind it.
        connection = TarvoConnection::create(kDeviceId, "localhost", gateway ? gateway->port() : 1);
        connection->setUseSsl(true);
        // Set before start, so that no early event goes unrecorded.
        connection->setDelegate(delegate);
        connection->start();
    }

    // Connects and waits for the `n`-th CONNECTED.
    void connectAndWait(int n = 1) {
        // The count covers the delegate's whole life. After a reconnect pass 2, because the first
        // CONNECTED is still recorded and would satisfy 1 at once.
        connection->connect();
        ASSERT_TRUE(delegate->waitFor([&] { return delegate->countOf(State::CONNECTED) >= n; }));
    }

    // A failed assertion here returns from this helper only, and the calling test goes on.
    void waitForState(State state, int n = 1) {
        ASSERT_TRUE(delegate->waitFor([&] { return delegate->countOf(state) >= n; })) << static_cast<int>(state);
    }

    static TransactionPtr request(std::int32_t applicationId, const std::string& body) {
        return TarvoTransaction::transactionWithApplicationId(applicationId, bytesOf(body));
    }

    // Keeps the order of the gateway's list, on which tests of the write order rely. Needs a
    // started gateway.
    std::vector<GatewayFrame> framesOn(std::initializer_list<std::int32_t> applicationIds) const {
        std::vector<GatewayFrame> selected;
        for (const auto& frame : gateway->receivedFrames()) {
            if (std::find(applicationIds.begin(), applicationIds.end(), frame.applicationId) != applicationIds.end())
                selected.push_back(frame);
        }
        return selected;
    }

    // Members are destroyed in reverse order, so the directory holding the CA file goes last.
    testing_support::TempDir dir;
    std::shared_ptr<testgateway::TestGateway> gateway;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<TarvoConnection> connection;
};

// ---------------------------------------------------------------------------------------------

}  // namespace connection_test
