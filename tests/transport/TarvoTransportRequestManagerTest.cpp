#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/transport/TarvoTransport/TarvoTransportRequestManager.h"
#include "src/transport/TarvoTransport/TarvoTransportState.h"

namespace {

using platform::Data;
using Transaction = std::shared_ptr<TarvoTransaction>;

Data requestManagerBytes(const std::string& text) { return Data(text.begin(), text.end()); }

void requestManagerAppendBigEndian(Data& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Records what the manager tells its observers (synchronously, on the caller's thread).
class RequestManagerTestObserver : public platform::Object,
                                   public TarvoTransportRequestManagerObserver,
                                   public TarvoTransportRequestManagerPushObserver,
                                   public TarvoTransportRequestManagerActivityObserver {
public:
    void tarvoTransportRequestManagerHeartbeatStateDidChange(TarvoTransportRequestManager&, int state) override {
        gradeChanges.push_back(state);
    }
    void tarvoTransportRequestManagerHeartbeatWillBeLater(TarvoTransportRequestManager&, double waited) override {
        lateHeartbeats.push_back(waited);
    }
    void tarvoTransportRequestManagerHeartbeatDidArrive(TarvoTransportRequestManager&, double roundTrip) override {
        roundTrips.push_back(roundTrip);
    }
    void tarvoTransportRequestManagerDidLockTerminal(TarvoTransportRequestManager&) override { ++terminalLocks; }
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager&, const Data& payload,
                                                    std::int32_t applicationId) override {
        pushes.emplace_back(applicationId, payload);
    }
    void tarvoTransportRequestManagerHasForegroudActivity(TarvoTransportRequestManager&) override { ++hasActivity; }
    void tarvoTransportRequestManagerNoForegroudActivity(TarvoTransportRequestManager&) override { ++noActivity; }

    std::vector<int> gradeChanges;
    std::vector<double> lateHeartbeats;
    std::vector<double> roundTrips;
    std::vector<std::pair<std::int32_t, Data>> pushes;
    int terminalLocks = 0;
    int hasActivity = 0;
    int noActivity = 0;
};

// A state that stands in for the transport's current state: its observers are the test's.
class RequestManagerTestState : public TarvoTransportState {
public:
    std::vector<std::shared_ptr<platform::Object>> observers() const override {
        if (!isActiveState()) return {};
        return {observer};
    }
    std::shared_ptr<RequestManagerTestObserver> observer = std::make_shared<RequestManagerTestObserver>();
};

// One callback result, with whether it ran on the thread that drove the manager.
struct RequestManagerOutcome {
    enum Kind { Response, Error, TerminalLock } kind;
    std::int32_t applicationId = 0;
    Data request;
    Data payload;
    int code = 0;    // error code, or the terminal lock's not-answered code
    int result = 0;  // terminal lock
    bool onCallerThread = false;
};

// Collects asynchronous callbacks; tests wait on it with a time-out.
class RequestManagerRecorder : public std::enable_shared_from_this<RequestManagerRecorder> {
public:
    TarvoResponseCallback response() {
        return [self = shared_from_this()](std::int32_t applicationId, const Data& request, const Data& response,
                                           platform::Date) {
            self->add({RequestManagerOutcome::Response, applicationId, request, response});
        };
    }
    TarvoErrorCallback error() {
        return [self = shared_from_this()](std::int32_t applicationId, const Data& payload, int code) {
            self->add({RequestManagerOutcome::Error, applicationId, {}, payload, code});
        };
    }
    TarvoTerminalLockCallback terminalLock() {
        return [self = shared_from_this()](int notAnswered, int result) {
            self->add({RequestManagerOutcome::TerminalLock, 0, {}, {}, notAnswered, result});
        };
    }

    // The first `count` outcomes, once they have all arrived (fails the test after 10 s).
    std::vector<RequestManagerOutcome> waitFor(std::size_t count) {
        std::unique_lock lock(outcomesMutex_);
        const bool arrived =
            arrivedCondition_.wait_for(lock, std::chrono::seconds(10), [&] { return outcomes_.size() >= count; });
        EXPECT_TRUE(arrived) << "only " << outcomes_.size() << " of " << count << " callbacks arrived";
        return outcomes_;
    }

private:
    void add(RequestManagerOutcome outcome) {
        outcome.onCallerThread = std::this_thread::get_id() == caller_;
        {
            std::lock_guard lock(outcomesMutex_);
            outcomes_.push_back(std::move(outcome));
        }
        arrivedCondition_.notify_all();
    }

    const std::thread::id caller_ = std::this_thread::get_id();
    std::mutex outcomesMutex_;  // guards outcomes_
    std::condition_variable arrivedCondition_;
    std::vector<RequestManagerOutcome> outcomes_;
};

class TarvoTransportRequestManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1'700'000'000});
        state->setIsActiveState(true);
        manager->start();
    }
    void TearDown() override {
        manager->stop();
        platform::Clock::useReal();
    }

