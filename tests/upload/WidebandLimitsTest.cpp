#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "src/upload/TarvoWidebandTransportRSAKeyPair.h"
#include "tests/upload/WidebandScenario.h"

namespace {

using upload_test::RequestOutcome;

class WidebandLimits : public upload_test::WidebandScenario {};

TEST_F(WidebandLimits, AtMostTwoRequestsFlyAndTheThirdStartsWhenOneReturns) {
    // The key pair first, on a wait of its own: on a loaded machine making it is the slow part, and
    // the wait below is for the three requests to be signed and placed, as the other cases wait.
    wideband_->generateKeys();
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_->hasKeys(); }, 30));
    server_->setFaults({.holdReplies = 1});
    RequestOutcome outcomes[3];
    for (int i = 0; i < 3; ++i)
        wideband_->enqueueRequestForApp(1, 306, bytes(R"({"i":)" + std::to_string(i) + "}"), platform::Value(),
                                        outcomes[i].response(), outcomes[i].error(), nullptr);
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return wideband_->requestsInFlightIds().size() == 2 && wideband_->enqueuedRequestIds().size() == 1; }, 30));
    // Placed is not yet sent: the first reply is held once a request has gone all the way to the
    // server (a TLS handshake and a signed upload), as slow on a loaded machine as the steps above.
    ASSERT_TRUE(transport_test::waitFor([&] { return server_->heldCount() == 1; }, 30));
    server_->release();
    for (auto& outcome : outcomes) {
        ASSERT_TRUE(waitEnds(outcome));
        EXPECT_EQ(outcome.statusList(), std::vector<int>{200}) << "errors " << ::testing::PrintToString(outcome.errorKinds());
    }
    EXPECT_TRUE(wideband_->requestsInFlightIds().empty());
    EXPECT_TRUE(wideband_->enqueuedRequestIds().empty());
}

// What made the case above fail now and then: a request returns on a connection its reply keeps,
// the server closes that connection while it idles (as it does when another client comes), and
// the next request starts. It goes on a new connection and loads.
TEST_F(WidebandLimits, ARequestAfterTheServerClosedItsKeptConnectionLoads) {
    server_->setFaults({.closeKeptConnections = 1});
    RequestOutcome first, next;
    wideband_->enqueueRequestForApp(1, 306, bytes(R"({"i":0})"), platform::Value(), first.response(), first.error(), nullptr);
    ASSERT_TRUE(waitEnds(first));
    ASSERT_EQ(first.statusList(), std::vector<int>{200});
    ASSERT_TRUE(transport_test::waitFor([&] { return server_->keptConnectionsClosed() == 1; }));
    wideband_->enqueueRequestForApp(1, 306, bytes(R"({"i":1})"), platform::Value(), next.response(), next.error(), nullptr);
    ASSERT_TRUE(waitEnds(next));
    EXPECT_EQ(next.statusList(), std::vector<int>{200}) << "errors " << ::testing::PrintToString(next.errorKinds());
    EXPECT_EQ(server_->connectionsAccepted(), 2);
}

// Two looks at the waiting requests at once (two requests returning together) both resume the
// one that waits: the first sends it, the second finds it in flight, though a worker has not yet
// marked it sending, and it goes out once.
TEST_F(WidebandLimits, AWaitingRequestResumedTwiceAsRoomAppearsGoesOutOnce) {
    server_->setFaults({.holdReplies = 1});
    RequestOutcome outcomes[3];
    std::shared_ptr<TarvoWidebandTransportRequest> requests[3];
    for (int i = 0; i < 3; ++i)
        requests[i] = wideband_->enqueueRequestForApp(1, 306, bytes(R"({"n":)" + std::to_string(i) + "}"), platform::Value(),
                                                      outcomes[i].response(), outcomes[i].error(), nullptr);
    ASSERT_TRUE(transport_test::waitFor([&] {
        const auto flying = wideband_->requestsInFlightIds();
        // The first reply held at the server, which answers nothing else until it is released
        // (a release before the hold would be lost).
        return server_->heldCount() == 1 && flying.size() == 2 && wideband_->enqueuedRequestIds().size() == 1 &&
               std::all_of(requests, requests + 3, [&](const auto& r) {
                   return std::find(flying.begin(), flying.end(), r->persistanceId()) == flying.end() || r->cancelCall();
               });
    }, 30));
    const std::string waitingId = wideband_->enqueuedRequestIds()[0];
    const auto waiting = *std::find_if(requests, requests + 3, [&](const auto& r) { return r->persistanceId() == waitingId; });
    const auto flying = *std::find_if(requests, requests + 3, [&](const auto& r) { return r != waiting; });
    ASSERT_TRUE(wideband_->cancelWidebandRequest(flying));  // room: the waiting one goes
    EXPECT_FALSE(wideband_->resumeWidebandRequest(waiting)) << "already on its way";
    server_->release();
    for (int i = 0; i < 3; ++i) {
        if (requests[i] == flying) continue;
        ASSERT_TRUE(waitEnds(outcomes[i])) << i;
        EXPECT_EQ(outcomes[i].statusList(), std::vector<int>{200}) << i;
    }
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_->requestsInFlightIds().empty(); }));
    EXPECT_TRUE(wideband_->enqueuedRequestIds().empty());
    const std::string body = R"({"n":)" + std::to_string(std::find(requests, requests + 3, waiting) - requests) + "}";
    const auto completed = server_->completed();
    EXPECT_EQ(std::count_if(completed.begin(), completed.end(), [&](const auto& done) { return done.content == body; }), 1);
}

