#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/network/Reachability.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthFailed.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"
#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"
#include "src/transport/TarvoTransport/TarvoTransportStateStartup.h"
#include "src/transport/TarvoTransport/TarvoTransportTransition.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::bytesOf;
using transport_test::RecordingObserver;
using transport_test::textOf;
using transport_test::waitFor;

std::string nextStateName(const TarvoTransportTransitionPtr& transition) {
    return transition && transition->nextState() ? transition->nextState()->className() : std::string("(stay)");
}

std::shared_ptr<TarvoTransaction> replyFrame(const std::string& payload, std::int32_t requestType = 151,
                                             std::int32_t argument = 0, std::int32_t type = 1) {
    auto frame = TarvoTransaction::transaction();
    frame->direction = 1;
    frame->type = type;
    frame->requestType = requestType;
    frame->applicationArgument = argument;
    frame->data = bytesOf(payload);
    return frame;
}

// After the n-th failed attempt in a row the next waits n ticks, at most 30; an attempt still
// under way after 30 ticks is cut.
TEST(TarvoTransportStateDisconnected, BackoffGrowsToThirtyTicks) {
    auto state = TarvoTransportStateDisconnected::disconnectState();
    for (int failure = 1; failure <= 32; ++failure) {
        SCOPED_TRACE(failure);
        EXPECT_EQ(nextStateName(state->tarvoTransportConnectionDidChangeState(1)), "(stay)");
        EXPECT_EQ(nextStateName(state->tarvoTransportConnectionDidChangeState(0)), "(stay)");
        const int wait = std::min(failure, 30);
        EXPECT_EQ(state->nextConnection(), wait);
        for (int tick = 1; tick <= wait; ++tick) state->tarvoTransportConnectionTimerRang();
        EXPECT_EQ(state->nextConnection(), 0);
    }
    EXPECT_EQ(state->backoff(), 30);

    // Reachability resets the back-off to 1.
    state->tarvoTransportReachabilityDidChangeToWWan();
    EXPECT_EQ(state->backoff(), 1);
    state->tarvoTransportConnectionDidChangeState(0);
    EXPECT_EQ(state->nextConnection(), 1);

    // An attempt under way counts the reconnect time-out down instead.
    state->tarvoTransportConnectionDidChangeState(1);
    for (int tick = 1; tick <= 29; ++tick) state->tarvoTransportConnectionTimerRang();
    EXPECT_EQ(state->reconnectTimeout(), 1);
    EXPECT_EQ(state->nextConnection(), 1);
    state->tarvoTransportConnectionTimerRang();
    EXPECT_EQ(state->reconnectTimeout(), 30);  // reconnecting restarts it

    EXPECT_EQ(nextStateName(state->tarvoTransportConnectionDidChangeState(3)), "TarvoTransportStateAuthenticate");
}

TEST(TarvoTransportStateRunning, InactivityOfSixteenSecondsOrMoreDisconnects) {
    auto state = TarvoTransportStateRunning::runningState();
    const struct {
        long seconds;
        const char* next;
    } periods[] = {{11, "(stay)"}, {15, "(stay)"}, {16, "TarvoTransportStateDisconnected"},
                   {600, "TarvoTransportStateDisconnected"}};
    for (const auto& period : periods)
        EXPECT_EQ(nextStateName(state->tarvoTransportApplicationWasInactiveForPeriod(period.seconds)), period.next)
            << period.seconds;
}

// The replies the Authenticate state handles, by substate.
class AuthenticateReplies : public transport_test::TransportTestBase {
protected:
    void SetUp() override {
        TransportTestBase::SetUp();
        transport_ = TarvoTransport::create(nullptr, false);
        observer_ = RecordingObserver::create();
        transport_->addStateObserver(observer_);
    }
    void TearDown() override {
        if (state_) state_->setTransport(nullptr);
        transport_.reset();
        TransportTestBase::TearDown();
    }
    // Stands the state up as current without connecting anything.
    void standUp(std::shared_ptr<TarvoTransportStateAuthenticate> state, unsigned substate) {
        state_ = std::move(state);
        state_->setState(substate);
        state_->setTransport(transport_.get());
        state_->setIsActiveState(true);
    }

