/*
 * Drives a TarvoConnection against a gateway running in the same process, over TLS on localhost,
 * and checks what its delegate reports and what the gateway receives. The connection works on a
 * thread of its own, so the tests enqueue or connect, wait on a recording delegate under a
 * time-out, and then compare copies of its records with the gateway's frames. The order is fixed:
 * settings and gateway first, then the connection, then any hand-made frames. Later tests call the
 * certificate validator and the reachability text directly, without a connection. Settings,
 * keychain, validator log, clock and simulated reachability are shared by the whole process, so
 * tests that change them put them back or start from a reset.
 */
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

namespace {

using TransactionPtr = std::shared_ptr<TarvoTransaction>;
using State = TarvoConnectionState;
using testgateway::GatewayFrame;

// Upper bound only: a wait ends as soon as its condition holds, so a large value costs time only
// when a test is failing.
constexpr double kWaitSeconds = 20;
constexpr const char kDeviceId[] = "IPHON_X-0F8C1D2E-3B4A-4C5D-9E6F-7A8B9C0D1E2F";
// startGateway installs an echo handler for this application, so a request on it brings back a
// reply. None is installed for kQueuedApplication, whose frames are only looked for among those
// the gateway received.
constexpr std::int32_t kEchoApplication = 500;
constexpr std::int32_t kQueuedApplication = 600;

platform::Data bytesOf(const std::string& text) { return platform::Data(text.begin(), text.end()); }
std::string textOf(const platform::Data& data) { return std::string(data.begin(), data.end()); }

// Records every event of the connection; tests wait on it with a time-out. Hooks run on the
// connection's thread, outside the lock, so they may call the connection.
class RecordingDelegate : public TarvoConnectionDelegate {
public:
    struct Failure {
        TransactionPtr transaction;
        int code = 0;
        // Kept so that a test can tell a failure reported inside enqueue() from one reported by
        // the connection's own thread.
        std::thread::id thread;
    };

    // Both hooks are read without the lock, so set them before the connection can deliver
    // anything. Whatever they capture by reference must live as long as callbacks may come.
    std::function<void(TarvoConnection&, const TransactionPtr&)> onReceive;
    std::function<void(TarvoConnection&, const TransactionPtr&)> onSend;

    void tarvoConnectionDidChangeState(TarvoConnection&, State state) override {
        record([&] { states.push_back(state); });
    }
    void tarvoConnectionDidSend(TarvoConnection& connection, const TransactionPtr& transaction) override {
        // Recorded before the hook runs, the reverse of the order on receipt: a waiting test may
        // see the transaction in `sent` while onSend is still busy.
        record([&] { sent.push_back(transaction); });
        if (onSend) onSend(connection, transaction);
    }
    void tarvoConnectionDidFailSending(TarvoConnection&, const TransactionPtr& transaction, int code) override {
        record([&] { failures.push_back({transaction, code, std::this_thread::get_id()}); });
    }
    void tarvoConnectionDidReceive(TarvoConnection& connection, const TransactionPtr& transaction) override {
        // The hook runs before the record is made, so once a test sees the transaction in
        // `received`, everything the hook did has already happened. The test that releases the
        // connection inside its callback depends on this.
        if (onReceive) onReceive(connection, transaction);
        record([&] { received.push_back(transaction); });
    }
    void tarvoConnectionTimerRang(TarvoConnection&) override {
        record([&] { ++ticks; });
    }
    void tarvoConnectionReachabilityDidChangeToNone(TarvoConnection&) override {
        record([&] { reachability.push_back("none"); });
    }
    void tarvoConnectionReachabilityDidChangeToWifi(TarvoConnection&) override {
        record([&] { reachability.push_back("wifi"); });
    }
    void tarvoConnectionReachabilityDidChangeToWWan(TarvoConnection&) override {
        record([&] { reachability.push_back("wwan"); });
    }
    void tarvoConnectionErrorOccurred(TarvoConnection&, const platform::Error& error) override {
        record([&] { errors.push_back(error); });
    }

    // Waits until `pred` (called with the lock held) holds.
    bool waitFor(const std::function<bool()>& pred, double seconds = kWaitSeconds) {
        // The predicate runs with the mutex held and the mutex is not recursive, so it must look
        // at the fields directly and not call read(). The result is the predicate's last value,
        // hence false after a time-out.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::duration<double>(seconds), pred);
    }
    // The plain `auto` return type hands back a value, never a reference, so a test can go on
    // using the copy after the lock is released while the connection's thread keeps adding
    // records.
    template <typename Read>
    auto read(Read readFn) {
        std::lock_guard lock(mutex);
        return readFn();
    }
    // Takes no lock, as does receivedOn, because both are called from waitFor predicates that
    // already hold the mutex; locking again would deadlock.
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
    std::vector<std::string> reachability;
    int ticks = 0;

private:
    template <typename Change>
    void record(Change change) {
        {
            // The inner scope releases the mutex before notify_all, so a woken test does not run
            // straight into a lock still held here.
            std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }
};

// Builds a frame as the gateway would answer with: unsigned and uncompressed unless the caller
// sets flags afterwards. Nothing needs to have been requested, so tests can push such a frame at
// any time.
GatewayFrame replyFrame(std::int32_t applicationId, const std::string& body) {
    GatewayFrame frame;
    frame.type = TarvoTransaction::TypeResponse;
    frame.requestType = TarvoTransaction::kRequestTypeRequest;
    frame.applicationId = applicationId;
    frame.payload = bytesOf(body);
    return frame;
}

// `a` is taken by value and grown in place, so the caller's buffers stay as they were and calls
// can be nested.
std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TarvoConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets an empty keychain held in memory, so nothing stored by an earlier test or
        // by the host can affect it.
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        TarvoTransportSettings::resetForTesting();
        // An empty deny list keeps the configured one out of the connection tests. The validator
        // is reset after the settings are final, the order the denied-certificate test repeats
        // when it installs its own list.
        TarvoTransportSettings::setDeniedCertificateFiles({});
        TarvoConnectionCertificateValidator::resetForTesting();
    }

