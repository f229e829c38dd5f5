// The historical-data service against the demo service: the body it sends, which replies reach
// the delegate (and on which thread), and failures passed on with their codes.

#include <gtest/gtest.h>

#include "platform/foundation/Thread.h"
#include "src/analysts/history/F2HstRtRequest.h"
#include "src/analysts/history/F2MobHstRtCoreService.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "tests/analysts/AnalystsTestSupport.h"

namespace {

using analysts_test::waitFor;

// Runs the history facade against the demo service: a test makes a facade with a recording
// delegate, asks for a ticker, and waits until the delegate's log shows the reply or the failure
// code. The requests recorded by history_ show what was sent and how often, so a reply that was
// dropped can be told from one that was never asked for. Faults, locks and held replies have to be
// set before the call they are meant to affect. The body and the keeping rules of the request are
// checked apart, with no login or transport.
class HistoricalDataServiceTest : public analysts_test::HistoryScenario {
protected:
    // With no shared requester the facade gets a new one of its own; pass the same requester to
    // send two facades through it.
    std::shared_ptr<F2MobHstRtCore> facade(const std::shared_ptr<analysts_test::RecordingHistoryDelegate>& delegate,
                                           std::shared_ptr<F2DataRequester> shared = nullptr) {
        auto core = F2MobHstRtCore::create(shared ? shared : requester());
        core->setDelegate(delegate);
        return core;
    }
    const std::vector<std::string> kFields{"PR296", "PR291", "PR005"};
};

TEST(HistoricalDataRequestTest, BodyCarriesTheArgumentsAndThePeriodName) {
    // The last two codes lie outside 0 to 5: 7 and -1 both give HR_WEEKLY, the name of code 1, so
    // an unknown code falls back to weekly instead of failing.
    const std::pair<int, const char*> periods[] = {{0, "HR_DAILY"},     {1, "HR_WEEKLY"},        {2, "HR_MONTHLY"},
                                                   {3, "HR_QUARTERLY"}, {4, "HR_SEMI_ANNUALLY"}, {5, "HR_ANNUALLY"},
                                                   {7, "HR_WEEKLY"},    {-1, "HR_WEEKLY"}};
    for (const auto& [code, name] : periods) {
        auto request = F2HstRtRequest::create();
        request->prepareForTickerString("NFP TCH Index", {"PR296", "PR005", "PR291"}, 20151205, 20251205, code);
        // The key is compared as one exact string, so the order counts: members are sorted by
        // name, while the field ids keep the caller's order, PR005 before PR291. The dates go out
        // as plain year-month-day numbers.
        EXPECT_EQ(request->requestKey(), std::string(R"({"dataRequest":{"fieldIds":["PR296","PR005","PR291"],"fromTime":20151205,)") +
                                             R"("period":")" + name + R"(","symbol":"NFP TCH Index","toTime":20251205}})")
            << code;
        EXPECT_EQ(request->appId(), 355);
    }
    auto request = F2HstRtRequest::create();
    // An empty dictionary passes both checks, so neither depends on what the reply holds.
    EXPECT_TRUE(request->isSuccessResponse(platform::Value::dictionary()));
    EXPECT_TRUE(request->canStoreOfflineResponse(platform::Value::dictionary()));
    // Kept copies expire: their keys carry dates, so copies kept for ever pile up daily.
    EXPECT_EQ(request->responseCacheExpiryTimeInSeconds(), 30.0 * 86400);
}

TEST_F(HistoricalDataServiceTest, DemoReplyReachesTheDelegateOnTheMainThreadNeverInsideTheCall) {
    auto delegate = std::make_shared<analysts_test::RecordingHistoryDelegate>();
    auto core = facade(delegate);
    core->retrieveHistRtData("NFP TCH Index", kFields, 20241231, 20250231, 2);
    // Read straight after the call, before waitFor: a delegate called from inside
    // retrieveHistRtData would already have left a line.
    EXPECT_TRUE(delegate->lines.empty());
    ASSERT_TRUE(waitFor([&] { return delegate->lines.size() == 1; }));
    // The 3 is the size of the field data array, matching the three ids in kFields; the dates sit
    // inside the entries.
    EXPECT_EQ(delegate->lines[0], "data NFP TCH Index 3");
    EXPECT_TRUE(delegate->onMain[0]);
    ASSERT_EQ(history_->requests().size(), 1u);
    // The impossible end date 20250231 is sent as given; the client does not correct it.
    EXPECT_EQ(history_->requests()[0], R"({"dataRequest":{"fieldIds":["PR296","PR291","PR005"],"fromTime":20241231,)"
                                       R"("period":"HR_MONTHLY","symbol":"NFP TCH Index","toTime":20250231}})");
    // 20250231 counts as the last day of February: January and February.
    for (const auto& field : delegate->data[0].asArray()) {
        if (field["fieldId"].stringValue() == "PR296") {
            EXPECT_EQ(field["date"].size(), 2u);
        }
    }
    // A delivered reply clears the in-flight request, unlike the failure in
    // MarketDataLockArrivesAsCodeThree.
    EXPECT_EQ(core->service()->inFlightHistRtDataRequest(), nullptr);
}

TEST_F(HistoricalDataServiceTest, KeptCopyFirstThenLiveAndASecondCallDropsTheFirstsLiveReply) {
    auto shared = requester();
    {  // Warm the kept copy for the payrolls.
        auto warm = std::make_shared<analysts_test::RecordingHistoryDelegate>();
        auto core = facade(warm, shared);
        // The same ticker, fields, dates and period as the first call below, since the request key
        // is built from these.
        core->retrieveHistRtData("NFP TCH Index", kFields, 20250101, 20251231, 2);
        ASSERT_TRUE(waitFor([&] { return warm->lines.size() == 1; }));
    }
    auto delegate = std::make_shared<analysts_test::RecordingHistoryDelegate>();
    auto core = facade(delegate, requester());  // a new requester has delivered nothing yet
    // Both live replies are held until both requests are out. Otherwise the first ticker's live
    // reply could arrive before the second call and add a line.
    gateway_->setHoldReplies(true);
    core->retrieveHistRtData("NFP TCH Index", kFields, 20250101, 20251231, 2);
    core->retrieveHistRtData("USURTOT Index", kFields, 20250101, 20251231, 2);
    // One request from the warm-up and two from this facade: finding a kept copy does not spare
    // the live request.
    ASSERT_TRUE(waitFor([&] { return history_->requests().size() == 3; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return delegate->lines.size() == 2; }));
    EXPECT_EQ(delegate->lines[0], "data NFP TCH Index 3");  // the kept copy, given during the first call
    EXPECT_EQ(delegate->lines[1], "data USURTOT Index 3");
    // Expected to time out: a third line would be the first ticker's live reply.
    EXPECT_FALSE(waitFor([&] { return delegate->lines.size() > 2; }, 0.3));
}

TEST_F(HistoricalDataServiceTest, DuplicateCallSendsOnceAndDeliversOnce) {
    auto delegate = std::make_shared<analysts_test::RecordingHistoryDelegate>();
    auto core = facade(delegate);
    gateway_->setHoldReplies(true);
    core->retrieveHistRtData("USURTOT Index", kFields, 20250101, 20251231, 2);
    // The first request must have reached the service, and its reply be held, before the call is
    // repeated; with the reply already in, the second call would not be a duplicate of a pending
    // one.
    ASSERT_TRUE(waitFor([&] { return history_->requests().size() == 1; }));
    core->retrieveHistRtData("USURTOT Index", kFields, 20250101, 20251231, 2);
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return delegate->lines.size() == 1; }));
    EXPECT_FALSE(waitFor([&] { return delegate->lines.size() > 1; }, 0.3));
    EXPECT_EQ(history_->requests().size(), 1u);
}