    std::shared_ptr<TarvoTransport> transport_;
    std::shared_ptr<RecordingObserver> observer_;
    std::shared_ptr<TarvoTransportStateAuthenticate> state_;
};

TEST_F(AuthenticateReplies, FullLoginHandsDetailsToObserversAndNothingSecretToTheLog) {
    standUp(TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "hunter2!", "552211"), 1);
    EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionDidReceive(replyFrame("", 151, 0, 2))), "(stay)");

    auto next = state_->tarvoTransportConnectionDidReceive(
        replyFrame("0|secret|11|Zq9-secret-|user|3|BOB|fullName|8|Bob Body|"));
    EXPECT_EQ(nextStateName(next), "TarvoTransportStateStartup");
    EXPECT_EQ(transport_->loggedInUsername(), "bob");
    EXPECT_EQ(transport_->loggedInPassword(), "hunter2!");
    EXPECT_EQ(transport_->loggedInSecret(), "Zq9-secret-");
    const auto details = observer_->loginDetails();
    EXPECT_EQ(details.size(), 5u);
    EXPECT_EQ(details["user"].stringValue(), "BOB");
    EXPECT_EQ(details["fullName"].stringValue(), "Bob Body");
    EXPECT_EQ(details["password"].stringValue(), "hunter2!");
    EXPECT_EQ(details["token"].stringValue(), "552211");
    for (const char* secret : {"hunter2!", "552211", "Zq9-secret-"}) expectNeverLogged(secret);

    // "0|" alone: no secret at all.
    observer_->clear();
    standUp(TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "pw", "1"), 1);
    EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionDidReceive(replyFrame("0|"))),
              "TarvoTransportStateStartup");
    EXPECT_EQ(observer_->loginDetails().size(), 2u);
    EXPECT_EQ(transport_->loggedInSecret(), "");
    EXPECT_FALSE(transport_->canRelogin());
}

TEST_F(AuthenticateReplies, RefusalsAndTheirNextStates) {
    struct Case {
        const char* name;
        bool relogin;
        unsigned substate;
        std::shared_ptr<TarvoTransaction> reply;
        const char* next;
        const char* event;
    };
    const std::vector<Case> cases = {
        {"login refused", false, 1, replyFrame("1|Bad password"), "TarvoTransportStateAuthFailed",
         "didFail:Incorrect login credentials; 1|Bad password"},
        {"challenge refused", true, 3, replyFrame("1|no"), "TarvoTransportStateDisconnected",
         "didFail:Connection error"},
        {"re-login refused", true, 4, replyFrame("1|Re-login refused"), "TarvoTransportStateAuthFailed",
         "didFail:Authentication error; 1|Re-login refused"},
        {"re-login: V-Fob notice", true, 4, replyFrame("Please log in using V-Fob", 158, -2),
         "TarvoTransportStateAuthFailed", "didFailNeedsVfob"},
        {"re-login: key mismatch", true, 4, replyFrame("Shared key hash mismatch", 158, -1),
         "TarvoTransportStateAuthFailed", "didFail:Authentication error; Shared key hash mismatch"},
        {"nothing sent yet", true, 2, replyFrame("0|"), "(stay)", nullptr},
        {"push during the login", false, 1, replyFrame("0|", 151, 0, 7), "(stay)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        observer_->clear();
        standUp(c.relogin ? TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "s3cr3t")
                          : TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "pw", "1"),
                c.substate);
        auto next = state_->tarvoTransportConnectionDidReceive(c.reply);
        EXPECT_EQ(nextStateName(next), c.next);
        // A reply that is ignored leaves the step where it was.
        if (std::string(c.next) == "(stay)") {
            EXPECT_EQ(state_->state(), c.substate);
        }
        if (c.event) {
            EXPECT_EQ(observer_->events(), std::vector<std::string>{c.event});
        } else {
            EXPECT_TRUE(observer_->events().empty());
        }
        if (std::string(c.event ? c.event : "") == "didFailNeedsVfob") {
            auto failed = std::dynamic_pointer_cast<TarvoTransportStateAuthFailed>(next->nextState());
            ASSERT_TRUE(failed);
            EXPECT_TRUE(failed->needsVfob());
        }
    }

    // A re-login accepted: the secret becomes the transport's; with a password, Startup unlocks.
    observer_->clear();
    standUp(TarvoTransportStateAuthenticate::authenticateAndUnlockWithUsername("bob", "pw", "s3cr3t"), 4);
    EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionDidReceive(replyFrame("0"))),
              "TarvoTransportStateStartup");
    EXPECT_EQ(observer_->events(), std::vector<std::string>{"didAuthenticate"});
    EXPECT_EQ(transport_->loggedInSecret(), "s3cr3t");
    EXPECT_TRUE(transport_->canRelogin());
}

