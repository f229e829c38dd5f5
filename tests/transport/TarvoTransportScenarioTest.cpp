// The transport against the test gateway: login, requests, pushes, time-outs, silence, stop.
#include "tests/transport/TarvoTransportUnitTestSupport.h"

namespace transport_unit_test {

using transport_test::GatewayScenario;

// Holds the one result of a request. The callbacks capture this object by address, so it must
// outlive the request; the mutex covers the three fields because a callback may run while the test
// polls.
struct RequestOutcome {
    std::mutex mutex;
    std::optional<std::string> reply;
    std::optional<int> failure;
    platform::Date failedAt;
    TarvoResponseCallback responseCallback() {
        return [this](std::int32_t applicationId, const platform::Data& request, const platform::Data& response,
                      platform::Date) {
            std::lock_guard guard(mutex);
            // Joins all three values so that one comparison checks them: application 149, request
            // "ping" and response "pong:ping" give "149:ping:pong:ping".
            reply = std::to_string(applicationId) + ":" + textOf(request) + ":" + textOf(response);
        };
    }
    TarvoErrorCallback errorCallback() {
        return [this](std::int32_t, const platform::Data&, int code) {
            std::lock_guard guard(mutex);
            failure = code;
            // Stamped inside the callback, so a measured delay does not include the time the test
            // takes to notice.
            failedAt = platform::Date::now();
        };
    }
    bool answered() {
        std::lock_guard guard(mutex);
        // Asks whether either optional is set, not what it holds, so an empty reply or a code of 0
        // would count too. Once this returns true, the callback has finished writing under the
        // mutex, failedAt included.
        return reply || failure;
    }
};

class TransportScenario : public GatewayScenario {};

TEST_F(TransportScenario, LoginReachesRunningAndServesRequestsAndPushes) {
    gateway_->setHandler(149, [](const testgateway::GatewayFrame& request, const testgateway::SessionInfo&) {
        testgateway::Reply reply;
        const std::string text = "pong:" + request.bodyText();
        reply.payload.assign(text.begin(), text.end());
        return std::optional<testgateway::Reply>(reply);
    });
    ASSERT_TRUE(login());

    // The login went out unsigned on application 0, then a heartbeat at once.
    auto loginFrame = frame([](const auto& f) { return f.applicationId == 0 && f.applicationArgument == 54; });
    ASSERT_TRUE(loginFrame);
    EXPECT_FALSE(loginFrame->signedFrame);
    EXPECT_TRUE(frame(isHeartbeat));
    // The gateway's own record of the secret gives an independent value to hold the transport's
    // against.
    const auto secret = gateway_->secretOfUser(kUser);
    ASSERT_TRUE(secret);
    EXPECT_EQ(transport_->loggedInSecret(), *secret);
    EXPECT_EQ(transport_->loggedInUsername(), kUser);
    EXPECT_EQ(transport_->loggedInPassword(), kPassword);
    EXPECT_EQ(stateName(), "TarvoTransportStateRunning");

    const auto details = observer_->loginDetails();
    EXPECT_EQ(details["secret"].stringValue(), *secret);
    EXPECT_EQ(details["fullName"].stringValue(), "Alice Example");
    EXPECT_EQ(details["password"].stringValue(), kPassword);
    EXPECT_EQ(details["token"].stringValue(), kVfob);
    const auto events = observer_->events();
    const auto position = [&](const std::string& event) {
        // An event that never came gets events.size(), so the comparisons below fail when the
        // earlier event of a pair is missing.
        return std::find(events.begin(), events.end(), event) - events.begin();
    };
    EXPECT_LT(position("didAuthenticateWithLoginDetails"), position("launchStateDidComplete"));
    EXPECT_LT(position("launchStateDidComplete"), position("runningStateDidStart"));
    EXPECT_TRUE(observer_->has("connection:4"));

    // A request on application 149, signed with the session's secret, and its answer.
    RequestOutcome outcome;
    transport_->enqueueRequestForAppId(149, 0, bytesOf("ping"), outcome.responseCallback(), outcome.errorCallback());
    ASSERT_TRUE(waitFor([&] { return outcome.answered(); }));
    EXPECT_EQ(outcome.reply, "149:ping:pong:ping");
    auto requestFrame = frame([](const auto& f) { return f.applicationId == 149; });
    ASSERT_TRUE(requestFrame);
    EXPECT_TRUE(requestFrame->signedFrame && requestFrame->signatureValid);

    // A push on application 0 with argument 55 is delivered as -55 and acknowledged, signed.
    gateway_->sendPush(0, 55, {'h', 'i'}, 2, 9001);
    ASSERT_TRUE(waitFor([&] { return !observer_->pushes().empty(); }));
    EXPECT_EQ(observer_->pushes()[0].applicationId, -55);
    EXPECT_EQ(textOf(observer_->pushes()[0].payload), "hi");
    auto ack = frame([](const auto& f) { return f.type == 3; });
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->requestType, 153);
    // The acknowledgement carries the mapped id -55, not the 0 the push was sent with, while the
    // argument 55 and message id 9001 come back unchanged.
    EXPECT_EQ(ack->applicationId, -55);
    EXPECT_EQ(ack->applicationArgument, 55);
    EXPECT_EQ(ack->messageId, 9001);
    EXPECT_TRUE(ack->signedFrame && ack->signatureValid);

