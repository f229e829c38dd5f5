// The request manager: frames out, replies and errors back, unmatched replies, time-outs.
#include "tests/transport/TarvoTransportRequestManagerTestSupport.h"

namespace request_manager_test {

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

}  // namespace request_manager_test