// A login reply that says "0" but cannot be read is refused whole: nothing of it becomes the
// transport's, the observers hear one clear refusal and the reason says what was wrong (never the
// gateway's bytes). The widest numbers that fit are read.
TEST_F(AuthenticateReplies, AnUnreadableLoginReplyIsRefusedWhole) {
    const std::string good = "secret|4|abcd|user|3|BOB";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0|secret4abcd|user|3|BOB", "the length of \"secret4abcd\" is not a number within the reply"},
        {"0|" + good + "|uuid", "a key without a value"},
        {"0|" + good + "|uuid|40|" + std::string(40, '9'), "\"uuid\" is not a number of 32 bits"},
        {"0|" + good + "|firm|10|2147483648", "\"firm\" is not a number of 32 bits"},
        {"0|secret|18446744073709551616|abcd", "the length of \"secret\" is not a number within the reply"},
        {"0|user|100000000000000000000000000|BOB", "the length of \"user\" is not a number within the reply"},
        {"0|" + good + "|fullName|-3|Bob", "the length of \"fullName\" is not a number within the reply"},
        {"0|" + good + "|fullName|99|Bob", "the length of \"fullName\" is not a number within the reply"},
        {"0|" + good + "|fullName|2|Bob", "the value of \"fullName\" runs on past its length"},
        {"0|" + good + "|fullName|3|B\xff" "b", "the value of \"fullName\" is not text"},
        {"0|" + good + "|\x1b[2J|x|y", "the length of a field is not a number within the reply"},
        {"0|" + good + "|na\xc0me|1|x", "a key that is not text"},
    };
    for (const auto& [reply, problem] : cases) {
        SCOPED_TRACE(reply);
        observer_->clear();
        standUp(TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "pw", "1"), 1);
        EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionDidReceive(replyFrame(reply))),
                  "TarvoTransportStateAuthFailed");
        EXPECT_EQ(observer_->events(),
                  std::vector<std::string>{std::string("didFail:") + TarvoTransportStateAuthenticate::kUnreadableLoginReply});
        EXPECT_EQ(state_->failureReason(), "the login reply could not be read: " + problem);
        EXPECT_EQ(transport_->loggedInSecret(), "");
        EXPECT_FALSE(transport_->canRelogin());
    }

    observer_->clear();
    standUp(TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "pw", "1"), 1);
    EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionDidReceive(
                  replyFrame("0|" + good + "|uuid|10|2147483647|firm|11|-2147483648|fullName|0|"))),
              "TarvoTransportStateStartup");
    EXPECT_EQ(observer_->loginDetails()["uuid"].intValue(), 2147483647);
    EXPECT_EQ(observer_->loginDetails()["firm"].intValue(), -2147483648LL);
    EXPECT_EQ(observer_->loginDetails()["fullName"].stringValue(), "");
}

