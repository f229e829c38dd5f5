#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "src/transport/TarvoTransport/ConnectionMonitor.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportLog.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthFailed.h"
#include "src/transport/TarvoTransport/TarvoTransportStateDisconnected.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"
#include "src/transport/TarvoTransport/TarvoTransportStateStartup.h"
#include "src/transport/TarvoTransport/TarvoTransportStateTTLExpired.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::bytesOf;
using transport_test::RecordingObserver;
using transport_test::textOf;
using transport_test::waitFor;

// A state that writes every event it sees to a shared journal and answers what the test set up.
class JournalState : public TarvoTransportState {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;

    JournalState(std::string name, Journal journal) : name_(std::move(name)), journal_(std::move(journal)) {}

    TarvoTransportTransitionPtr replaceOnWillBecomeInactive;  // answered once
    TarvoTransportTransitionPtr answerOnDidBecomeActive;      // answered once

    void tarvoTransportStateWillBecomeActive() override { note("willBecomeActive"); }
    TarvoTransportTransitionPtr tarvoTransportStateWillBecomeInactive() override {
        note("willBecomeInactive");
        return std::exchange(replaceOnWillBecomeInactive, nullptr);
    }
    TarvoTransportTransitionPtr tarvoTransportStateDidBecomeActive() override {
        note("didBecomeActive");
        return std::exchange(answerOnDidBecomeActive, nullptr);
    }
    void tarvoTransportStateDidBecomeInactive() override { note("didBecomeInactive"); }
    TarvoTransportTransitionPtr tarvoTransportConnectionTimerRang() override {
        note("timerRang");
        return nullptr;
    }
    TarvoTransportTransitionPtr tarvoTransportConnectionNeedsHeartbeat() override {
        note("needsHeartbeat");
        return nullptr;
    }
    TarvoTransportTransitionPtr tarvoTransportApplicationDidBecomeAcitve() override {
        note("applicationDidBecomeActive");
        return nullptr;
    }
    TarvoTransportTransitionPtr tarvoTransportApplicationWasInactiveForPeriod(long seconds) override {
        note("inactive:" + std::to_string(seconds));
        return nullptr;
    }
    TarvoTransportTransitionPtr tarvoTransportRequestForAppId(std::int32_t applicationId, std::int32_t,
                                                             std::int32_t, platform::Data, TarvoResponseCallback,
                                                             TarvoErrorCallback) override {
        note("request:" + std::to_string(applicationId));
        return nullptr;
    }

private:
    void note(const std::string& event) {
        std::lock_guard guard(journalMutex());
        journal_->push_back(name_ + "." + event);
    }
    static std::mutex& journalMutex() {
        static std::mutex mutex;
        return mutex;
    }

    std::string name_;
    Journal journal_;
};

class TransportUnit : public transport_test::TransportTestBase {
protected:
    void SetUp() override {
        TransportTestBase::SetUp();
        journal_ = std::make_shared<std::vector<std::string>>();
    }
    void TearDown() override {
        if (transport_) transport_->stop();
        transport_.reset();
        TransportTestBase::TearDown();
    }

    std::shared_ptr<JournalState> journalState(const std::string& name) {
        return std::make_shared<JournalState>(name, journal_);
    }
    std::vector<std::string> journal() const { return *journal_; }
    std::vector<std::string> logEvents() const { return transport_->log()->events(); }

    JournalState::Journal journal_;
    std::shared_ptr<TarvoTransport> transport_;
};