    void TearDown() override {
        // Either pointer may be null here: some tests run without a gateway, and one drops the
        // connection from inside a callback. The connection is stopped before the gateway, so its
        // last events are not caused by the gateway going away.
        if (connection) connection->stop();
        connection.reset();
        if (gateway) gateway->stop();
        TarvoTransportSettings::resetForTesting();
        TarvoConnectionCertificateValidator::resetForTesting();
    }

    void startGateway(testgateway::TestGateway::Options options = {}) {
        // Added to whatever users the caller passed, so the login test can rely on this account
        // with any options.
        options.users.push_back({.user = "alice", .password = "secret-pw", .firm = 7, .uuid = 42});
        gateway = testgateway::TestGateway::create(std::move(options));
        gateway->start();
        // The certificate authority of this gateway is written out and made the trusted one before
        // any connection exists. A test that wants a different authority has to set it after this
        // method, or it would be overwritten here.
        const auto caFile = (dir.path() / "gateway-ca.pem").string();
        gateway->writeCaFile(caFile);
        TarvoTransportSettings::setGatewayCaFile(caFile);
        gateway->setHandler(kEchoApplication, [](const GatewayFrame& request, const testgateway::SessionInfo&) {
            testgateway::Reply reply;
            reply.payload = bytesOf("echo:" + request.bodyText());
            // rfind with position 0 is a starts-with test: "zip me please" gets a compressed
            // reply, "hello" a plain one. The request's own text thus selects the path under test.
            reply.compress = request.bodyText().rfind("zip", 0) == 0;
            return std::optional<testgateway::Reply>(reply);
        });
    }

    void makeConnection() {
        // The gateway's port is known only once it runs, so startGateway must come first. Without
        // a gateway port 1 is just a placeholder: the tests that do so never call connect().
        connection = TarvoConnection::create(kDeviceId, "localhost", gateway ? gateway->port() : 1);
        connection->setUseSsl(true);
        // Set before start() so that the delegate is in place when the connection's thread begins
        // to report.
        connection->setDelegate(delegate);
        connection->start();
    }

    // Connects and waits for the `n`-th CONNECTED.
    void connectAndWait(int n = 1) {
        // `n` counts every CONNECTED since the delegate was made, not since this call. After a
        // reconnect pass 2, since the first connection's record would satisfy 1 at once. A failed
        // ASSERT leaves only this helper; the test body goes on.
        connection->connect();
        ASSERT_TRUE(delegate->waitFor([&] { return delegate->countOf(State::CONNECTED) >= n; }));
    }

    void waitForState(State state, int n = 1) {
        // The count is cumulative here too, so a second disconnect needs n = 2. The state's number
        // is printed on failure because the predicate itself says nothing about it.
        ASSERT_TRUE(delegate->waitFor([&] { return delegate->countOf(state) >= n; })) << static_cast<int>(state);
    }

    static TransactionPtr request(std::int32_t applicationId, const std::string& body) {
        return TarvoTransaction::transactionWithApplicationId(applicationId, bytesOf(body));
    }

    std::vector<GatewayFrame> framesOn(std::initializer_list<std::int32_t> applicationIds) const {
        std::vector<GatewayFrame> selected;
        // Keeps the gateway's order of arrival, and covers all sessions so far, so after a
        // reconnect frames of the earlier session come first.
        for (const auto& frame : gateway->receivedFrames()) {
            if (std::find(applicationIds.begin(), applicationIds.end(), frame.applicationId) != applicationIds.end())
                selected.push_back(frame);
        }
        return selected;
    }

    // Members are destroyed in reverse order, so the directory with the certificate files outlives
    // the gateway and the connection that were set up with them.
    testing_support::TempDir dir;
    std::shared_ptr<testgateway::TestGateway> gateway;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<TarvoConnection> connection;
};

// ---------------------------------------------------------------------------------------------

TEST_F(TarvoConnectionTest, AnnouncesAndRoundTripsFramesWithRisingMessageIds) {
    startGateway();
    makeConnection();
    connectAndWait();
    // The whole list is compared, so an extra, missing or repeated state fails as well as a wrong
    // order.
    EXPECT_EQ(delegate->read([&] { return delegate->states; }),
              (std::vector<State>{State::CONNECTING, State::READYTOANNOUNCE, State::CONNECTED}));
    // Reaching CONNECTED means something was read from the gateway, so the time has moved off its
    // initial marker.
    EXPECT_GT(connection->lastReadTime(), TarvoConnection::neverRead());

    const auto first = request(kEchoApplication, "hello");
    auto kept = request(kEchoApplication, "kept");
    // An id set beforehand is kept and does not use up a number. The three frames therefore go out
    // as 1, 7 and 2: the counter gives 1 to the first and 2 to the third, and the replies carry
    // the same ids back.
    kept->messageId = 7;
    const auto third = request(kEchoApplication, "third");
    for (const auto& t : {first, kept, third}) connection->enqueue(t);
    // Sent and received are reported by separate callbacks, so both lists must be full before
    // either is compared.
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->received.size() >= 3 && delegate->sent.size() >= 3; }));

    EXPECT_EQ(gateway->sessions().at(0).deviceId, kDeviceId);
    const auto received = delegate->read([&] { return delegate->received; });
    std::vector<std::string> bodies;
    std::vector<std::int32_t> ids;
    for (const auto& t : received) {
        bodies.push_back(textOf(t->data));
        ids.push_back(t->messageId);
        EXPECT_EQ(t->direction, 1);
        EXPECT_EQ(t->type, TarvoTransaction::TypeResponse);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"echo:hello", "echo:kept", "echo:third"}));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 7, 2}));
    // This compares pointers: the delegate gets back the very objects that were enqueued, not
    // copies, so a caller can match a report to its request.
    EXPECT_EQ(delegate->read([&] { return delegate->sent; }), (std::vector<TransactionPtr>{first, kept, third}));

    // Without a secret nothing is signed.
    for (const auto& frame : framesOn({kEchoApplication})) EXPECT_FALSE(frame.signedFrame);
}