// Giving up: Disconnected while a re-login is possible, AuthFailed otherwise; a lost connection
// calls the attempt's no-connection callback in both cases.
TEST_F(AuthenticateReplies, GivingUpAfterThirtySecondsOrALostConnection) {
    for (bool canRelogin : {true, false}) {
        SCOPED_TRACE(canRelogin);
        transport_->setLoggedInUsername(canRelogin ? "bob" : "");
        transport_->setLoggedInSecret(canRelogin ? "s3cr3t" : "");
        observer_->clear();

        standUp(TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "pw", "1"), 1);
        platform::Clock::advance(30);
        EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionTimerRang()), "(stay)");
        platform::Clock::advance(1);
        EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionTimerRang()),
                  canRelogin ? "TarvoTransportStateDisconnected" : "TarvoTransportStateAuthFailed");
        EXPECT_TRUE(waitForLines("Disconnecting, -31.000000 since switched to 1"));
        EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionDidFailSending(nullptr, 1)), "(stay)");

        std::atomic<int> noConnection{0};
        standUp(TarvoTransportStateAuthenticate::authenticateWithUsername("bob", "pw", "1"), 1);
        state_->setDidFailNoConnectionCallback([&] { ++noConnection; });
        EXPECT_EQ(nextStateName(state_->tarvoTransportConnectionDidChangeState(0)),
                  canRelogin ? "TarvoTransportStateDisconnected" : "TarvoTransportStateAuthFailed");
        // Whoever asked to hear of a lost connection (the unlock's alert) hears of it either way;
        // only the observers' failure event waits until no re-login is possible.
        EXPECT_EQ(noConnection, 1);
        EXPECT_EQ(observer_->has("didFailNoConnection"), !canRelogin);
        EXPECT_EQ(observer_->has("didFail:Connection failed"), !canRelogin);
    }
}

// MARK: - Against the test gateway

class StatesScenario : public transport_test::GatewayScenario {
protected:
    std::size_t attempts() { return countLines("Not connected and connecting"); }
    // The transport logs each change of the connection's state under its lock and tells the
    // observers after it: a log line seen does not mean its report has been heard yet. Returns once
    // every change logged so far has reached the observer.
    bool waitForConnectionReportsHeard() {
        return waitFor([&] {
            const std::size_t logged = countLines("Connection state did change; ");
            std::size_t heard = 0;
            for (const auto& event : observer_->events()) heard += event.rfind("connection:", 0) == 0 ? 1 : 0;
            return heard >= logged;
        });
    }
};

TEST_F(StatesScenario, DroppedConnectionBacksOffThenLogsInAgainWithTheSecret) {
    gateway_->setHandler(149, [](const testgateway::GatewayFrame& request, const testgateway::SessionInfo&) {
        testgateway::Reply reply;
        reply.payload = request.body;
        return std::optional<testgateway::Reply>(reply);
    });
    ASSERT_TRUE(login());
    const std::string secret = transport_->loggedInSecret();
    ASSERT_FALSE(secret.empty());

    gateway_->setRefuseConnections(true);
    gateway_->closeSessions();
    // Disconnected tries once at once; that attempt fails.
    ASSERT_TRUE(waitForLines("Disconnected backoff now set to 1"));
    EXPECT_EQ(stateName(), "TarvoTransportStateDisconnected");
    EXPECT_FALSE(transport_->isReadyForRequests());
    const std::size_t first = attempts();
    EXPECT_GE(first, 1u);

    // Requests meanwhile are not delivered.
    std::atomic<int> failure{0};
    transport_->enqueueRequestForAppId(149, 0, bytesOf("early"), nullptr,
                                       [&](std::int32_t, const platform::Data&, int code) { failure = code; });
    ASSERT_TRUE(waitFor([&] { return failure.load() == 1; }));

    // Waits of 1, 2 and 3 ticks.
    ASSERT_TRUE(tick());
    EXPECT_EQ(attempts(), first + 1);
    ASSERT_TRUE(waitForLines("Disconnected backoff now set to 2"));
    ASSERT_TRUE(tick());
    EXPECT_EQ(attempts(), first + 1);
    ASSERT_TRUE(tick());
    EXPECT_EQ(attempts(), first + 2);
    ASSERT_TRUE(waitForLines("Disconnected backoff now set to 3"));
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick());
    EXPECT_EQ(attempts(), first + 2);
    ASSERT_TRUE(tick());
    EXPECT_EQ(attempts(), first + 3);
    ASSERT_TRUE(waitForLines("Disconnected backoff now set to 4"));

    // The application becoming active starts again at 1 and tries at once.
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    ASSERT_TRUE(waitForLines("Disconnected backoff now set to 1", 2));
    EXPECT_EQ(attempts(), first + 4);

    gateway_->setRefuseConnections(false);
    // The refused attempt's DISCONNECTED may still be on its way to the observer.
    ASSERT_TRUE(waitForConnectionReportsHeard());
    observer_->clear();
    ASSERT_TRUE(tick());
    ASSERT_TRUE(waitFor([&] { return transport_->isReadyForRequests(); }));

    // Challenge, then re-login (56) with the proof the gateway checks, then Running again.
    EXPECT_TRUE(frame([](const auto& f) { return f.applicationId == 130 && f.applicationArgument == 55; }));
    auto relogin = frame([](const auto& f) { return f.applicationId == 0 && f.applicationArgument == 56; });
    ASSERT_TRUE(relogin);
    EXPECT_EQ(relogin->bodyText().rfind("5|alice|", 0), 0u) << relogin->bodyText();
    EXPECT_EQ(observer_->events(), (std::vector<std::string>{"connection:1", "connection:2", "connection:3",
                                                             "connection:4", "didAuthenticate",
                                                             "launchStateDidComplete", "runningStateDidStart"}));
    EXPECT_TRUE(gateway_->sessions().back().authenticated);
    EXPECT_EQ(transport_->loggedInSecret(), secret);

    // Requests go out again, signed with the same secret.
    std::atomic<bool> answered{false};
    std::string reply;
    transport_->enqueueRequestForAppId(
        149, 0, bytesOf("again"),
        [&](std::int32_t, const platform::Data&, const platform::Data& response, platform::Date) {
            reply = textOf(response);
            answered = true;
        },
        nullptr);
    ASSERT_TRUE(waitFor([&] { return answered.load(); }));
    EXPECT_EQ(reply, "again");
    auto request = frame([](const auto& f) { return f.applicationId == 149 && f.bodyText() == "again"; });
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->signedFrame && request->signatureValid);
    expectNeverLogged(secret);
}