TEST_F(TransportUnit, TransitionReplacedByTheLeavingStateKeepsItCurrentAndAppliesTheReplacement) {
    auto a = journalState("A");
    auto b = journalState("B");
    auto c = journalState("C");
    transport_ = TarvoTransport::create(a, true);
    ASSERT_EQ(transport_->state(), a);
    journal_->clear();

    a->replaceOnWillBecomeInactive = TarvoTransportTransition::transitionToState(c);
    transport_->applyTransition(TarvoTransportTransition::transitionToState(b));

    EXPECT_EQ(transport_->state(), c);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.willBecomeInactive", "A.willBecomeInactive",
                                                   "C.willBecomeActive", "A.didBecomeInactive",
                                                   "C.didBecomeActive"}));
    EXPECT_EQ(a->transport(), nullptr);
    EXPECT_FALSE(a->isActiveState());
    EXPECT_EQ(c->transport(), transport_.get());
    EXPECT_TRUE(c->isActiveState());
    const auto events = logEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.back().find("Switching state from " + a->description() + " to " + c->description()),
              std::string::npos)
        << events.back();
}

TEST_F(TransportUnit, NullTransitionsAndTransitionsWithoutStateLeaveTheStateCurrent) {
    auto a = journalState("A");
    transport_ = TarvoTransport::create(a, false);
    journal_->clear();
    transport_->applyTransition(nullptr);
    transport_->applyTransition(std::make_shared<TarvoTransportTransition>());
    transport_->moveToState(nullptr);
    EXPECT_EQ(transport_->state(), a);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TransportUnit, StartupHandsOverToRunningInOneApplication) {
    auto observer = RecordingObserver::create();
    transport_ = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
    transport_->addStateObserver(observer);
    transport_->setLoggedInUsername("ALICE");

    transport_->applyTransition(TarvoTransportTransition::transitionToState(TarvoTransportStateStartup::startup()));

    EXPECT_EQ(transport_->state()->className(), "TarvoTransportStateRunning");
    EXPECT_TRUE(transport_->isReadyForRequests());
    const auto events = logEvents();
    ASSERT_GE(events.size(), 3u);
    const auto switching = [&](std::size_t fromEnd) { return events[events.size() - fromEnd]; };
    // The two switches follow each other, Running announcing itself in between.
    EXPECT_NE(switching(3).find("to <TarvoTransportStateStartup"), std::string::npos) << switching(3);
    EXPECT_NE(switching(2).find("to <TarvoTransportStateRunning"), std::string::npos) << switching(2);
    EXPECT_NE(switching(1).find("Running state did become active"), std::string::npos) << switching(1);
    EXPECT_EQ(observer->events(), (std::vector<std::string>{"launchStateDidComplete", "runningStateDidStart"}));
    EXPECT_EQ(platform::UserDefaults::standard().string(TarvoTransportStateStartup::kLastSeenUserKey), "ALICE");
    EXPECT_EQ(TarvoTransportStateStartup::lastSeenUserSinceStart(), "ALICE");

    // Logging off with reset forgets the user seen since launch, not the stored default.
    transport_->applyTransition(TarvoTransportTransition::transitionToState(TarvoTransportStateLogoff::logoffState()));
    EXPECT_FALSE(TarvoTransportStateStartup::lastSeenUserSinceStart());
    EXPECT_EQ(platform::UserDefaults::standard().string(TarvoTransportStateStartup::kLastSeenUserKey), "ALICE");
    EXPECT_FALSE(transport_->isReadyForRequests());
    EXPECT_EQ(observer->count("runningStateDidStop"), 1u);
    TarvoTransportStateStartup::clearLastSeenUser();
    EXPECT_FALSE(platform::UserDefaults::standard().string(TarvoTransportStateStartup::kLastSeenUserKey));
}

TEST_F(TransportUnit, StopLeavesRunningWithoutAnnouncingItAndIsNoLongerReady) {
    auto observer = RecordingObserver::create();
    transport_ = TarvoTransport::create(TarvoTransportStateRunning::runningState(), true);
    transport_->addStateObserver(observer);
    ASSERT_TRUE(transport_->isReadyForRequests());
    transport_->stop();
    EXPECT_EQ(transport_->state(), nullptr);
    EXPECT_FALSE(transport_->isReadyForRequests());
    EXPECT_FALSE(observer->has("runningStateDidStop"));

    // With no state at all a request still gets its answer.
    std::atomic<int> code{0};
    transport_->enqueueRequestForAppId(149, 0, bytesOf("x"), nullptr,
                                       [&](std::int32_t, const platform::Data&, int failure) { code = failure; });
    EXPECT_TRUE(waitFor([&] { return code.load() == 1; }));
}

