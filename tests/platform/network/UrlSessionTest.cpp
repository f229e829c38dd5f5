/*
 * Sends upload chunks to a local server and checks what the session's delegate hears against what
 * the server saw. The delegate logs its calls as strings under a mutex, and run() resumes a task
 * and turns the main run loop until the completion is logged. That flag stays set, so a test that
 * uses one delegate for a second transfer clears it first. The server's counts of requests and
 * accepted connections show whether a body left the client and whether a connection was shared.
 * One test replaces the real clock with a virtual one to reach the inactivity limit quickly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/network/UrlConnection.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "testing/gateway/MicrosessionAuthority.h"
#include "testing/gateway/UploadServer.h"
#include "testing/support/TempDir.h"

namespace {

// Every delegate call, in order, thread-safe.
class RecordingDelegate : public platform::UrlSessionDelegate {
public:
    // Set by the tests between transfers, without the lock.
    platform::AuthChallengeDisposition answer = platform::AuthChallengeDisposition::PerformDefaultHandling;

    platform::AuthChallengeDisposition didReceiveChallenge(platform::UrlSession&, platform::UrlSessionTask&,
                                                           const platform::AuthenticationChallenge& challenge) override {
        std::lock_guard lock(mutex);
        events.push_back("challenge");
        chainLength = challenge.serverTrustCertificates.size();
        return answer;
    }
    void didReceiveResponse(platform::UrlSession&, platform::UrlSessionTask&, const platform::HttpUrlResponse& response) override {
        std::lock_guard lock(mutex);
        events.push_back("response " + std::to_string(response.statusCode));
        headers = response.allHeaderFields;
    }
    // Only the latest running total is kept. Progress calls stay out of events because their
    // number can vary, and the tests compare that list exactly.
    void didSendBodyData(platform::UrlSession&, platform::UrlSessionTask&, std::int64_t, std::int64_t sent, std::int64_t) override {
        std::lock_guard lock(mutex);
        bytesSent = sent;
    }
    void didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask&, const std::optional<platform::Error>& error) override {
        std::lock_guard lock(mutex);
        events.push_back(error ? "error " + std::to_string(error->code) : "complete");
        // Set under the same lock as the last event, so whoever sees done also sees the complete
        // log.
        done = true;
    }
    bool isDone() const {
        std::lock_guard lock(mutex);
        return done;
    }

    mutable std::mutex mutex;  // guards every field below
    std::vector<std::string> events;
    std::map<std::string, std::string> headers;
    std::size_t chainLength = 0;
    std::int64_t bytesSent = 0;
    bool done = false;
};

class UrlLoading : public ::testing::Test {
protected:
    // Also called from inside a test to replace the server with a fresh one whose counts start at
    // zero.
    void SetUp() override {
        server = testgateway::UploadServer::create(testgateway::MicrosessionAuthority::create());
        server->start();
        caFile = (dir.path() / "ca.pem").string();
        server->writeCaFile(caFile);
    }
    // Builds the first half of an upload twice the body's size: 100000 bytes are announced as
    // "bytes 0-99999/200000". The server therefore expects more and answers 308. The body must not
    // be empty, because size() - 1 would wrap around.
    platform::UrlRequest chunk(const std::string& body) {
        platform::UrlRequest request;
        request.url = server->endpoint() + "/resumable";
        request.headers = {{"Content-Range", "bytes 0-" + std::to_string(body.size() - 1) + "/" + std::to_string(body.size() * 2)}};
        // The request carries only a raw pointer to the body. This shared string keeps those bytes
        // alive for as long as the request, or a copy of it, holds bodyOwner.
        auto owned = std::make_shared<std::string>(body);
        request.body = reinterpret_cast<const std::uint8_t*>(owned->data());
        request.bodyLength = owned->size();
        request.bodyOwner = owned;
        return request;
    }
    // Returns false if 20 seconds pass without a completion. If the delegate is still marked done
    // from an earlier transfer, it returns true without waiting for the new one.
    bool run(const std::shared_ptr<RecordingDelegate>& delegate, const std::shared_ptr<platform::UrlSessionTask>& task) {
        task->resume();
        return platform::RunLoop::main().runUntil([&] { return delegate->isDone(); }, 20);
    }

    testing_support::TempDir dir;
    std::shared_ptr<testgateway::UploadServer> server;
    std::string caFile;
};

TEST_F(UrlLoading, AnUploadTaskAsksAboutTrustThenDeliversTheReplyInOrder) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = platform::UrlSession::create({caFile}, delegate);
    ASSERT_TRUE(run(delegate, session->uploadTask(chunk(std::string(100000, 'b')))));
    // The whole list is compared, so a second challenge or a response before the trust decision
    // would fail.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"challenge", "response 308", "complete"}));
    EXPECT_EQ(delegate->chainLength, 2u) << "the server's certificate and its authority, in DER";
    // The server confirms the range it holds, counted from zero and inclusive: 100000 bytes end at
    // 99999.
    EXPECT_EQ(delegate->headers["Range"], "bytes=0-99999");
    EXPECT_EQ(delegate->bytesSent, 100000);
    session->finishTasksAndInvalidate();
}

TEST_F(UrlLoading, ACancelledChallengeSendsNothing) {
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->answer = platform::AuthChallengeDisposition::CancelAuthenticationChallenge;
    auto session = platform::UrlSession::create({caFile}, delegate);
    ASSERT_TRUE(run(delegate, session->uploadTask(chunk("secret body"))));
    EXPECT_EQ(delegate->events.back(), "error " + std::to_string(platform::UrlErrorCancelledByTrust));
    // Trust is decided before the request goes out, so the server has neither headers nor body to
    // record.
    EXPECT_TRUE(server->requests().empty());
}

// Transfers to the same peer share one connection, and the delegate still judges the peer for each
// one: a refusal on a kept connection sends nothing.
TEST_F(UrlLoading, AKeptConnectionIsAskedAboutTrustForEveryTransfer) {
    using Disposition = platform::AuthChallengeDisposition;
    // The first transfer is accepted in both rows; second is the answer to the next challenge. The
    // request count covers both transfers, so a refusal leaves it at 1.
    struct Case {
        Disposition second;
        std::string lastEvent;
        std::size_t requests;
    } cases[] = {{Disposition::PerformDefaultHandling, "complete", 2},
                 {Disposition::CancelAuthenticationChallenge, "error " + std::to_string(platform::UrlErrorCancelledByTrust), 1}};
    for (const auto& c : cases) {
        // The checks below use absolute counts, so each row needs its own server.
        SetUp();
        auto delegate = std::make_shared<RecordingDelegate>();
        auto session = platform::UrlSession::create({caFile}, delegate);
        ASSERT_TRUE(run(delegate, session->uploadTask(chunk("first"))));
        // Without this, run() would return on the first transfer's completion and the checks would
        // race the second.
        delegate->done = false;
        // Zeroed so that the 2 expected below can only come from the second challenge, which must
        // carry the chain although no new handshake takes place.
        delegate->chainLength = 0;
        delegate->answer = c.second;
        ASSERT_TRUE(run(delegate, session->uploadTask(chunk("second"))));
        EXPECT_EQ(delegate->events.back(), c.lastEvent);
        EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "challenge"), 2);
        EXPECT_EQ(delegate->chainLength, 2u);
        EXPECT_EQ(server->requests().size(), c.requests);
        // One connection in both rows: the refused transfer did not open another to ask about
        // trust.
        EXPECT_EQ(server->connectionsAccepted(), 1);
        session->finishTasksAndInvalidate();
    }
}

// A server may close a kept connection while it idles, its reply having said the connection
// stays. The next transfer finds it closed before any byte of its request leaves and goes on a new
// connection: a request sent on the closed one would be lost with its body, and not sent again.
TEST_F(UrlLoading, AKeptConnectionTheServerClosedWhileItIdledCarriesNoRequest) {
    // One kept connection is closed by the server, which leaves the replacement connection alone.
    server->setFaults({.closeKeptConnections = 1});
    auto delegate = std::make_shared<RecordingDelegate>();
    auto session = platform::UrlSession::create({caFile}, delegate);
    ASSERT_TRUE(run(delegate, session->uploadTask(chunk("first"))));
    // The second upload starts only after the close has happened; earlier, it might still find the
    // old connection open.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return server->keptConnectionsClosed() == 1; }, 20));
    delegate->done = false;
    ASSERT_TRUE(run(delegate, session->uploadTask(chunk("second"))));
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"challenge", "response 308", "complete", "challenge", "response 308", "complete"}))
        << "the new connection's handshake judges the peer once";
    // Two requests over two connections: each body arrived once, and nothing was sent twice.
    EXPECT_EQ(server->requests().size(), 2u);
    EXPECT_EQ(server->connectionsAccepted(), 2);
    session->finishTasksAndInvalidate();
}

// Uses the synchronous call, which has no delegate to ask, so the CA file passed in is what
// decides about the server.
TEST_F(UrlLoading, RefusesPlainHttpAndUnknownAuthorities) {
    struct Case {
        std::string url;
        std::string caFile;
        int code;
    } cases[] = {{"http://localhost/upload", caFile, platform::UrlErrorUnsupportedURL},
                 {server->endpoint(), "/nonexistent-ca.pem", platform::UrlErrorServerCertificateUntrusted},
                 {server->endpoint(), "", platform::UrlErrorServerCertificateUntrusted}};
    for (const auto& c : cases) {
        auto request = chunk("x");
        request.url = c.url;
        std::optional<platform::Error> error;
        // The response pointer is null because only the error matters here.
        platform::UrlConnection::sendSynchronousRequest(request, nullptr, &error, c.caFile);
        ASSERT_TRUE(error) << c.url;
        EXPECT_EQ(error->code, c.code) << c.url << " " << c.caFile;
    }
}

TEST_F(UrlLoading, CancelAndInactivityEndAHeldTransfer) {
    // Time now moves only when the test advances it, so the inactivity limit is reached without
    // waiting it out.
    platform::Clock::useVirtual(platform::Date{static_cast<double>(std::time(nullptr))});
    struct Case {
        bool cancel;
        int code;
    } cases[] = {{true, platform::UrlErrorCancelled}, {false, platform::UrlErrorTimedOut}};
    for (const auto& c : cases) {
        // Set again for each row, since one held reply is asked for at a time.
        server->setFaults({.holdReplies = 1});
        auto delegate = std::make_shared<RecordingDelegate>();
        auto session = platform::UrlSession::create({caFile}, delegate);
        auto task = session->uploadTask(chunk("held"));
        task->resume();
        // Both endings must strike a transfer that is waiting for its reply, so the server has to
        // hold the request first.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return server->heldCount() == 1; }, 20));
        if (c.cancel) {
            task->cancel();
        } else {
            // Activity the transfer notices after a jump counts from the new time: jump until it gives up.
            for (int jumps = 0; jumps < 10 && !delegate->isDone(); ++jumps) {
                // Ten jumps of 21 seconds allow up to 210 virtual seconds. The run loop turns
                // after each one so that the transfer can notice the new time.
                platform::Clock::advance(21);
                platform::RunLoop::main().runUntil([&] { return delegate->isDone(); }, 2);
            }
        }
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return delegate->isDone(); }, 20));
        EXPECT_EQ(delegate->events.back(), "error " + std::to_string(c.code));
        // Released only after the outcome is checked, so the held reply cannot be what ended the
        // transfer.
        server->release();
        session->finishTasksAndInvalidate();
    }
    // The clock is switched through static calls, so the virtual one would carry over into later
    // tests.
    platform::Clock::useReal();
}

}  // namespace