    // Moves the clock, firing the manager's five-second checks on the way.
    static void advance(double seconds) { platform::RunLoop::current().advance(seconds); }

    // What the connection does when it writes a frame: number it and report it written.
    void written(const Transaction& frame) {
        frame->messageId = ++lastMessageId;
        manager->connectionDidSend(frame);
    }

    static Transaction reply(const Transaction& request, Data payload = {}, std::int32_t requestType = 151) {
        auto frame = TarvoTransaction::transaction();
        frame->direction = 1;
        frame->type = TarvoTransaction::TypeResponse;
        frame->requestType = requestType;
        frame->messageId = request->messageId;
        frame->applicationId = request->applicationId;
        frame->applicationArgument = request->applicationArgument;
        frame->data = std::move(payload);
        return frame;
    }

    static Transaction push(std::int32_t type, std::int32_t applicationId, std::int32_t argument, Data payload) {
        auto frame = TarvoTransaction::transaction();
        frame->direction = 1;
        frame->type = type;
        frame->requestType = 151;
        frame->messageId = 4242;
        frame->applicationId = applicationId;
        frame->applicationArgument = argument;
        frame->data = std::move(payload);
        return frame;
    }

    Transaction request(std::int32_t applicationId, const std::string& payload, std::int32_t localFlags = 0) {
        return manager->requestForAppId(applicationId, 0, localFlags, requestManagerBytes(payload), recorder->response(),
                                        recorder->error());
    }

    std::shared_ptr<RequestManagerTestState> state = std::make_shared<RequestManagerTestState>();
    RequestManagerTestObserver& observer = *state->observer;
    std::shared_ptr<TarvoTransportRequestManager> manager = TarvoTransportRequestManager::create(state);
    std::shared_ptr<RequestManagerRecorder> recorder = std::make_shared<RequestManagerRecorder>();
    std::int32_t lastMessageId = 0;
};

TEST_F(TarvoTransportRequestManagerTest, RequestFrameCarriesFlagsAndAnswerReachesResponseCallbackOffThread) {
    auto frame = manager->requestForAppId(149, TarvoTransaction::FlagOnce, 0, requestManagerBytes("q"), recorder->response(),
                                          recorder->error());
    EXPECT_EQ(TarvoTransaction::TypeRequest, frame->type);
    EXPECT_EQ(151, frame->requestType);
    EXPECT_EQ(149, frame->applicationId);
    EXPECT_EQ(TarvoTransaction::FlagOnce, frame->flags);
    written(frame);

    EXPECT_EQ(nullptr, manager->connectionDidReceive(reply(frame, requestManagerBytes("answer"))));
    auto outcomes = recorder->waitFor(1);
    ASSERT_EQ(1u, outcomes.size());
    EXPECT_EQ(RequestManagerOutcome::Response, outcomes[0].kind);
    EXPECT_EQ(149, outcomes[0].applicationId);
    EXPECT_EQ(requestManagerBytes("q"), outcomes[0].request);
    EXPECT_EQ(requestManagerBytes("answer"), outcomes[0].payload);
    EXPECT_FALSE(outcomes[0].onCallerThread);
}

TEST_F(TarvoTransportRequestManagerTest, ErrorReplyGivesCodeThreeWithTheGatewaysText) {
    auto frame = request(149, "q");
    written(frame);
    auto notice = reply(frame, requestManagerBytes("Service unavailable"), TarvoTransaction::kRequestTypeNotice);
    notice->applicationId = 150;
    manager->connectionDidReceive(notice);

    auto outcomes = recorder->waitFor(1);
    ASSERT_EQ(1u, outcomes.size());
    EXPECT_EQ(RequestManagerOutcome::Error, outcomes[0].kind);
    EXPECT_EQ(150, outcomes[0].applicationId);  // the reply's
    EXPECT_EQ(requestManagerBytes("Service unavailable"), outcomes[0].payload);
    EXPECT_EQ(TarvoTransportFailureErrorReply, outcomes[0].code);
    EXPECT_FALSE(outcomes[0].onCallerThread);
}