// A gateway that drops the session right after every re-login: each such loss counts as a failed
// attempt, so the wait before the next reconnection grows a tick per drop instead of staying at
// none; a session that held starts again at once.
TEST_F(StatesScenario, DropsRightAfterEveryReloginMakeTheWaitsGrow) {
    ASSERT_TRUE(login());
    gateway_->setDropAfterLogin(true);
    gateway_->closeSessions();
    for (int wait = 1; wait <= 4; ++wait) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(waitForLines("Disconnected soon after reconnecting, backoff now set to " + std::to_string(wait)));
        ASSERT_TRUE(waitForState("TarvoTransportStateDisconnected"));
        const std::size_t before = attempts();
        for (int t = 1; t < wait; ++t) {
            ASSERT_TRUE(tick());
            EXPECT_EQ(attempts(), before);
        }
        // The last session the gateway drops is the fourth; it holds the next one.
        if (wait == 4) gateway_->setDropAfterLogin(false);
        ASSERT_TRUE(tick());
        EXPECT_EQ(attempts(), before + 1);
    }
    ASSERT_TRUE(waitFor([&] { return transport_->isReadyForRequests(); }));

    // Once a session has held for a while, its loss reconnects at once again.
    for (int t = 0; t < 31; ++t) ASSERT_TRUE(liveTick());
    const std::size_t before = attempts();
    gateway_->closeSessions();
    ASSERT_TRUE(waitFor([&] { return attempts() > before; }));
    EXPECT_EQ(countLines("Disconnected soon after reconnecting"), 4u);
}

// A session left while its connection is still up was not dropped by the gateway: soon after a
// reconnection, a move onto Wi-Fi cuts that connection at once and the next tick reconnects,
// instead of the connection lingering unused through the wait carried from the reconnection.
class ReachabilityScenario : public StatesScenario {
protected:
    void TearDown() override {
        StatesScenario::TearDown();
        platform::Reachability::setSimulatedStatus(std::nullopt);
    }
};

TEST_F(ReachabilityScenario, AMoveOntoWifiSoonAfterAReconnectionReconnectsWithinATick) {
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::Mobile);
    ASSERT_TRUE(login());
    gateway_->closeSessions();
    ASSERT_TRUE(waitFor([&] { return observer_->count("runningStateDidStart") == 2; }));
    ASSERT_EQ(gateway_->sessions().size(), 2u);
    const std::size_t before = attempts();
    const std::size_t backoffLines = countLines("backoff now set to");

    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::WiFi);
    ASSERT_TRUE(waitForLines("Disconnecting, changed to wifi, need to reconenct"));
    ASSERT_TRUE(waitForState("TarvoTransportStateDisconnected"));
    // Cut before the clock moves at all, and a wait of one tick begins.
    EXPECT_TRUE(waitFor([&] {
        auto connection = transport_->connection();
        return connection && connection->isDisconnected();
    }));
    EXPECT_TRUE(waitForLines("Disconnected backoff now set to 1"));

    ASSERT_TRUE(tick());
    EXPECT_EQ(attempts(), before + 1);
    EXPECT_TRUE(waitFor([&] { return observer_->count("runningStateDidStart") == 3; }));
    EXPECT_EQ(gateway_->sessions().size(), 3u);
    EXPECT_EQ(countLines("Disconnected soon after reconnecting"), 0u);
    EXPECT_EQ(countLines("backoff now set to"), backoffLines + 1);
}