TEST_F(WidebandLimits, BytesInFlightStayUnderFiftyMebibytesUnlessARequestIsAlone) {
    constexpr std::size_t kMiB = 1024 * 1024;
    // Every reply is held, whichever body arrives first: a request answered early would have left
    // the in-flight list before the test cancels it.
    server_->setFaults({.holdReplies = 4});
    RequestOutcome big, middle, small;
    // Signed bodies are a third larger than their content (Base64).
    const auto a = wideband_->enqueueUploadForApp(2, 306, platform::Data(30 * kMiB, 1), platform::Value(), big.response(),
                                                  big.error(), nullptr);
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_->requestsInFlightIds().size() == 1; }, 120));
    const auto b = wideband_->enqueueUploadForApp(2, 306, platform::Data(15 * kMiB, 2), platform::Value(), middle.response(),
                                                  middle.error(), nullptr);
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_->enqueuedRequestIds().size() == 1; }, 120));
    const auto c = wideband_->enqueueUploadForApp(2, 306, platform::Data(4 * kMiB, 3), platform::Value(), small.response(),
                                                  small.error(), nullptr);
    // In flight first, then its transfer starts on a worker: only a started transfer can be cancelled.
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return wideband_->requestsInFlightIds().size() == 2 && a->cancelCall() && c->cancelCall(); }, 120));
    EXPECT_EQ(wideband_->requestsInFlightIds(), (std::vector<std::string>{a->persistanceId(), c->persistanceId()}))
        << "the later, smaller request fits and goes first";
    EXPECT_EQ(wideband_->enqueuedRequestIds(), std::vector<std::string>{b->persistanceId()});
    // Cancelling the two in flight lets the waiting one go; a request not yet started cannot be cancelled.
    EXPECT_FALSE(wideband_->cancelWidebandRequest(b));
    EXPECT_TRUE(wideband_->cancelWidebandRequest(a));
    EXPECT_TRUE(wideband_->cancelWidebandRequest(c));
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return wideband_->requestsInFlightIds() == std::vector<std::string>{b->persistanceId()} && b->cancelCall(); }, 120));
    EXPECT_TRUE(wideband_->cancelWidebandRequest(b));
    server_->release();

    // Alone, a body over the limit still goes.
    RequestOutcome alone;
    const auto huge = wideband_->enqueueUploadForApp(2, 306, platform::Data(40 * kMiB, 4), platform::Value(), alone.response(),
                                                     alone.error(), nullptr);
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return wideband_->requestsInFlightIds() == std::vector<std::string>{huge->persistanceId()} && huge->cancelCall(); },
        120));
    EXPECT_GT(huge->bodyLength(), TarvoWidebandTransport::kMaxBytesInFlight);
    EXPECT_TRUE(wideband_->cancelWidebandRequest(huge));
}

TEST_F(WidebandLimits, LockedAndOtherFinalStatusesReachTheCallerWithTheResponse) {
    const std::pair<int, unsigned> cases[] = {{423, TarvoWidebandTransportErrorLocked}, {500, TarvoWidebandTransportErrorHTTPStatus}};
    for (const auto& [status, kind] : cases) {
        server_->setFaults({.finalStatus = status});
        RequestOutcome outcome;
        wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), outcome.response(), outcome.error(), nullptr);
        ASSERT_TRUE(waitEnds(outcome));
        EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{kind});
        EXPECT_EQ(outcome.statusList(), std::vector<int>{status});
    }
}

TEST_F(WidebandLimits, WithoutAGatewayOrBeforeItIsReadyRequestsFailAtOnce) {
    wideband_->generateKeys();
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_->hasKeys(); }, 30));
    const auto notLoggedIn = TarvoTransport::create(nullptr, false);
    ASSERT_FALSE(notLoggedIn->isReadyForRequests());
    const std::pair<std::shared_ptr<TarvoTransport>, unsigned> cases[] = {
        {nullptr, TarvoWidebandTransportErrorNoGatewayTransport},
        {notLoggedIn, TarvoWidebandTransportErrorGatewayNotReady},
    };
    for (const auto& [gateway, kind] : cases) {
        SCOPED_TRACE(kind);
        RequestOutcome outcome;
        wideband_->setNarrowbandTransport(gateway);
        wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), outcome.response(), outcome.error(), nullptr);
        EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{kind}) << "told before the enqueue returns";
    }
}

TEST_F(WidebandLimits, RequestsWaitingForAPairThatIsClearedAreTold) {
    // The pair stays in the making until the keys are cleared: a pair made first would sign the
    // request, and it would go out.
    struct Gate {
        std::mutex mutex;  // guards open
        std::condition_variable opened;
        bool open = false;
    };
    const auto gate = std::make_shared<Gate>();
    TarvoWidebandTransportRSAKeyPair::setGenerationGateForTesting([gate] {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
    });
    RequestOutcome waiting;
    wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), waiting.response(), waiting.error(), nullptr);
    wideband_->clearKeys();  // the pair being made now belongs to a login that is gone
    {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    TarvoWidebandTransportRSAKeyPair::setGenerationGateForTesting(nullptr);
    ASSERT_TRUE(waitEnds(waiting));
    EXPECT_EQ(waiting.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorSigningFailed});
    EXPECT_FALSE(wideband_->hasKeys());

    RequestOutcome next;
    wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), next.response(), next.error(), nullptr);
    ASSERT_TRUE(waitEnds(next, 1, 60));
    EXPECT_EQ(next.statusList(), std::vector<int>{200}) << "the next enqueue makes a new pair";
}

}  // namespace