// Every state but Startup and Running fails requests at once with code 1, in the order enqueued.
TEST_F(TransportUnit, StatesWithoutSessionFailRequestsAtOnceInOrder) {
    const std::vector<std::shared_ptr<TarvoTransportState>> states = {
        TarvoTransportStateDisconnected::disconnectState(), TarvoTransportStateLogoff::logoffStateNoReset(),
        TarvoTransportStateTTLExpired::expiredState(), TarvoTransportStateAuthFailed::authFailedState(),
        TarvoTransportStateAuthFailed::authFailedStateAndNeedsVfob()};
    transport_ = TarvoTransport::create(nullptr, true);
    for (const auto& state : states) {
        SCOPED_TRACE(state->className());
        transport_->moveToState(state);
        std::mutex resultsMutex;
        std::vector<std::string> results;
        auto record = [&](std::string result) {
            std::lock_guard guard(resultsMutex);
            results.push_back(std::move(result));
        };
        transport_->enqueueRequestForAppId(149, 0, bytesOf("one"), nullptr,
                                           [&](std::int32_t id, const platform::Data& payload, int failure) {
                                               record(std::to_string(id) + ":" + textOf(payload) + ":" +
                                                      std::to_string(failure));
                                           });
        transport_->enqueueTerminalLock("pw", [&](int notAnswered, int result) {
            record("lock:" + std::to_string(notAnswered) + ":" + std::to_string(result));
        });
        transport_->enqueueCitrixLogin(platform::Value::dictionary({{"a", 1}}), nullptr,
                                       [&](std::int32_t id, const platform::Data& payload, int failure) {
                                           record("citrix:" + std::to_string(id) + ":" +
                                                  std::to_string(payload.size()) + ":" + std::to_string(failure));
                                       });
        transport_->enqueueRequestForAppId(150, 0, 0, bytesOf("two"), nullptr,
                                           [&](std::int32_t id, const platform::Data& payload, int failure) {
                                               record(std::to_string(id) + ":" + textOf(payload) + ":" +
                                                      std::to_string(failure));
                                           });
        ASSERT_TRUE(waitFor([&] {
            std::lock_guard guard(resultsMutex);
            return results.size() == 4;
        }));
        std::lock_guard guard(resultsMutex);
        EXPECT_EQ(results, (std::vector<std::string>{"149:one:1", "lock:1:3", "citrix:0:0:1", "150:two:1"}));
        EXPECT_EQ(transport_->state(), state);
    }
}

TEST_F(TransportUnit, MovesAndRequestsReachTheStatesInTheOrderMade) {
    auto a = journalState("A");
    auto b = journalState("B");
    auto c = journalState("C");
    transport_ = TarvoTransport::create(nullptr, true);
    transport_->moveToState(a);
    transport_->enqueueRequestForAppId(1, 0, bytesOf("1"), nullptr, nullptr);
    transport_->moveToState(b);
    transport_->enqueueRequestForAppId(2, 0, bytesOf("2"), nullptr, nullptr);
    transport_->moveToState(c);
    ASSERT_TRUE(waitFor([&] { return transport_->state() == c; }));
    std::vector<std::string> seen;
    for (const auto& event : journal())
        if (event.find("request") != std::string::npos || event.find("didBecomeActive") != std::string::npos)
            seen.push_back(event);
    EXPECT_EQ(seen, (std::vector<std::string>{"A.didBecomeActive", "A.request:1", "B.didBecomeActive", "B.request:2",
                                              "C.didBecomeActive"}));
}