TEST_F(TarvoTransportRequestManagerTest, FirstEntryInTableOrderTakesAReplyAndUnmatchedRepliesAreDropped) {
    auto first = request(10, "first");
    auto second = request(20, "second");
    first->messageId = second->messageId = 7;
    manager->connectionDidSend(first);
    manager->connectionDidSend(second);

    auto unmatched = reply(first);
    unmatched->messageId = 8;
    EXPECT_EQ(nullptr, manager->connectionDidReceive(unmatched));
    manager->connectionDidReceive(reply(first, requestManagerBytes("r")));
    manager->stop();

    auto outcomes = recorder->waitFor(2);
    ASSERT_EQ(2u, outcomes.size());
    for (const auto& outcome : outcomes) {
        if (outcome.applicationId == 10) {
            EXPECT_EQ(RequestManagerOutcome::Response, outcome.kind);
        } else {
            EXPECT_EQ(RequestManagerOutcome::Error, outcome.kind);
            EXPECT_EQ(TarvoTransportFailureNotDelivered, outcome.code);
            EXPECT_EQ(requestManagerBytes("second"), outcome.payload);
        }
    }
}

// Each request ends exactly once: by a time-out (code 2) or, when none happened, at stop (code 1).
TEST_F(TarvoTransportRequestManagerTest, RequestTimesOutSixtySecondsAfterItWasWritten) {
    struct Case {
        std::optional<double> writtenAt;  // seconds after start; none: never written
        double checkedAt;
        int code;
    } cases[] = {
        {4, 60, TarvoTransportFailureNotDelivered},    // 56 s: not yet
        {0, 60, TarvoTransportFailureNotDelivered},    // exactly 60 s is not over the limit
        {4, 65, TarvoTransportFailureTimedOut},        // 61 s at the check at 65
        {std::nullopt, 600, TarvoTransportFailureNotDelivered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkedAt);
        auto caseRecorder = std::make_shared<RequestManagerRecorder>();
        auto caseManager = TarvoTransportRequestManager::create(state);
        caseManager->start();
        auto frame = caseManager->requestForAppId(149, 0, 0, requestManagerBytes("q"), caseRecorder->response(),
                                                  caseRecorder->error());
        double now = 0;
        if (c.writtenAt) {
            advance(*c.writtenAt);
            now = *c.writtenAt;
            frame->messageId = 1;
            caseManager->connectionDidSend(frame);
        }
        advance(c.checkedAt - now);
        caseManager->stop();

        auto outcomes = caseRecorder->waitFor(1);
        ASSERT_EQ(1u, outcomes.size());
        EXPECT_EQ(RequestManagerOutcome::Error, outcomes[0].kind);
        EXPECT_EQ(c.code, outcomes[0].code);
        EXPECT_EQ(requestManagerBytes("q"), outcomes[0].payload);
        EXPECT_FALSE(outcomes[0].onCallerThread);
    }
}

TEST_F(TarvoTransportRequestManagerTest, HeartbeatRoundTripGradesTheConnection) {
    struct Case {
        double roundTrip;
        int grade;
    } cases[] = {{10, 0}, {10.5, 1}, {30.5, 2}, {50.5, 3}, {2, 0}};
    int previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roundTrip);
        observer.gradeChanges.clear();
        observer.roundTrips.clear();
        auto frame = manager->requestForHeartbeat();
        EXPECT_TRUE(frame->isHeartbeat());
        written(frame);
        platform::Clock::advance(c.roundTrip);  // no check runs: the reply comes first
        manager->connectionDidReceive(reply(frame));

        EXPECT_EQ(c.grade, manager->heartbeatState());
        EXPECT_DOUBLE_EQ(c.roundTrip, manager->heartbeatLastRoundTripTime());
        EXPECT_EQ(std::vector<double>{c.roundTrip}, observer.roundTrips);
        EXPECT_EQ(c.grade == previous ? std::vector<int>{} : std::vector<int>{c.grade}, observer.gradeChanges);
        previous = c.grade;
    }
}

TEST_F(TarvoTransportRequestManagerTest, HeartbeatObserversHearNothingWhileTheStateIsNotCurrent) {
    state->setIsActiveState(false);
    auto frame = manager->requestForHeartbeat();
    written(frame);
    platform::Clock::advance(12);
    manager->connectionDidReceive(reply(frame));
    EXPECT_EQ(1, manager->heartbeatState());
    EXPECT_TRUE(observer.roundTrips.empty());
    EXPECT_TRUE(observer.gradeChanges.empty());
}