TEST_F(TarvoConnectionTest, AcceptsCompressedSignedRepliesAfterLoginAndDropsBadlySignedOnes) {
    startGateway();
    makeConnection();
    connectAndWait();

    connection->enqueue(TarvoTransaction::transactionWithUsername("alice", "secret-pw", "123456"));
    // The answer to the login comes on application 0. Waiting for it ensures the gateway has
    // handled the login before it is asked for the user's secret.
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->receivedOn(0); }));
    const auto secret = gateway->secretOfUser("alice");
    ASSERT_TRUE(secret.has_value());
    // The secret goes in before the state changes, so frames sent from AUTHENTICATED onwards are
    // already signed.
    connection->setSignWithSecret(secret);
    connection->setAuthenticated();
    EXPECT_TRUE(connection->isAuthenticated());
    waitForState(State::AUTHENTICATED);

    connection->enqueue(request(kEchoApplication, "zip me please"));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->receivedOn(kEchoApplication); }));
    const auto reply = delegate->read([&] { return delegate->received.back(); });
    EXPECT_EQ(textOf(reply->data), "echo:zip me please");
    // The gateway compressed this reply, as its text starts with "zip". Both bits are cleared by
    // the time the delegate sees it, because `data` then holds the plain body and must not be
    // unpacked or checked a second time.
    EXPECT_EQ(reply->flags & (TarvoTransaction::FlagSigned | TarvoTransaction::FlagCompressed), 0);
    const auto signedRequests = framesOn({kEchoApplication});
    ASSERT_EQ(signedRequests.size(), 1u);
    EXPECT_TRUE(signedRequests[0].signedFrame);
    EXPECT_TRUE(signedRequests[0].signatureValid);

    // A reply signed with the wrong secret is never passed on and ends the connection.
    gateway->setBadSignatures(true);
    connection->enqueue(request(kEchoApplication, "zip again"));
    waitForState(State::DISCONNECTED);
    // The count is still 1, the reply to the first request, so the badly signed one was dropped
    // and not merely followed by a disconnect.
    EXPECT_EQ(delegate->read([&] {
                  return std::count_if(delegate->received.begin(), delegate->received.end(),
                                       [](const TransactionPtr& t) { return t->applicationId == kEchoApplication; });
              }),
              1);
    EXPECT_FALSE(connection->signWithSecret().has_value());
}

// A frame that fails arrives in the same read as a good one, whose delivery queues three frames:
// the failure must drop them all, in order, with code 1, before DISCONNECTED.
struct FailingFrameCase {
    const char* name;
    // A function rather than ready bytes, so the frame is built when the test runs and not while
    // the parameter list is being set up.
    std::function<std::vector<std::uint8_t>()> bytes;
    // Whether the failing frame itself still reaches the delegate. The two notices do, and the
    // connection ends afterwards; frames that cannot be verified, unpacked or accepted do not.
    bool delivered;
    // Empty leaves the default limit in force.
    std::optional<std::uint32_t> maxPayloadLength;
};

class TarvoConnectionFailingFrameTest : public TarvoConnectionTest,
                                        public ::testing::WithParamInterface<FailingFrameCase> {};

TEST_P(TarvoConnectionFailingFrameTest, EndsTheConnectionAndFailsEveryQueuedFrame) {
    const auto& param = GetParam();
    // The limit is set before the connection is created, so it holds from the first frame it
    // reads.
    if (param.maxPayloadLength) TarvoTransportSettings::setMaxPayloadLength(*param.maxPayloadLength);
    startGateway();
    std::vector<TransactionPtr> queued;
    delegate->onReceive = [&](TarvoConnection& c, const TransactionPtr& t) {
        // Only the first echo frame queues anything. Notices on application 0 reach this hook as
        // well and must not add to the three frames being counted.
        if (t->applicationId != kEchoApplication || !queued.empty()) return;
        for (const char* body : {"a", "b", "c"}) {
            queued.push_back(request(kQueuedApplication, body));
            c.enqueue(queued.back());
        }
    };
    makeConnection();
    connectAndWait();
    // Without a secret in place, the later check that disconnecting clears it would prove nothing.
    // The trigger frame carries no signed flag and is delivered all the same.
    connection->setSignWithSecret("session-secret");

    // Both frames go out as one block of bytes, so the failure is met before the frames queued by
    // the trigger's callback have had a chance to be written.
    gateway->sendRaw(concat(replyFrame(kEchoApplication, "trigger").encode(), param.bytes()));
    waitForState(State::DISCONNECTED);

    // No further wait is needed: the failures are reported before DISCONNECTED, which has already
    // been seen.
    const auto failures = delegate->read([&] { return delegate->failures; });
    ASSERT_EQ(failures.size(), 3u);
    for (std::size_t i = 0; i < failures.size(); ++i) {
        EXPECT_EQ(failures[i].transaction, queued[i]);
        EXPECT_EQ(failures[i].code, TarvoConnection::kSendFailedNotConnected);
    }
    const auto received = delegate->read([&] { return delegate->received; });
    // The trigger counts in every case, so the total is 2 when the failing frame is passed on too,
    // and 1 when it is not.
    EXPECT_EQ(received.size(), param.delivered ? 2u : 1u);
    EXPECT_EQ(delegate->read([&] { return delegate->states.back(); }), State::DISCONNECTED);
    EXPECT_EQ(connection->lastReadTime(), TarvoConnection::neverRead());
    EXPECT_FALSE(connection->signWithSecret().has_value());
    // Reported as failed must also mean not sent: none of the three may turn up at the gateway.
    EXPECT_TRUE(framesOn({kQueuedApplication}).empty());
}