TEST_F(HistoricalDataServiceTest, FailuresAndOddRepliesAsTheDelegateHearsThem) {
    struct Case {
        const char* fault;
        const char* ticker;
        const char* heard;
    };
    // Only "error" reaches the failure callback. A reply without field data is still delivered as
    // data, and the recorder writes "none" because the value is no array; an unknown security
    // gives an empty array, written as 0.
    const Case cases[] = {
        {"error", "NFP TCH Index", "fail 0"},
        {"noFieldData", "NFP TCH Index", "data NFP TCH Index none"},
        {"", "QRS US Equity", "data QRS US Equity 0"},  // unknown securities: empty field data
    };
    for (const auto& c : cases) {
        // The cases share history_, so the fault is set anew on each pass, before the facade asks.
        history_->setFault(c.fault);
        auto delegate = std::make_shared<analysts_test::RecordingHistoryDelegate>();
        auto core = facade(delegate);
        core->retrieveHistRtData(c.ticker, kFields, 20250101, 20251231, 2);
        ASSERT_TRUE(waitFor([&] { return !delegate->lines.empty(); })) << c.fault;
        EXPECT_EQ(delegate->lines[0], c.heard) << c.fault;
    }
}

TEST_F(HistoricalDataServiceTest, MarketDataLockArrivesAsCodeThree) {
    auto lock = testgateway::MarketDataLockServices::install(*gateway_);
    // The lock is set for kUser, the user the scenario's owner is created with.
    lock->setAtDesktop(kUser, true);
    history_->setMarketDataLock(lock);
    auto delegate = std::make_shared<analysts_test::RecordingHistoryDelegate>();
    auto core = facade(delegate);
    core->retrieveHistRtData("NFP TCH Index", kFields, 20250101, 20251231, 2);
    ASSERT_TRUE(waitFor([&] { return !delegate->lines.empty(); }));
    EXPECT_EQ(delegate->lines[0], "fail 3");
    EXPECT_NE(core->service()->inFlightHistRtDataRequest(), nullptr);  // a failure leaves it waiting
}

}  // namespace
