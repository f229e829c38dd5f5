// What the gateway scenario calls quiet: nothing pending anywhere a test can observe, the timer
// thread behind `after` and the gateway's services with threads of their own included.
#include <atomic>
#include <chrono>

#include "platform/dispatch/Queue.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::GatewayScenario;
using transport_test::waitFor;

class GatewayScenarioQuiet : public GatewayScenario {};

// A block of a serial queue whose time has come is on its way until it has run: between the move of
// the clock and the timer thread handing it to its queue, nothing else shows it.
TEST_F(GatewayScenarioQuiet, ADelayedBlockOfAQueueIsPendingFromItsTimeUntilItRan) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return isQuiet(); }));
    const auto queue = platform::dispatch::Queue::serial("quiet.delayed");
    const auto ran = std::make_shared<std::atomic<bool>>(false);
    queue->after(5, [ran] { ran->store(true); });

    // Not yet due: it waits for time, as a timer of the main loop does, and holds nothing up.
    auto activity = platform::dispatch::poolActivity();
    EXPECT_GE(activity.delayed, 1u);
    EXPECT_EQ(activity.delayedDue, 0u);
    EXPECT_TRUE(isQuiet());
    EXPECT_FALSE(ran->load());

    platform::Clock::advance(5);
    // Every look, from the move of the clock on: the block is due, queued, running or done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the block never ran";
        activity = platform::dispatch::poolActivity();
        const bool done = ran->load();
        if (done) break;
        ASSERT_GT(activity.delayedDue + activity.waiting + activity.running, 0u) << "the due block is seen nowhere";
        if (isQuiet()) {
            ASSERT_TRUE(ran->load()) << "quiet while the due block has not run";
        }
    }
    EXPECT_TRUE(waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(platform::dispatch::poolActivity().delayedDue, 0u);
}

// A service answering late on a thread of its own: the gateway's loop has nothing to do while the
// answer waits, yet a reply is on its way.
TEST_F(GatewayScenarioQuiet, AServiceAnswerWaitingOnItsOwnThreadIsPendingUntilSent) {
    const auto monitor = testgateway::MonitorServices::install(*gateway_);
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return isQuiet(); }));
    monitor->setDelay("components", 2);
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    const std::string body = R"({"componentsRequest":{"capabilities":["SOVR"]}})";
    transport_->enqueueRequestForAppId(
        testgateway::MonitorServices::kApplicationId, 0, transport_test::bytesOf(body),
        [answered](std::int32_t, const platform::Data&, const platform::Data&, platform::Date) { answered->store(true); },
        [answered](std::int32_t, const platform::Data&, int) { answered->store(true); });
    ASSERT_TRUE(waitFor([&] { return monitor->requestsOfKind("components").size() == 1; }));
    while (!answered->load()) {
        if (isQuiet()) {
            ASSERT_TRUE(answered->load()) << "quiet while the service holds an answer";
        }
        waitFor([&] { return answered->load(); }, 0.05);
    }
    EXPECT_TRUE(waitFor([&] { return isQuiet(); }));
}

// A sign-in the gateway refuses or never answers fails within its bound, saying how far it came.
struct SignInFault {
    const char* name;
    void (*fault)(testgateway::TestGateway&);
    std::vector<std::string> said;
};

class GatewayScenarioSignIn : public GatewayScenario, public ::testing::WithParamInterface<SignInFault> {};

TEST_P(GatewayScenarioSignIn, AFailedSignInSaysHowFarItCame) {
    GetParam().fault(*gateway_);
    const auto result = signIn(3);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    for (const auto& part : GetParam().said) EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GatewayScenarioSignIn,
    ::testing::Values(
        SignInFault{"Unanswered", [](testgateway::TestGateway& g) { g.setSilent(true); },
                    {"state TarvoTransportStateAuthenticate", "1 connection(s)"}},
        SignInFault{"RefusedConnection", [](testgateway::TestGateway& g) { g.setRefuseConnections(true); },
                    {"didFailNoConnection", "\"the gateway did not complete a TLS handshake\""}},
        SignInFault{"RefusedLogin", [](testgateway::TestGateway& g) { g.setLoginReply(std::string(R"({"error":"refused"})")); },
                    {"state TarvoTransportStateAuthFailed", "didFail:Incorrect login credentials"}}),
    [](const ::testing::TestParamInfo<SignInFault>& info) { return std::string(info.param.name); });

}  // namespace