// Each case's name becomes the suffix of its test name, so names must be unique and consist of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, TarvoConnectionFailingFrameTest,
    ::testing::Values(
        FailingFrameCase{"BadSignature",
                         [] {
                             auto frame = replyFrame(kEchoApplication, "");
                             frame.flags = TarvoTransaction::FlagSigned;
                             // The frame claims to be signed, but the 11 bytes between the leading
                             // text and the body are plain zeros, not computed from the session
                             // secret.
                             frame.payload = concat(bytesOf("HASH|10|"), concat(std::vector<std::uint8_t>(11, 0), bytesOf("body")));
                             return frame.encode();
                         },
                         false, std::nullopt},
        FailingFrameCase{"VfobNotice",
                         [] {
                             auto frame = replyFrame(0, "Please log in using V-Fob");
                             frame.requestType = TarvoTransaction::kRequestTypeNotice;
                             // Both notices come on application 0 and differ in this argument, -2
                             // here and -1 in the next case. Each ends the connection, though the
                             // frame itself is well formed.
                             frame.applicationArgument = -2;
                             return frame.encode();
                         },
                         true, std::nullopt},
        FailingFrameCase{"SharedKeyMismatchNotice",
                         [] {
                             auto frame = replyFrame(0, "Shared key hash mismatch");
                             frame.requestType = TarvoTransaction::kRequestTypeNotice;
                             frame.applicationArgument = -1;
                             return frame.encode();
                         },
                         true, std::nullopt},
        FailingFrameCase{"CorruptCompressedPayload",
                         [] {
                             auto frame = replyFrame(kEchoApplication, "this is no zlib stream");
                             // The flag promises a compressed payload while the bytes are ordinary
                             // text, so unpacking fails although the frame's framing is correct.
                             frame.flags = TarvoTransaction::FlagCompressed;
                             return frame.encode();
                         },
                         false, std::nullopt},
        FailingFrameCase{"HeaderBeyondTheLimit",
                         [] {
                             // Encoding a payload of 1025 bytes makes the header announce one more
                             // than the limit of 1024. Only the header is then sent, so the test
                             // passes only if the connection refuses on the announced length
                             // without waiting for the payload.
                             auto header = replyFrame(kEchoApplication, std::string(1025, 'x')).encode();
                             header.resize(GatewayFrame::kHeaderSize);  // the payload need not come
                             return header;
                         },
                         false, 1024u},
        FailingFrameCase{"HeaderBeyondTheDefaultLimit",
                         [] {
                             auto header = replyFrame(kEchoApplication, "").encode();
                             // Four 0xff bytes turn the announced length of an empty payload into
                             // 4294967295, the same in either byte order. This must be refused
                             // with the default limit, before any attempt to read that much.
                             std::fill(header.begin() + 28, header.begin() + 32, 0xff);
                             return header;
                         },
                         false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both ways in which reads fail to line up with frames: a frame spread over many small
// pieces, and two frames arriving together. Order and content must survive both.
TEST_F(TarvoConnectionTest, ReassemblesFramesCutIntoManyWritesAndSplitsFramesSharingOne) {
    TarvoTransportSettings::setMaxPayloadLength(5000);
    startGateway();
    makeConnection();
    connectAndWait();

    std::string large(5000, '\0');  // exactly the limit
    // The letters repeat every 26 positions, so index 0 is 'a', 27 is 'b' and 4999 is 'h'. As 7 is
    // not a multiple of 26, losing or swapping a 7-byte piece shifts the pattern and shows up in
    // the comparison.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    gateway->sendFrame(replyFrame(kEchoApplication, "one byte at a time"), false, 1);
    gateway->sendFrame(replyFrame(kEchoApplication, large), false, 7);
    gateway->sendRaw(concat(replyFrame(kEchoApplication, "first").encode(), replyFrame(kEchoApplication, "second").encode()));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->received.size() >= 4; }));

    std::vector<std::string> bodies;
    for (const auto& t : delegate->read([&] { return delegate->received; })) bodies.push_back(textOf(t->data));
    EXPECT_EQ(bodies, (std::vector<std::string>{"one byte at a time", large, "first", "second"}));
    // A payload of exactly 5000 bytes with a limit of 5000 is accepted; only a longer one ends the
    // connection.
    EXPECT_TRUE(connection->isConnected());
}