// A log-off and the login typed at the login screen after it, as one event of the transport:
// the connection is closed and the login becomes the current state before the connection's thread
// has reported the close (that report waits for the lock this event holds), as happens when the
// thread is slow to get the lock after a log-off.
class CloseThenLogin : public TarvoTransportState {
public:
    explicit CloseThenLogin(std::shared_ptr<TarvoTransportState> login) : login_(std::move(login)) {}
    std::string className() const override { return "CloseThenLogin"; }
    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override {
        if (auto connection = transport() ? transport()->connection() : nullptr) {
            connection->disconnect();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!connection->isDisconnected() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return TarvoTransportTransition::transitionToState(login_);
    }

private:
    std::shared_ptr<TarvoTransportState> login_;
};

// The close's late report belongs to the session before: the login typed is the one made, not a
// re-login with the secret of that session in its place (which signs in without the login's
// details, so the login screen never moves on).
TEST_F(StatesScenario, TheCloseOfTheSessionBeforeReportedLateLeavesTheTypedLoginToGoOn) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(transport_->canRelogin());
    observer_->clear();
    transport_->moveToState(std::make_shared<CloseThenLogin>(
        TarvoTransportStateAuthenticate::authenticateWithUsername(kUser, kPassword, kVfob)));
    ASSERT_TRUE(waitFor([&] {
        return observer_->has("didAuthenticateWithLoginDetails") || observer_->has("didAuthenticate") ||
               stateName() == "TarvoTransportStateAuthFailed";
    }));
    EXPECT_TRUE(waitFor([&] { return transport_->isReadyForRequests(); }));
    EXPECT_EQ(observer_->count("didAuthenticateWithLoginDetails"), 1u);
    EXPECT_FALSE(observer_->has("didAuthenticate")) << "a re-login took the typed login's place";
    EXPECT_FALSE(observer_->has("didFailNoConnection"));
}

TEST_F(StatesScenario, VfobNoticeWhileRunningClearsTheStoredSession) {
    ASSERT_TRUE(login());
    auto store = transport_->userStore();
    store->setLastUser(std::string(kUser), transport_->loggedInSecret(), std::string(kPassword), 4242, 7,
                       std::string("alice@example.test"), std::string("Alice Example"));
    store->setTtl();
    ASSERT_EQ(store->verifyUser(), TarvoTransportUserStore::kVerifyValid);

    gateway_->setRefuseConnections(true);
    gateway_->sendNotice(-2, "Please log in using V-Fob");
    ASSERT_TRUE(waitForLines("Disconnecting and clearing, got a vfob required response"));
    ASSERT_TRUE(waitForState("TarvoTransportStateDisconnected"));
    EXPECT_TRUE(observer_->has("runningStateDidStop"));
    EXPECT_EQ(store->verifyUser(), TarvoTransportUserStore::kVerifyIncomplete);
    EXPECT_FALSE(store->secret());
    EXPECT_FALSE(store->isLoggedIn());
    EXPECT_EQ(store->verifyUser(std::string(kUser), std::string(kPassword)), TarvoTransportUserStore::kVerifyIncomplete);
    EXPECT_EQ(TarvoTransportUserStore::username(), "ALICE");
}

TEST_F(StatesScenario, RefusedChallengeGoesBackToDisconnected) {
    ASSERT_TRUE(login());
    gateway_->setRefuseChallenge(true);
    observer_->clear();
    gateway_->closeSessions();
    ASSERT_TRUE(waitFor([&] { return observer_->has("didFail:Connection error"); }));
    ASSERT_TRUE(waitForState("TarvoTransportStateDisconnected"));
    EXPECT_FALSE(observer_->has("didAuthenticate"));
    EXPECT_FALSE(transport_->isReadyForRequests());
    // Still able to log in again later with the secret.
    EXPECT_TRUE(transport_->canRelogin());
}