// Ticks more than 10 s apart report the gap; the first tick after start never does.
TEST_F(TransportUnit, TicksReportGapsOfMoreThanTenSeconds) {
    auto a = journalState("A");
    transport_ = TarvoTransport::create(a, true);
    auto connection = TarvoConnection::create("IPHON_X-test", "localhost", 1);  // never started
    const struct {
        double advance;
        std::vector<std::string> expected;
    } ticks[] = {
        {0, {"A.timerRang"}},
        {10, {"A.timerRang"}},
        {11, {"A.inactive:11", "A.timerRang"}},
        {1, {"A.timerRang"}},
        {16, {"A.inactive:16", "A.timerRang"}},
    };
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.advance);
        platform::Clock::advance(tick.advance);
        journal_->clear();
        transport_->tarvoConnectionTimerRang(*connection);
        EXPECT_EQ(journal(), tick.expected);
        EXPECT_EQ(transport_->lastSeen(), static_cast<std::int64_t>(platform::Date::now().secondsSince1970));
    }
}

TEST_F(TransportUnit, ApplicationBecomingActiveReachesTheStateThenAsksForAHeartbeat) {
    auto a = journalState("A");
    transport_ = TarvoTransport::create(a, true);
    journal_->clear();
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    ASSERT_TRUE(waitFor([&] { return journal().size() == 2; }));
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.applicationDidBecomeActive", "A.needsHeartbeat"}));
    EXPECT_TRUE(waitForLines("Application did become active"));

    // Once stopped the transport no longer listens.
    transport_->stop();
    journal_->clear();
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    transport_->moveToState(journalState("B"));  // queued after anything the post would have queued
    ASSERT_TRUE(waitFor([&] { return !journal().empty(); }));
    EXPECT_EQ(journal().front(), "B.willBecomeActive");
}

TEST_F(TransportUnit, ObserversReceiveOnlyTheProtocolsTheyDeclare) {
    // Declares nothing, though it has methods of the same names.
    struct Undeclared : platform::Object {
        std::atomic<int> calls{0};
        void runningStateDidStart() { ++calls; }
        void launchStateDidComplete() { ++calls; }
    };
    // Declares the running protocol only.
    struct RunningOnly : platform::Object, TarvoTransportStateRunningObserver {
        std::atomic<int> started{0};
        std::atomic<int> completed{0};
        void runningStateDidStart() override { ++started; }
        void launchStateDidComplete() { ++completed; }
    };
    auto undeclared = std::make_shared<Undeclared>();
    auto runningOnly = std::make_shared<RunningOnly>();
    auto gone = RecordingObserver::create();
    transport_ = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
    transport_->addStateObserver(undeclared);
    transport_->addStateObserver(runningOnly);
    transport_->addStateObserver(runningOnly);  // once only
    transport_->addStateObserver(gone);
    transport_->addStateObserver(nullptr);
    gone.reset();
    EXPECT_EQ(transport_->stateObservers().size(), 2u);

    transport_->applyTransition(TarvoTransportTransition::transitionToState(TarvoTransportStateStartup::startup()));
    EXPECT_EQ(undeclared->calls, 0);
    EXPECT_EQ(runningOnly->started, 1);
    EXPECT_EQ(runningOnly->completed, 0);

    transport_->removeStateObserver(runningOnly);
    EXPECT_EQ(transport_->observersFor<TarvoTransportStateRunningObserver>().size(), 0u);
}