TEST_F(TarvoTransportRequestManagerTest, UnansweredHeartbeatFailsBetweenFiftyAndFiftyFiveSeconds) {
    auto frame = manager->requestForHeartbeat();
    written(frame);

    advance(50);  // checks at 5 .. 50: late, not failed
    EXPECT_EQ(0, manager->heartbeatState());
    EXPECT_TRUE(observer.roundTrips.empty());
    ASSERT_FALSE(observer.lateHeartbeats.empty());
    EXPECT_DOUBLE_EQ(50, observer.lateHeartbeats.back());

    advance(5);
    EXPECT_EQ(3, manager->heartbeatState());
    EXPECT_DOUBLE_EQ(-1, manager->heartbeatLastRoundTripTime());
    EXPECT_EQ(std::vector<double>{-1}, observer.roundTrips);
    EXPECT_EQ(std::vector<int>{3}, observer.gradeChanges);

    // Its reply, now late, matches nothing.
    manager->connectionDidReceive(reply(frame));
    EXPECT_EQ(1u, observer.roundTrips.size());
}

TEST_F(TarvoTransportRequestManagerTest, PushesAreDeliveredUnderTheirEffectiveIdAndAcknowledged) {
    struct Case {
        std::int32_t type, applicationId, argument, deliveredAs;
        bool acknowledged;
    } cases[] = {
        {TarvoTransaction::TypePush, 0, 786, -786, true},
        {TarvoTransaction::TypePush, 101, 3, 101, true},
        {TarvoTransaction::TypePushNoAck, 0, 55, -55, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deliveredAs);
        observer.pushes.clear();
        auto ack = manager->connectionDidReceive(push(c.type, c.applicationId, c.argument, requestManagerBytes("body")));
        ASSERT_EQ(1u, observer.pushes.size());
        EXPECT_EQ(c.deliveredAs, observer.pushes[0].first);
        EXPECT_EQ(requestManagerBytes("body"), observer.pushes[0].second);
        ASSERT_EQ(c.acknowledged, ack != nullptr);
        if (!ack) continue;
        EXPECT_EQ(TarvoTransaction::TypePushAck, ack->type);
        EXPECT_EQ(TarvoTransaction::kRequestTypeAck, ack->requestType);
        EXPECT_EQ(c.deliveredAs, ack->applicationId);
        EXPECT_EQ(c.argument, ack->applicationArgument);
        EXPECT_EQ(4242, ack->messageId);
        EXPECT_EQ(0, ack->flags);
        EXPECT_EQ(TarvoTransportDeviceInfo::transportVersion(), ack->applicationVersion);
        EXPECT_TRUE(ack->data.empty());
    }
}