TEST_F(StatesScenario, SuspensionOfFifteenSecondsKeepsRunningSixteenDisconnects) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitForLines("Heartbeat returned after"));
    ASSERT_TRUE(jump(15));
    EXPECT_EQ(stateName(), "TarvoTransportStateRunning");
    // The watch asked for a heartbeat (15 s since the last read); its answer keeps the line alive.
    ASSERT_TRUE(waitForLines("Heartbeat returned after", 2));
    ASSERT_TRUE(jump(16));
    EXPECT_TRUE(waitForLines("Disconnecting, app state was idle/backgrounded for more then 15 seconds"));
    EXPECT_EQ(countLines("Connection monitor needs disconnect"), 0u);
    EXPECT_TRUE(observer_->has("runningStateDidStop"));
}

// The keep-alive stops the connection from a worker while the application becomes active: the
// stopping thread still has to report DISCONNECTED under the transport lock, which the state event
// of the reconnect holds. The reconnect must not wait for that thread under the lock, or the
// report, the worker, the event and every later user of the transport wait for ever. The thread is
// held on its way (in a report made outside the lock) until the reconnect has been asked.
TEST_F(StatesScenario, AReconnectWhileTheConnectionIsStoppingWaitsForItOutsideTheLock) {
    struct HoldConnecting : platform::Object, TarvoTransportConnectionStateObserver {
        void tarvoTransportConnectionDidChangeState(int state, int) override {
            if (state != static_cast<int>(TarvoConnectionState::CONNECTING)) return;
            std::unique_lock lock(mutex);
            if (!armed) return;
            armed = false;
            held = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
        void release() {
            std::lock_guard lock(mutex);
            released = true;
            changed.notify_all();
        }
        bool waitHeld() {
            std::unique_lock lock(mutex);
            return changed.wait_for(lock, std::chrono::seconds(10), [&] { return held; });
        }
        std::mutex mutex;  // guards the flags
        std::condition_variable changed;
        bool armed = true;
        bool held = false;
        bool released = false;
    };
    // A wait that never ends is the fault shown: say so and end, rather than hang the suite.
    const auto within = [](std::future<void>& done, const char* what) {
        if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
        std::fprintf(stderr, "deadlock: %s did not return\n", what);
        std::fflush(stderr);
        std::abort();
    };

    ASSERT_TRUE(login());
    auto hold = std::make_shared<HoldConnecting>();
    // Whatever fails below, the held thread goes on.
    struct ReleaseAtTheEnd {
        HoldConnecting& hold;
        ~ReleaseAtTheEnd() { hold.release(); }
    } releaseAtTheEnd{*hold};
    transport_->addStateObserver(hold);
    gateway_->setRefuseConnections(true);
    gateway_->closeSessions();
    // The dropped session's reconnection reports CONNECTING from the connection's thread.
    ASSERT_TRUE(hold->waitHeld());
    ASSERT_EQ(stateName(), "TarvoTransportStateDisconnected");
    auto connection = transport_->connection();
    ASSERT_TRUE(connection);
    gateway_->setRefuseConnections(false);  // for the reconnection asked below

    auto stopped = std::async(std::launch::async, [connection] { connection->stop(); });
    ASSERT_TRUE(waitFor([&] { return connection->isStopping(); }));
    const std::size_t asked = countLines("Starting and connecting");
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    const bool reconnectAsked = waitForLines("Starting and connecting", asked + 1);
    hold->release();
    ASSERT_TRUE(reconnectAsked);

    within(stopped, "the worker's stop of the connection");
    auto lock = std::async(std::launch::async, [this] { (void)transport_->connection(); });
    within(lock, "a call that takes the transport lock");
    // The reconnection the application asked for runs once the stopped thread has ended.
    EXPECT_TRUE(waitFor([&] { return connection->isRunning(); }));
    EXPECT_TRUE(waitFor([&] { return transport_->isReadyForRequests(); })) << "logged in again";
}

}  // namespace