TEST_F(TarvoConnectionTest, HeartbeatsGoAheadOfFramesNotYetBegun) {
    startGateway();
    // Made outside the hooks so that onSend can recognise A by its pointer.
    const auto a = request(kQueuedApplication, "A");
    const auto b = request(kQueuedApplication, "B");
    bool queuedOnce = false;
    bool heartbeatAfterA = false;
    delegate->onReceive = [&](TarvoConnection& c, const TransactionPtr& t) {
        // Queuing inside a callback keeps the connection's thread busy, so none of the three
        // frames can be started before the heartbeat is in the queue as well.
        if (t->applicationId != kEchoApplication || queuedOnce) return;
        queuedOnce = true;
        c.enqueue(a);
        c.enqueue(b);
        c.enqueue(TarvoTransaction::transactionWithHeartbeat());
    };
    // While A's frame is the one being written, a heartbeat goes right after it.
    delegate->onSend = [&](TarvoConnection& c, const TransactionPtr& t) {
        if (t != a || heartbeatAfterA) return;
        heartbeatAfterA = true;
        c.enqueue(TarvoTransaction::transactionWithHeartbeat());
    };
    makeConnection();
    connectAndWait();
    gateway->sendFrame(replyFrame(kEchoApplication, "go"), false);
    // B is expected last, so once it has arrived the gateway holds all four frames and the order
    // can be read without another wait.
    ASSERT_TRUE(gateway->waitForFrame([](const GatewayFrame& f) { return f.bodyText() == "B"; }, kWaitSeconds));

    std::vector<std::string> order;
    // Heartbeats travel on application 130 and are told apart by that number alone.
    for (const auto& frame : framesOn({kQueuedApplication, 130}))
        order.push_back(frame.applicationId == 130 ? "heartbeat" : frame.bodyText());
    // The first heartbeat overtakes A and B, as neither has been started. The second is queued
    // while A is reported as sent and still heads the queue, so it lands behind A but ahead of B.
    EXPECT_EQ(order, (std::vector<std::string>{"heartbeat", "A", "heartbeat", "B"}));
}

TEST_F(TarvoConnectionTest, EnqueueWhileDisconnectedFailsAtOnceOnTheCallersThread) {
    makeConnection();
    const auto t = request(kEchoApplication, "never");
    connection->enqueue(t);
    connection->enqueue(nullptr);  // ignored
    // Read without waiting on purpose: the failure must be recorded by the time enqueue() returns.
    // One entry for two calls shows that the null transaction produced no report.
    const auto failures = delegate->read([&] { return delegate->failures; });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].transaction, t);
    EXPECT_EQ(failures[0].code, 1);
    EXPECT_EQ(failures[0].thread, std::this_thread::get_id());

    // Authenticating is only for a connected connection, but the state is reported anyway.
    connection->setAuthenticated();
    EXPECT_EQ(connection->state(), State::DISCONNECTED);
    // The single entry comes from setAuthenticated(). Creating and starting the connection
    // reported no state of its own.
    EXPECT_EQ(delegate->read([&] { return delegate->states; }), (std::vector<State>{State::DISCONNECTED}));
}

TEST_F(TarvoConnectionTest, StopTwiceReturnsAndStartAfterStopConnectsAgain) {
    startGateway();
    makeConnection();
    EXPECT_TRUE(connection->isRunning());
    connectAndWait();

    connection->stop();
    EXPECT_FALSE(connection->isRunning());
    // Checked without a wait, so stop() must have delivered DISCONNECTED before it returned. The
    // second call finds nothing running and has to return rather than wait for a thread that is
    // gone.
    EXPECT_EQ(delegate->read([&] { return delegate->states.back(); }), State::DISCONNECTED);
    connection->stop();
    EXPECT_FALSE(connection->isRunning());

    connection->start();
    EXPECT_TRUE(connection->isRunning());
    connectAndWait(2);
    connection->enqueue(request(kEchoApplication, "again"));
    ASSERT_TRUE(delegate->waitFor([&] { return delegate->receivedOn(kEchoApplication); }));
    // This is the first transaction enqueued in the whole test, so id 1 shows that connecting
    // twice used up no numbers.
    EXPECT_EQ(delegate->read([&] { return delegate->received.back()->messageId; }), 1);
}

TEST_F(TarvoConnectionTest, AfterADisconnectFramesGoOutUnsigned) {
    startGateway();
    makeConnection();
    connectAndWait();

    // The gateway holds no secret for this session: it answers the signed frame with the notice
    // that ends the connection, which takes the secret with it.
    connection->setSignWithSecret("not-the-gateways");
    connection->enqueue(request(kEchoApplication, "signed"));
    waitForState(State::DISCONNECTED);
    EXPECT_FALSE(connection->signWithSecret().has_value());

    connectAndWait(2);
    connection->enqueue(request(kEchoApplication, "plain"));
    // Looks for the text of the second request, so nothing delivered during the first session can
    // end the wait early.
    ASSERT_TRUE(delegate->waitFor([&] {
        return std::any_of(delegate->received.begin(), delegate->received.end(),
                           [](const TransactionPtr& t) { return textOf(t->data) == "echo:plain"; });
    }));
    const auto frames = framesOn({kEchoApplication});
    // The list spans both sessions: entry 0 is the signed request that ended the first, entry 1
    // the plain one sent after reconnecting.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].signedFrame);
    EXPECT_FALSE(frames[1].signedFrame);
    EXPECT_EQ(frames[1].bodyText(), "plain");
}

