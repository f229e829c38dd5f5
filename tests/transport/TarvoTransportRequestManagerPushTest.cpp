// The request manager: pushes and their acknowledgements, the terminal lock, foreground activity.
#include "tests/transport/TarvoTransportRequestManagerTestSupport.h"

namespace request_manager_test {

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

}  // namespace request_manager_test