    // A multi-push: each record delivered under its own id, one acknowledgement of type 11 with
    // the count and each record's message id.
    observer_->clear();
    // Each record lists application id, message id and payload; 77 is the id of the enclosing
    // frame. The observer was cleared first, so these pushes start at index 0.
    gateway_->sendMultiPush({{200, 31, {'a'}}, {101, 32, {'b', 'b'}}}, 77);
    ASSERT_TRUE(waitFor([&] { return observer_->pushes().size() == 2; }));
    EXPECT_EQ(observer_->pushes()[0].applicationId, 200);
    EXPECT_EQ(textOf(observer_->pushes()[1].payload), "bb");
    auto multiAck = frame([](const auto& f) { return f.type == 11; });
    ASSERT_TRUE(multiAck);
    EXPECT_EQ(multiAck->requestType, 153);
    EXPECT_EQ(multiAck->messageId, 77);
    // Three big-endian 32-bit numbers: the count 2, then the message ids 31 and 32 in the order of
    // the records.
    EXPECT_EQ(multiAck->body, (std::vector<std::uint8_t>{0, 0, 0, 2, 0, 0, 0, 31, 0, 0, 0, 32}));

    // The credentials reached the observers, never a log line.
    expectNeverLogged(kPassword);
    expectNeverLogged(kVfob);
    expectNeverLogged(*secret);
    // The transport's log also keeps a list of events, which is searched separately.
    for (const auto& event : transport_->log()->events()) {
        EXPECT_EQ(event.find(kPassword), std::string::npos) << event;
        EXPECT_EQ(event.find(*secret), std::string::npos) << event;
    }
}

TEST_F(TransportScenario, UnansweredRequestTimesOutBetweenSixtyAndSixtyFiveSeconds) {
    gateway_->setHandler(149, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        // An empty optional means the gateway takes the request but sends no reply; heartbeats are
        // still answered, so only the request goes unanswered.
        return std::optional<testgateway::Reply>();
    });
    ASSERT_TRUE(login());
    RequestOutcome outcome;
    transport_->enqueueRequestForAppId(149, 0, bytesOf("lost"), outcome.responseCallback(), outcome.errorCallback());
    ASSERT_TRUE(frame([](const auto& f) { return f.applicationId == 149; }));
    // Taken once the gateway has the frame and before the first tick, so it serves as the moment
    // of writing.
    const platform::Date written = platform::Date::now();
    // The heartbeat sent at login must be answered first: it is the 1 in the count of lines
    // expected below.
    ASSERT_TRUE(waitForLines("Heartbeat returned after"));
    // Runs a little past the 65 s limit, so a late failure is still caught and measured, and ends
    // as soon as the outcome is in.
    for (int second = 1; second <= 70 && !outcome.answered(); ++second) {
        ASSERT_TRUE(tick());
        // The watch asks for a heartbeat every 15 s of quiet; its answer must come before time
        // moves on, as it would on a live line.
        if (second % 15 == 0) {
            // Lines expected: 2 at second 15, 3 at 30, 4 at 45 and 5 at 60.
            ASSERT_TRUE(waitForLines("Heartbeat returned after", 1 + second / 15)) << second;
        }
        // From here the failure may be on its way. A short wait lets it arrive before the next
        // tick moves the clock and its time stamp; no answer yet is no error, so the result is
        // ignored.
        if (second >= 60) waitFor([&] { return outcome.answered(); }, 0.2);
    }
    ASSERT_TRUE(outcome.answered());
    EXPECT_EQ(outcome.failure, 2);
    const double after = outcome.failedAt.timeIntervalSince(written);
    // The manager looks for overdue requests every five seconds and fails those older than 60 s.
    // If a check falls at 58 s, the next one at 63 s fails the request; if one falls at exactly 60
    // s, it waits until 65 s.
    EXPECT_GT(after, 60);
    EXPECT_LE(after, 65);
    // Heartbeats kept the connection up meanwhile.
    EXPECT_EQ(stateName(), "TarvoTransportStateRunning");
}

