// Requests through the transaction layer over the test gateway: replies, cached replies, shared
// sends, the gateway's errors.
#include "tests/transport/TransactionGatewayTestSupport.h"

namespace txngw_test {

TEST_F(TransactionGatewayTest, ReplyTravelsAsAFrameAndComesBackParsedAndCached) {
    auto request = GwRequest::echo("6|ABC US|");
    request->once = true;
    auto recorder = std::make_shared<GwRecorder>();
    ASSERT_TRUE(start(request, recorder));
    ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));

    const auto result = recorder->all()[0].result;
    EXPECT_EQ(result->getErrorCode(), 0) << result->getErrorMessage();
    // Compares pointers: the result must carry the very request object that was started, not an
    // equal one.
    EXPECT_EQ(result->getRequest(), request);
    EXPECT_FALSE(result->getFromCache());
    EXPECT_TRUE(result->getComplete());
    auto response = std::dynamic_pointer_cast<GwResponse>(result->getResponse());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->echo, "6|ABC US|");

    auto sent = frame([&](const testgateway::GatewayFrame& f) { return f.bodyText() == "6|ABC US|"; });
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->applicationId, TransactionServices::kEchoApplicationId);
    // Masks the one bit under test, so other flags in the frame do not affect the check.
    EXPECT_EQ(sent->flags & 0x8, 0x8);
    // Asks with a newly built request of the same body, which shows that the cache matches on
    // content and not on the request object.
    EXPECT_TRUE(manager_->hasCachedResponse(GwRequest::echo("6|ABC US|")));
}

TEST_F(TransactionGatewayTest, FreshCachedReplyAnswersInsideStartAndNothingIsSent) {
    {
        // Fills the cache with one live reply. This is the single frame that the count at the end
        // allows.
        auto first = std::make_shared<GwRecorder>();
        start(GwRequest::echo("6|XYZ US|"), first);
        ASSERT_TRUE(waitFor([&] { return first->count() == 1; }));
    }
    for (const bool deferCacheCheck : {true, false}) {
        SCOPED_TRACE(deferCacheCheck ? "cache checked in the posted step" : "cache checked at once");
        auto request = GwRequest::echo("6|XYZ US|");
        auto recorder = std::make_shared<GwRecorder>();
        ASSERT_TRUE(start(request, recorder, true, deferCacheCheck));
        // There is no wait on purpose: the cached reply must be recorded by the time start
        // returns, for both ways of checking the cache.
        ASSERT_EQ(recorder->count(), 1u);
        const auto entry = recorder->all()[0];
        EXPECT_TRUE(entry.insideStart);
        EXPECT_TRUE(entry.result->getFromCache());
        EXPECT_TRUE(entry.result->getComplete());
        EXPECT_EQ(entry.result->getRequest(), request);
        // The serial is that of the priming reply. A new answer from the service would carry a
        // higher one, as the stale case below shows with 2.
        EXPECT_EQ(gwSerialOf(entry.result), "1");
    }
    // Flushes before counting, so a frame sent by mistake and still on its way would be counted
    // too.
    flushThroughGateway();
    EXPECT_EQ(framesWithBody(TransactionServices::kEchoApplicationId, "6|XYZ US|"), 1u);
}

TEST_F(TransactionGatewayTest, StaleCachedReplyGivesTwoCallbacks) {
    auto first = GwRequest::echo("6|QRS LN|");
    first->refreshTime = 0;
    auto firstRecorder = std::make_shared<GwRecorder>();
    start(first, firstRecorder);
    ASSERT_TRUE(waitFor([&] { return firstRecorder->count() == 1; }));
    ASSERT_TRUE(tick());  // one second later the reply is older than its refresh time

    // The second request sets the refresh time to 0 again, so the one-second-old copy counts as
    // stale and is answered from the cache and from the gateway.
    auto again = GwRequest::echo("6|QRS LN|");
    again->refreshTime = 0;
    auto recorder = std::make_shared<GwRecorder>();
    ASSERT_TRUE(start(again, recorder));
    // The stale copy came inside start; on a busy machine the live reply may have come too.
    ASSERT_GE(recorder->count(), 1u);
    ASSERT_TRUE(waitFor([&] { return recorder->count() == 2; }));

    const auto results = recorder->all();
    EXPECT_TRUE(results[0].insideStart);
    EXPECT_TRUE(results[0].result->getFromCache());
    // Not complete tells the receiver that another result will follow. The live reply then arrives
    // as complete, with serial 2.
    EXPECT_FALSE(results[0].result->getComplete());
    EXPECT_EQ(gwSerialOf(results[0].result), "1");
    EXPECT_FALSE(results[1].insideStart);
    EXPECT_FALSE(results[1].result->getFromCache());
    EXPECT_TRUE(results[1].result->getComplete());
    EXPECT_EQ(gwSerialOf(results[1].result), "2");
    EXPECT_EQ(framesWithBody(TransactionServices::kEchoApplicationId, "6|QRS LN|"), 2u);
}