TEST_F(TarvoConnectionTest, DeniedServerCertificateFailsWithCodeTwoAndIsLogged) {
    startGateway();
    const auto denied = dir.path() / "denied.pem";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the settings name it.
    std::ofstream(denied) << gateway->certificates().certificatePem;
    TarvoTransportSettings::setDeniedCertificateFiles({denied.string()});
    TarvoConnectionCertificateValidator::resetForTesting();
    ASSERT_FALSE(TarvoConnectionCertificateValidator::latestCertificateValidationLog().has_value());
    makeConnection();

    // The second attempt shows that a refusal does not block later connects, and that each refusal
    // yields its own error and log entry. The attempt number serves as the cumulative count of
    // DISCONNECTED.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        connection->connect();
        waitForState(State::DISCONNECTED, attempt);
    }
    EXPECT_EQ(delegate->countOf(State::CONNECTED), 0);
    const auto errors = delegate->read([&] { return delegate->errors; });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].domain, TarvoTransportErrorDomain);
    EXPECT_EQ(errors[0].code, 2);
    // The certificate is named in place of a stream side, which together with code 2 sets this
    // apart from the code 1 of an ordinary stream error.
    EXPECT_EQ(errors[0].userInfo[TarvoConnectionErrorStreamKey].stringValue(), "certificate");

    const auto log = TarvoConnectionCertificateValidator::latestCertificateValidationLog();
    ASSERT_TRUE(log.has_value());
    std::size_t entries = 0;
    // Each search starts one past the last match, otherwise the same entry would be found for
    // ever.
    for (auto at = log->find("Date: "); at != std::string::npos; at = log->find("Date: ", at + 1)) ++entries;
    EXPECT_EQ(entries, 2u);
    EXPECT_NE(log->find("\nHost: localhost\n-------------------------------\n"), std::string::npos);
    // A socket connection has a host but no request URL, so that line is left out of the entry
    // rather than written empty.
    EXPECT_EQ(log->find("URL: "), std::string::npos);
    // Fetching the log also clears it, which is why the first result was kept in a variable for
    // the checks above.
    EXPECT_FALSE(TarvoConnectionCertificateValidator::latestCertificateValidationLog().has_value());
}

struct RefusedPeerCase {
    const char* name;
    // When set, the client trusts an authority that did not issue the gateway's certificate.
    bool otherCa;
    // The host the gateway's certificate is made out to; the client itself connects to "localhost"
    // in both cases.
    const char* certificateHost;
};

class TarvoConnectionRefusedPeerTest : public TarvoConnectionTest,
                                       public ::testing::WithParamInterface<RefusedPeerCase> {};

TEST_P(TarvoConnectionRefusedPeerTest, IsAStreamError) {
    testgateway::TestGateway::Options options;
    options.certificates = testgateway::TestCertificates::generate(GetParam().certificateHost);
    startGateway(std::move(options));
    if (GetParam().otherCa) {
        // Must follow startGateway, which has just made the gateway's real authority the trusted
        // one.
        const auto otherCa = (dir.path() / "other-ca.pem").string();
        std::ofstream(otherCa) << testgateway::TestCertificates::generate("localhost").caCertificatePem;
        TarvoTransportSettings::setGatewayCaFile(otherCa);
    }
    makeConnection();
    connection->connect();
    waitForState(State::DISCONNECTED);

    EXPECT_EQ(delegate->countOf(State::CONNECTED), 0);
    const auto errors = delegate->read([&] { return delegate->errors; });
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].domain, TarvoTransportErrorDomain);
    EXPECT_EQ(errors[0].code, 1);
    const auto side = errors[0].userInfo[TarvoConnectionErrorStreamKey].stringValue();
    // Either side of the stream may be the first to notice the failed handshake, so both answers
    // are accepted and only the first error is examined.
    EXPECT_TRUE(side == "input" || side == "output") << side;
    EXPECT_TRUE(errors[0].userInfo[TarvoConnectionErrorUnderlyingKey]["domain"].isString());
}