TEST_F(TransportUnit, IdentityOfTheSession) {
    transport_ = TarvoTransport::create(nullptr, false);
    EXPECT_FALSE(transport_->canRelogin());
    EXPECT_FALSE(transport_->loggedInPassword());
    for (const std::string& password :
         std::vector<std::string>{"x", "Pa55-word", "pässwörd mit Leerzeichen", std::string(300, 'q')}) {
        transport_->setLoggedInPassword(password);
        EXPECT_EQ(transport_->loggedInPassword(), password);
    }
    transport_->setLoggedInPassword(std::string());
    EXPECT_FALSE(transport_->loggedInPassword());

    transport_->setLoggedInUsername("ALICE");
    EXPECT_FALSE(transport_->canRelogin());
    transport_->setLoggedInSecret("s3cr3t");
    EXPECT_TRUE(transport_->canRelogin());
    EXPECT_FALSE(transport_->isProbablyUsingWifi());  // not ready for requests
    EXPECT_EQ(transport_->deviceId(), transport_->userStore()->deviceId());
    EXPECT_FALSE(transport_->deviceId().empty());
}

// The watch asks for a heartbeat 15 s after the last read, again every 5 s while nothing comes,
// and cuts the connection after more than 30 s of silence.
TEST(ConnectionMonitor, HeartbeatsAndCutOnSilence) {
    ConnectionMonitor monitor;
    EXPECT_EQ(monitor.monitor(0, 1'000), ConnectionMonitor::Nothing);  // never read: never cut
    const struct {
        std::int64_t lastRead;
        std::int64_t now;
        int expected;
    } steps[] = {
        {100, 114, 0}, {100, 115, 1}, {100, 116, 0}, {100, 119, 0}, {100, 120, 1}, {100, 124, 0},
        {100, 125, 1}, {100, 130, 1}, {100, 131, 2},
        // A frame read since the last heartbeat: quiet again for 15 s.
        {140, 141, 0}, {140, 154, 0}, {140, 155, 1}, {140, 159, 0}, {140, 160, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.lastRead) + "/" + std::to_string(step.now));
        EXPECT_EQ(monitor.monitor(step.lastRead, step.now), step.expected);
    }
}

}  // namespace