TEST_F(TransportScenario, SilentGatewayGetsHeartbeatsThenTheConnectionIsCut) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(frame(isHeartbeat));
    // With this answer read before the gateway goes silent, no later frame can restart the count
    // of quiet seconds.
    ASSERT_TRUE(waitForLines("Heartbeat returned after"));
    gateway_->setSilent(true);
    RequestOutcome outcome;
    transport_->enqueueRequestForAppId(149, 0, bytesOf("void"), outcome.responseCallback(), outcome.errorCallback());
    ASSERT_TRUE(frame([](const auto& f) { return f.applicationId == 149; }));

    // Heartbeats 15, 20, 25 and 30 s after the last frame read; the cut after more than 30 s.
    std::size_t expectedHeartbeats = 1;
    for (int second = 1; second <= 30; ++second) {
        ASSERT_TRUE(tick());
        if (second >= 15 && second % 5 == 0) {
            ++expectedHeartbeats;
            // Waiting for the exact count before the next tick ties each heartbeat to its second.
            EXPECT_TRUE(waitFor([&] { return countFrames(isHeartbeat) == expectedHeartbeats; })) << second;
        }
    }
    // One heartbeat from the login and four during the silence. At exactly 30 s the connection is
    // still up, since the cut needs more than that.
    EXPECT_EQ(countFrames(isHeartbeat), 5u);
    EXPECT_EQ(countLines("Connection monitor needs disconnect"), 0u);
    EXPECT_EQ(stateName(), "TarvoTransportStateRunning");

    gateway_->setRefuseConnections(true);  // so that the reconnection that follows stays down
    // The 31st second of silence goes over the limit.
    ASSERT_TRUE(tick());
    EXPECT_TRUE(waitForLines("Connection monitor needs disconnect"));
    EXPECT_TRUE(waitForState("TarvoTransportStateDisconnected"));
    // Leaving Running ended the request's wait: not delivered.
    ASSERT_TRUE(waitFor([&] { return outcome.answered(); }));
    // Code 1, where a time-out gives 2: the request ended with the connection, long before its own
    // 60 s were up.
    EXPECT_EQ(outcome.failure, 1);
    EXPECT_FALSE(transport_->isReadyForRequests());
}

TEST_F(TransportScenario, StopWhileRunningFailsOutstandingRequestsWithoutAnnouncingTheStop) {
    gateway_->setHandler(149, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        return std::optional<testgateway::Reply>(testgateway::Reply{});
    });
    ASSERT_TRUE(login());
    // Set only after the login, whose own reply must get through.
    gateway_->setHoldReplies(true);
    RequestOutcome outcome;
    transport_->enqueueRequestForAppId(149, 0, bytesOf("held"), outcome.responseCallback(), outcome.errorCallback());
    // Makes sure the request has reached the gateway and is outstanding when the transport stops.
    ASSERT_TRUE(frame([](const auto& f) { return f.applicationId == 149; }));
    transport_->stop();
    ASSERT_TRUE(waitFor([&] { return outcome.answered(); }));
    EXPECT_EQ(outcome.failure, 1);
    // Other ways out of Running do announce this event; here it must be absent even after the
    // request's failure has been reported.
    EXPECT_FALSE(observer_->has("runningStateDidStop"));
    EXPECT_FALSE(transport_->isReadyForRequests());
    EXPECT_TRUE(waitForLines("Transport stopped"));
}

}  // namespace transport_unit_test