TEST_F(TransactionGatewayTest, TwoIdenticalRequestsGiveOneFrameAndTwoCallbacks) {
    // Replies are held before the first start, so the second request is sure to begin while the
    // first is unanswered. Otherwise a quick reply could end the first one and leave no send to
    // share.
    gateway_->setHoldReplies(true);
    auto firstRequest = GwRequest::echo("6|DEF US|");
    auto secondRequest = GwRequest::echo("6|DEF US|");
    auto first = std::make_shared<GwRecorder>();
    auto second = std::make_shared<GwRecorder>();
    start(firstRequest, first, false);
    start(secondRequest, second, false);
    // Waits until the frame has reached the gateway before replies are released.
    ASSERT_TRUE(frame([](const testgateway::GatewayFrame& f) { return f.bodyText() == "6|DEF US|"; }));
    gateway_->setHoldReplies(false);

    ASSERT_TRUE(waitFor([&] { return first->count() == 1 && second->count() == 1; }));
    // One reply serves both callers, yet each result refers to its own caller's request, and the
    // equal serials below show the shared origin.
    EXPECT_EQ(first->all()[0].result->getRequest(), firstRequest);
    EXPECT_EQ(second->all()[0].result->getRequest(), secondRequest);
    EXPECT_EQ(gwSerialOf(first->all()[0].result), gwSerialOf(second->all()[0].result));
    flushThroughGateway();
    EXPECT_EQ(framesWithBody(TransactionServices::kEchoApplicationId, "6|DEF US|"), 1u);
}

TEST_F(TransactionGatewayTest, ErrorFramesAndErrorRepliesCarryTheGatewaysOwnTextAndCode) {
    struct Case {
        std::int32_t appId;
        std::string body;
        int code;
        std::string message;
    };
    // A numeric field gives the code: notice|12|Quota exceeded| yields 12 with its text, while a
    // notice without a number yields -1. Replies that cannot be parsed also yield -1 but get a
    // message from the parser: in raw|0|XYZ|2|ab| the status is 0, the key is XYZ and the
    // two-character value is ab, and the unknown key makes the whole reply an error.
    const std::vector<Case> cases = {
        // Error frames (request type 158): the gateway's words, never "Timed out".
        {TransactionServices::kEchoApplicationId, "notice|Service closed for maintenance", -1,
         "Service closed for maintenance"},
        {TransactionServices::kEchoApplicationId, "notice|12|Quota exceeded|", 12, "Quota exceeded"},
        {4999, "6|nobody serves this|", -1, "Unknown application 4999"},
        // Error replies of the service.
        {TransactionServices::kEchoApplicationId, "raw|7|", 7, ""},
        {TransactionServices::kEchoApplicationId, "raw|-3|Not entitled|", -3, "Not entitled"},
        {TransactionServices::kEchoApplicationId, "raw|x|", -1, "Failed to parse error code"},
        {TransactionServices::kEchoApplicationId, "raw|", -1, "Empty reply"},
        {TransactionServices::kEchoApplicationId, "raw|0|KEY|", -1, "No value for key 'KEY'"},
        {TransactionServices::kEchoApplicationId, "raw|0|XYZ|2|ab|", -1,
         "XYZ: Unrecognized field; key = 'XYZ'; value = 'ab'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto request = GwRequest::create(c.appId, c.body);
        auto recorder = std::make_shared<GwRecorder>();
        start(request, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));
        const auto result = recorder->all()[0].result;
        EXPECT_EQ(result->getErrorCode(), c.code);
        EXPECT_EQ(result->getErrorMessage(), c.message);
        // Must be false even for code -1: the gateway did answer, so these errors are kept apart
        // from a lost connection.
        EXPECT_FALSE(result->isConnectionError());
        EXPECT_TRUE(result->getComplete());
        // A failed reply must not be stored, or a later identical request could be answered with
        // the old error.
        EXPECT_FALSE(manager_->hasCachedResponse(request));
    }
}

TEST_F(TransactionGatewayTest, StatusOnlyReplies) {
    for (const auto& [code, message] : std::vector<std::pair<int, std::string>>{{0, ""}, {1013, "Folder is full"}}) {
        // The status is set before the request starts, since the reply is made from it. The code
        // is also part of the body, so the two rounds send different requests, 1|0| and 1|1013|,
        // and the second cannot be answered by the first one's reply.
        services_->setStatus(code, message);
        auto request = GwRequest::create(TransactionServices::kStatusApplicationId, "1|" + std::to_string(code) + "|");
        auto recorder = std::make_shared<GwRecorder>();
        start(request, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));
        EXPECT_EQ(recorder->all()[0].result->getErrorCode(), code);
        EXPECT_EQ(recorder->all()[0].result->getErrorMessage(), message);
    }
}

}  // namespace txngw_test