namespace {

using transport_test::GatewayScenario;

struct RequestOutcome {
    std::mutex mutex;
    std::optional<std::string> reply;
    std::optional<int> failure;
    platform::Date failedAt;
    TarvoResponseCallback responseCallback() {
        return [this](std::int32_t applicationId, const platform::Data& request, const platform::Data& response,
                      platform::Date) {
            std::lock_guard guard(mutex);
            reply = std::to_string(applicationId) + ":" + textOf(request) + ":" + textOf(response);
        };
    }
    TarvoErrorCallback errorCallback() {
        return [this](std::int32_t, const platform::Data&, int code) {
            std::lock_guard guard(mutex);
            failure = code;
            failedAt = platform::Date::now();
        };
    }
    bool answered() {
        std::lock_guard guard(mutex);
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
    EXPECT_EQ(ack->applicationId, -55);
    EXPECT_EQ(ack->applicationArgument, 55);
    EXPECT_EQ(ack->messageId, 9001);
    EXPECT_TRUE(ack->signedFrame && ack->signatureValid);

    // A multi-push: each record delivered under its own id, one acknowledgement of type 11 with
    // the count and each record's message id.
    observer_->clear();
    gateway_->sendMultiPush({{200, 31, {'a'}}, {101, 32, {'b', 'b'}}}, 77);
    ASSERT_TRUE(waitFor([&] { return observer_->pushes().size() == 2; }));
    EXPECT_EQ(observer_->pushes()[0].applicationId, 200);
    EXPECT_EQ(textOf(observer_->pushes()[1].payload), "bb");
    auto multiAck = frame([](const auto& f) { return f.type == 11; });
    ASSERT_TRUE(multiAck);
    EXPECT_EQ(multiAck->requestType, 153);
    EXPECT_EQ(multiAck->messageId, 77);
    EXPECT_EQ(multiAck->body, (std::vector<std::uint8_t>{0, 0, 0, 2, 0, 0, 0, 31, 0, 0, 0, 32}));

    // The credentials reached the observers, never a log line.
    expectNeverLogged(kPassword);
    expectNeverLogged(kVfob);
    expectNeverLogged(*secret);
    for (const auto& event : transport_->log()->events()) {
        EXPECT_EQ(event.find(kPassword), std::string::npos) << event;
        EXPECT_EQ(event.find(*secret), std::string::npos) << event;
    }
}

TEST_F(TransportScenario, UnansweredRequestTimesOutBetweenSixtyAndSixtyFiveSeconds) {
    gateway_->setHandler(149, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        return std::optional<testgateway::Reply>();
    });
    ASSERT_TRUE(login());
    RequestOutcome outcome;
    transport_->enqueueRequestForAppId(149, 0, bytesOf("lost"), outcome.responseCallback(), outcome.errorCallback());
    ASSERT_TRUE(frame([](const auto& f) { return f.applicationId == 149; }));
    const platform::Date written = platform::Date::now();
    ASSERT_TRUE(waitForLines("Heartbeat returned after"));
    for (int second = 1; second <= 70 && !outcome.answered(); ++second) {
        ASSERT_TRUE(tick());
        // The watch asks for a heartbeat every 15 s of quiet; its answer must come before time
        // moves on, as it would on a live line.
        if (second % 15 == 0) {
            ASSERT_TRUE(waitForLines("Heartbeat returned after", 1 + second / 15)) << second;
        }
        if (second >= 60) waitFor([&] { return outcome.answered(); }, 0.2);
    }
    ASSERT_TRUE(outcome.answered());
    EXPECT_EQ(outcome.failure, 2);
    const double after = outcome.failedAt.timeIntervalSince(written);
    EXPECT_GT(after, 60);
    EXPECT_LE(after, 65);
    // Heartbeats kept the connection up meanwhile.
    EXPECT_EQ(stateName(), "TarvoTransportStateRunning");
}

TEST_F(TransportScenario, SilentGatewayGetsHeartbeatsThenTheConnectionIsCut) {
    ASSERT_TRUE(login());
    ASSERT_TRUE(frame(isHeartbeat));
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
            EXPECT_TRUE(waitFor([&] { return countFrames(isHeartbeat) == expectedHeartbeats; })) << second;
        }
    }
    EXPECT_EQ(countFrames(isHeartbeat), 5u);
    EXPECT_EQ(countLines("Connection monitor needs disconnect"), 0u);
    EXPECT_EQ(stateName(), "TarvoTransportStateRunning");

    gateway_->setRefuseConnections(true);  // so that the reconnection that follows stays down
    ASSERT_TRUE(tick());
    EXPECT_TRUE(waitForLines("Connection monitor needs disconnect"));
    EXPECT_TRUE(waitForState("TarvoTransportStateDisconnected"));
    // Leaving Running ended the request's wait: not delivered.
    ASSERT_TRUE(waitFor([&] { return outcome.answered(); }));
    EXPECT_EQ(outcome.failure, 1);
    EXPECT_FALSE(transport_->isReadyForRequests());
}

TEST_F(TransportScenario, StopWhileRunningFailsOutstandingRequestsWithoutAnnouncingTheStop) {
    gateway_->setHandler(149, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
        return std::optional<testgateway::Reply>(testgateway::Reply{});
    });
    ASSERT_TRUE(login());
    gateway_->setHoldReplies(true);
    RequestOutcome outcome;
    transport_->enqueueRequestForAppId(149, 0, bytesOf("held"), outcome.responseCallback(), outcome.errorCallback());
    ASSERT_TRUE(frame([](const auto& f) { return f.applicationId == 149; }));
    transport_->stop();
    ASSERT_TRUE(waitFor([&] { return outcome.answered(); }));
    EXPECT_EQ(outcome.failure, 1);
    EXPECT_FALSE(observer_->has("runningStateDidStop"));
    EXPECT_FALSE(transport_->isReadyForRequests());
    EXPECT_TRUE(waitForLines("Transport stopped"));
}

}  // namespace