TEST_F(TarvoTransportRequestManagerTest, MultiPushDeliversEachRecordAndAcknowledgesWhatWasRead) {
    auto record = [](Data& out, std::int32_t applicationId, std::int32_t messageId, const std::string& body) {
        requestManagerAppendBigEndian(out, applicationId);
        requestManagerAppendBigEndian(out, messageId);
        requestManagerAppendBigEndian(out, static_cast<std::int32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    };
    Data normal;
    requestManagerAppendBigEndian(normal, 2);
    record(normal, 200, 0x01020304, "a");
    record(normal, 0, 9, "bc");
    Data countZero;
    requestManagerAppendBigEndian(countZero, 0);
    countZero.push_back(0xff);
    Data runsPast;  // says three records, holds one whole and one cut short
    requestManagerAppendBigEndian(runsPast, 3);
    record(runsPast, 101, 5, "xyz");
    record(runsPast, 102, 6, "long body");
    runsPast.resize(runsPast.size() - 4);
    Data hugeLength;  // a length far beyond the payload
    requestManagerAppendBigEndian(hugeLength, 1);
    requestManagerAppendBigEndian(hugeLength, 101);
    requestManagerAppendBigEndian(hugeLength, 5);
    requestManagerAppendBigEndian(hugeLength, 0x7fffffff);

    struct Case {
        const char* name;
        Data payload;
        std::vector<std::pair<std::int32_t, Data>> delivered;
        Data ackPayload;
    } cases[] = {
        {"four bytes", {0, 0, 0, 1}, {}, {}},
        {"empty", {}, {}, {}},
        {"count zero", countZero, {}, {0, 0, 0, 0}},
        {"normal", normal, {{200, requestManagerBytes("a")}, {0, requestManagerBytes("bc")}}, {0, 0, 0, 2, 1, 2, 3, 4, 0, 0, 0, 9}},
        {"runs past", runsPast, {{101, requestManagerBytes("xyz")}}, {0, 0, 0, 3, 0, 0, 0, 5}},
        {"huge length", hugeLength, {}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer.pushes.clear();
        auto ack = manager->connectionDidReceive(push(TarvoTransaction::TypeMultiPush, 0, 12, c.payload));
        EXPECT_EQ(c.delivered, observer.pushes);
        ASSERT_NE(nullptr, ack);
        EXPECT_EQ(TarvoTransaction::TypeMultiPushAck, ack->type);
        EXPECT_EQ(TarvoTransaction::kRequestTypeAck, ack->requestType);
        EXPECT_EQ(0, ack->applicationId);  // the frame's own, not derived
        EXPECT_EQ(12, ack->applicationArgument);
        EXPECT_EQ(4242, ack->messageId);
        EXPECT_EQ(0, ack->flags);
        EXPECT_EQ(c.ackPayload, ack->data);
    }
}

TEST_F(TarvoTransportRequestManagerTest, TerminalLockTakesTwoSteps) {
    const std::string vfob = "Please log in using V-Fob";
    struct Case {
        const char* challengeReply;
        std::optional<std::string> lockReply;  // none: the challenge is refused
        int result;
        int terminalLocks;
    } cases[] = {
        {"0|4|ab|c|", std::string("0|"), 0, 1},
        {"0|4|ab|c|", vfob, 2, 0},
        {"0|4|ab|c|", std::string("1|Invalid password"), 1, 0},
        {"1|No challenge", std::nullopt, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.challengeReply);
        observer.terminalLocks = 0;
        auto caseRecorder = std::make_shared<RequestManagerRecorder>();
        auto challenge = manager->requestForTerminalLock("jdoe", "pw", "secret", caseRecorder->terminalLock());
        EXPECT_EQ(130, challenge->applicationId);
        EXPECT_EQ(55, challenge->applicationArgument);
        written(challenge);

        auto lock = manager->connectionDidReceive(reply(challenge, requestManagerBytes(c.challengeReply)));
        if (c.lockReply) {
            ASSERT_NE(nullptr, lock);
            EXPECT_EQ(0, lock->applicationId);
            EXPECT_EQ(57, lock->applicationArgument);
            written(lock);
            EXPECT_EQ(nullptr, manager->connectionDidReceive(reply(lock, requestManagerBytes(*c.lockReply))));
        } else {
            EXPECT_EQ(nullptr, lock);
        }

        auto outcomes = caseRecorder->waitFor(1);
        ASSERT_EQ(1u, outcomes.size());
        EXPECT_EQ(RequestManagerOutcome::TerminalLock, outcomes[0].kind);
        EXPECT_EQ(0, outcomes[0].code);
        EXPECT_EQ(c.result, outcomes[0].result);
        EXPECT_FALSE(outcomes[0].onCallerThread);
        EXPECT_EQ(c.terminalLocks, observer.terminalLocks);
    }
}

TEST_F(TarvoTransportRequestManagerTest, TerminalLockNotDeliveredGivesTheFailureCode) {
    auto challenge = manager->requestForTerminalLock("jdoe", "pw", "secret", recorder->terminalLock());
    manager->connectionDidFailSending(challenge, 5);
    auto outcomes = recorder->waitFor(1);
    ASSERT_EQ(1u, outcomes.size());
    EXPECT_EQ(TarvoTransportFailureNotDelivered, outcomes[0].code);
    EXPECT_EQ(3, outcomes[0].result);
}

TEST_F(TarvoTransportRequestManagerTest, ForegroundCounterReportsActivityOnceAndItsEndOnce) {
    auto answered = request(1, "a", TarvoTransaction::LocalFlagForeground);
    auto failed = request(2, "b", TarvoTransaction::LocalFlagForeground);
    auto background = request(3, "c");
    auto neverWritten = request(4, "d", TarvoTransaction::LocalFlagForeground);
    written(answered);
    written(failed);
    written(background);
    EXPECT_EQ(1, observer.hasActivity);

    manager->connectionDidFailSending(neverWritten, 1);  // was never counted: still active
    manager->connectionDidReceive(reply(answered));
    manager->connectionDidReceive(reply(background));
    EXPECT_EQ(0, observer.noActivity);
    manager->connectionDidFailSending(failed, 1);
    EXPECT_EQ(1, observer.hasActivity);
    EXPECT_EQ(1, observer.noActivity);
    recorder->waitFor(4);
}

}  // namespace