// Each case has exactly one thing wrong: the first has the right host with a foreign authority,
// the second a trusted authority with the wrong host. A failure therefore points to the check that
// is missing.
INSTANTIATE_TEST_SUITE_P(Cases, TarvoConnectionRefusedPeerTest,
                         ::testing::Values(RefusedPeerCase{"OtherCa", true, "localhost"},
                                           RefusedPeerCase{"OtherHostName", false, "gateway.invalid"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The thread has set up its timer once it watches reachability.
bool threadIsSetUp(TarvoConnection& connection) {
    // Runs the main loop while polling, so work that is handed to the main thread still gets done
    // during the wait.
    return platform::RunLoop::main().runUntil([&] { return connection.reachability()->isStarted(); }, kWaitSeconds);
}

TEST_F(TarvoConnectionTest, TicksEverySecondOfThePlatformClock) {
    makeConnection();
    ASSERT_TRUE(threadIsSetUp(*connection));
    // Switched only after the thread is set up, so that the timer already exists when the clock
    // jumps by one second.
    platform::Clock::useVirtual(platform::Date::now());
    platform::Clock::advance(1.0);
    // waitFor measures its time-out with the standard library's clock, so the halted virtual clock
    // cannot stall it. The result is stored so that the real clock is back before anything is
    // asserted.
    const bool ticked = delegate->waitFor([&] { return delegate->ticks >= 1; });
    platform::Clock::useReal();
    EXPECT_TRUE(ticked);
}

TEST_F(TarvoConnectionTest, ReportsReachabilityChangesOnItsThread) {
    makeConnection();
    ASSERT_TRUE(threadIsSetUp(*connection));
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::Mobile);
    // A plain waitFor would block the main thread, whose loop has to run for the change to be
    // passed on. The inner read takes the delegate's lock, as the record is written on another
    // thread.
    const bool heard = platform::RunLoop::main().runUntil(
        [&] { return delegate->read([&] { return !delegate->reachability.empty(); }); }, kWaitSeconds);
    // The simulation is withdrawn and its notification handled before the ASSERT, which could
    // otherwise leave the test with the status still in force.
    platform::Reachability::setSimulatedStatus(std::nullopt);
    platform::RunLoop::main().pump();
    ASSERT_TRUE(heard);
    // The first record is checked, not the last, because withdrawing the simulation may have added
    // another one.
    EXPECT_EQ(delegate->read([&] { return delegate->reachability.front(); }), "wwan");
}

TEST_F(TarvoConnectionTest, ReleasedInsideItsOwnCallbackShutsDownCleanly) {
    startGateway();
    std::weak_ptr<TarvoConnection> watched;
    // Drops the fixture's reference on the connection's own thread, while the connection's code is
    // still on the call stack. It must neither destroy itself under that code nor wait for its own
    // thread to finish.
    delegate->onReceive = [&](TarvoConnection&, const TransactionPtr&) { connection.reset(); };
    makeConnection();
    // Taken now, since the callback will empty `connection`. A weak pointer observes the release
    // without keeping the object alive.
    watched = connection;
    connectAndWait();
    connection->enqueue(request(kEchoApplication, "last words"));
    ASSERT_TRUE(delegate->waitFor([&] { return !delegate->received.empty(); }));
    // Two things must follow: the object is really destroyed, and the gateway sees its session
    // closed, so the socket is not left open.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return watched.expired(); }, kWaitSeconds));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !gateway->sessions().at(0).open; }, kWaitSeconds));
}

// ---------------------------------------------------------------------------------------------
// The certificate validator on its own.

class RecordingChallengeSender : public platform::AuthenticationChallengeSender {
public:
    // Every answer adds one word, and the test compares the whole list, so a challenge answered
    // twice or not at all fails just as a wrong answer does.
    void useCredential(const platform::AuthenticationChallenge&) override { answers.push_back("credential"); }
    void performDefaultHandling(const platform::AuthenticationChallenge&) override { answers.push_back("default"); }
    void cancel(const platform::AuthenticationChallenge&) override { answers.push_back("cancel"); }
    void rejectProtectionSpace(const platform::AuthenticationChallenge&) override { answers.push_back("reject"); }
    void continueWithoutCredential(const platform::AuthenticationChallenge&) override { answers.push_back("continue"); }
    std::vector<std::string> answers;
};

// Sets up a deny list of three files whose middle one does not exist, with a certificate of its
// own on either side of the gap.
class TarvoConnectionCertificateValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
        const auto deniedFile = dir.path() / "denied.pem";
        std::string pem = denied.certificatePem;
        // Line breaks of either kind are not part of the certificate's text.
        std::string crlf;
        // Turns each "\n" into "\r\n". The file is opened in binary mode so that these bytes reach
        // the disk unchanged.
        for (const char c : pem) crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
        std::ofstream(deniedFile, std::ios::binary) << crlf;
        const auto neverReached = dir.path() / "never-reached.pem";
        std::ofstream(neverReached) << allowed.certificatePem;
        // The order matters: reading stops at the missing file, so the certificate listed after it
        // must not end up denied.
        TarvoTransportSettings::setDeniedCertificateFiles(
            {deniedFile.string(), (dir.path() / "missing.pem").string(), neverReached.string()});
        TarvoConnectionCertificateValidator::resetForTesting();
    }
    void TearDown() override {
        TarvoTransportSettings::resetForTesting();
        TarvoConnectionCertificateValidator::resetForTesting();
    }
    static platform::Data der(const testgateway::TestCertificates& certificates) {
        // Falls back to empty data if the text does not decode, and the validator treats an empty
        // certificate as not valid.
        return DataEncodings::dataFromBase64String(certificates.certificateBase64()).value_or(platform::Data{});
    }

    testing_support::TempDir dir;
    testgateway::TestCertificates denied = testgateway::TestCertificates::generate("denied.example");
    testgateway::TestCertificates allowed = testgateway::TestCertificates::generate("allowed.example");
};

TEST_F(TarvoConnectionCertificateValidatorTest, ReadsTheDenyListUntilAFileCannotBeRead) {
    // One entry proves two things: the file with "\r\n" line ends gives the same text as the
    // original certificate, and nothing after the missing file was loaded.
    EXPECT_EQ(TarvoConnectionCertificateValidator::invalidCertificates(),
              (std::set<std::string>{denied.certificateBase64()}));
    EXPECT_FALSE(TarvoConnectionCertificateValidator::certificateIsValid({}, nullptr, std::nullopt));
    EXPECT_TRUE(TarvoConnectionCertificateValidator::certificateIsValid(der(allowed), nullptr, "allowed.example"));
    // Neither call leaves an entry, not even the refusal of the empty certificate.
    EXPECT_FALSE(TarvoConnectionCertificateValidator::latestCertificateValidationLog().has_value());
}

TEST_F(TarvoConnectionCertificateValidatorTest, AnswersChallengesAndLogsEachRefusal) {
    const auto url = platform::Url::parse("https://upload.example/files/1");
    ASSERT_TRUE(url.has_value());
    struct Case {
        const char* method;
        std::vector<platform::Data> chain;
        const char* answer;
    };
    // A chain with no denied certificate gets default handling, while a denied one in second place
    // is enough to cancel. For a method other than server trust the chain has no influence, so
    // even a denied certificate gets default handling.
    const std::vector<Case> cases = {
        {platform::AuthenticationChallenge::kServerTrust, {der(allowed)}, "default"},
        {platform::AuthenticationChallenge::kServerTrust, {der(allowed), der(denied)}, "cancel"},
        {"HTTPBasic", {der(denied)}, "default"},
    };
    for (const auto& c : cases) {
        // A fresh sender for each case, so that answers do not pile up from one challenge to the
        // next.
        auto sender = std::make_shared<RecordingChallengeSender>();
        platform::AuthenticationChallenge challenge{c.method, "upload.example", 443, c.chain, sender};
        TarvoConnectionCertificateValidator::handleConnection(&*url, challenge);
        EXPECT_EQ(sender->answers, std::vector<std::string>{c.answer}) << c.method << " " << c.chain.size();
    }

    const auto log = TarvoConnectionCertificateValidator::latestCertificateValidationLog();
    ASSERT_TRUE(log.has_value());
    // rfind with position 0 accepts a match only at the very start, so nothing may come before the
    // date.
    EXPECT_EQ(log->rfind("Date: ", 0), 0u);
    // The carrier lines are present but blank, and an empty line separates them from the interface
    // list.
    EXPECT_NE(log->find("\nCarrier: \nNetwork Code: \nCountry Code: \nISO Country: \n\nNetwork Interfaces\n"),
              std::string::npos);
    // The loopback interface is the one whose address and mask can be predicted on a Linux host,
    // so it stands for the whole interface list.
    EXPECT_NE(log->find("---\nName: lo\n"), std::string::npos);
    EXPECT_NE(log->find("\nAddress: 127.0.0.1\nNetmask: 255.0.0.0\n"), std::string::npos);
    // The summary names the denied certificate, second in its chain, and not the one the chain
    // begins with. Unlike a socket connection, a request with a URL gets a URL line.
    const std::string tail = "\nCert Summary: " + platform::SocketStream::certificateSubjectSummary(der(denied)) +
                             "\nURL: https://upload.example/files/1\nHost: upload.example\n"
                             "-------------------------------\n";
    // Guards the subtraction below: with a log shorter than the tail the unsigned result would
    // wrap round and substr would throw.
    ASSERT_GE(log->size(), tail.size());
    EXPECT_EQ(log->substr(log->size() - tail.size()), tail);
    EXPECT_EQ(log->find("Date: ", 1), std::string::npos);  // one refusal, one entry
}

TEST(TarvoConnectionCertificateValidatorBundle, DeniesTheFourCertificatesOfTheConfiguration) {
    // This test has no fixture, so it resets the settings itself to be sure of the configured deny
    // list and not one left by another test.
    TarvoTransportSettings::resetForTesting();
    TarvoConnectionCertificateValidator::resetForTesting();
    const auto denied = TarvoConnectionCertificateValidator::invalidCertificates();
    EXPECT_EQ(denied.size(), 4u);
    // An entry that was not proper base64 could not match the text of a real certificate, so each
    // one has to decode.
    for (const auto& text : denied) EXPECT_TRUE(DataEncodings::dataFromBase64String(text).has_value());
    TarvoConnectionCertificateValidator::resetForTesting();
}

TEST(TarvoConnectionCertificateValidatorAddress, GivesNumericTextForInternetFamiliesOnly) {
    sockaddr_in ipv4{};
    // The function receives a plain sockaddr pointer, so the family field is what tells it which
    // structure lies behind. It must be set for each address.
    ipv4.sin_family = AF_INET;
    inet_pton(AF_INET, "192.168.1.20", &ipv4.sin_addr);
    sockaddr_in6 ipv6{};
    ipv6.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "fe80::1", &ipv6.sin6_addr);
    sockaddr_un local{};
    local.sun_family = AF_UNIX;

    EXPECT_EQ(TarvoConnectionCertificateValidator::interfaceAddress(reinterpret_cast<sockaddr*>(&ipv4)), "192.168.1.20");
    EXPECT_EQ(TarvoConnectionCertificateValidator::interfaceAddress(reinterpret_cast<sockaddr*>(&ipv6)), "fe80::1");
    // A local socket address has no numeric form and a null pointer no address at all; both give
    // an empty result instead of a text.
    EXPECT_FALSE(TarvoConnectionCertificateValidator::interfaceAddress(reinterpret_cast<sockaddr*>(&local)));
    EXPECT_FALSE(TarvoConnectionCertificateValidator::interfaceAddress(nullptr));
}

TEST(ReachabilityStatusString, NamesEachStatus) {
    const std::vector<std::pair<platform::Reachability::Status, std::string>> cases = {
        {platform::Reachability::Status::NotReachable, "OFFLINE"},
        {platform::Reachability::Status::WiFi, "WIFI"},
        {platform::Reachability::Status::Mobile, "MOBILE"},
    };
    // Created once, before any status is simulated, so every word has to come from the status at
    // the time of the call and not from the time of creation.
    const auto reachability = platform::Reachability::forHost("gateway.example");
    for (const auto& [status, word] : cases) {
        platform::Reachability::setSimulatedStatus(status);
        EXPECT_EQ(currentReachabilityStatusString(*reachability), word);
    }
    // The simulated status applies to the whole process, so it is withdrawn for the tests that
    // follow.
    platform::Reachability::setSimulatedStatus(std::nullopt);
}

}  // namespace
