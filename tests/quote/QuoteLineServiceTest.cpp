// The quote-line service and core against the demo service: one live request in flight, the kept
// reply first on a core's first refresh, and each way a refresh can fail.

#include <gtest/gtest.h>

#include "src/quote/API/F2QuoteLineCoreService.h"
#include "src/quote/API/F2QuoteLineDataServiceRequest.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "tests/quote/QuoteTestSupport.h"

namespace {

using quote_test::waitFor;

class QuoteLineServiceTest : public quote_test::QuoteScenario {
protected:
    std::shared_ptr<F2QuoteLineCore> core(const std::string& ticker,
                                          const std::shared_ptr<quote_test::RecordingCoreDelegate>& delegate) {
        auto made = F2QuoteLineCore::create(F2QuoteLineCore::makeDataRequester(transport_, owner_), ticker);
        made->setDelegate(delegate);
        return made;
    }
};

TEST_F(QuoteLineServiceTest, RequestCarriesTheTickerAndProtocolVersion) {
    auto request = F2QuoteLineDataServiceRequest::create();
    request->prepareServiceRequestForTickerString("ABC US Equity");
    EXPECT_EQ(request->requestKey(), R"({"getQuoteLineDataRequest":{"parseKey":"ABC US Equity","protocolVersion":4}})");
    EXPECT_EQ(request->appId(), 337);
    EXPECT_TRUE(request->canGetOfflineResponse());
    EXPECT_TRUE(request->canGetLiveResponse());
    EXPECT_TRUE(request->isSuccessResponse(platform::Value::dictionary({{"getQuoteLineDataResponse", platform::Value::dictionary()}})));
    EXPECT_FALSE(request->canStoreOfflineResponse(platform::Value::dictionary({{"other", 1}})));
}

TEST_F(QuoteLineServiceTest, TwoQuickRefreshesSendOneLiveRequest) {
    auto delegate = std::make_shared<quote_test::RecordingCoreDelegate>();
    auto line = core("ABC US Equity", delegate);
    gateway_->setHoldReplies(true);
    line->refreshQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return quotes_->quoteLineRequests().size() == 1; }));
    line->refreshQuoteLineData();
    EXPECT_EQ(countLines("Ignored spec request"), 1u);
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return !delegate->lines.empty(); }));
    EXPECT_EQ(quotes_->quoteLineRequests().size(), 1u);
    EXPECT_EQ(delegate->lines.size(), 1u);
    EXPECT_EQ(delegate->lines[0].substr(delegate->lines[0].size() - 5), "valid");
    EXPECT_EQ(countLines("Cleared data request"), 1u);
}

TEST_F(QuoteLineServiceTest, KeptReplyComesFirstOnlyOnACoresFirstRefresh) {
    auto warm = std::make_shared<quote_test::RecordingCoreDelegate>();
    auto first = core("ABC US Equity", warm);
    first->refreshQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return warm->lines.size() == 1; }));

    auto delegate = std::make_shared<quote_test::RecordingCoreDelegate>();
    auto second = core("ABC US Equity", delegate);
    second->refreshQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return delegate->lines.size() == 2; }));
    EXPECT_EQ(delegate->lines[0], warm->lines[0]);  // the kept copy of the first reply
    EXPECT_NE(delegate->lines[1], warm->lines[0]);  // then a live one (the demo walk moved)
    second->refreshQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return delegate->lines.size() >= 3; }));
    EXPECT_EQ(quotes_->quoteLineRequests().size(), 3u);
    // A second kept copy would have come first, repeating the reply kept last.
    EXPECT_NE(delegate->lines[2], delegate->lines[1]);
}

TEST_F(QuoteLineServiceTest, EachFailureAsTheDelegateAndTheLogSeeIt) {
    struct Case {
        const char* fault;
        const char* heard;
        bool errorLogged;
    };
    const Case cases[] = {
        {"rcode", "invalid", false},        // a reply that parses, not valid
        {"noResponse", "did not get", true},  // not a success: code 0
        {"locked", "did not get", false},     // market data locked: code 3, no error text
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        quotes_->setQuoteLineFault(c.fault);
        auto delegate = std::make_shared<quote_test::RecordingCoreDelegate>();
        // A ticker of its own, so that no kept copy answers first.
        auto line = core("F" + std::to_string(n++) + " US Equity", delegate);
        const std::size_t errorsBefore = countLines("Error: Could not obtain Quote Line Data");
        line->refreshQuoteLineData();
        ASSERT_TRUE(waitFor([&] { return !delegate->lines.empty(); }));
        EXPECT_NE(delegate->lines[0].find(c.heard), std::string::npos) << delegate->lines[0];
        EXPECT_EQ(countLines("Error: Could not obtain Quote Line Data") - errorsBefore, c.errorLogged ? 1u : 0u);
    }

    // Without a connection and without a kept reply: code 4, which is routine and not logged.
    quotes_->setQuoteLineFault("");
    transport_->stop();
    auto delegate = std::make_shared<quote_test::RecordingCoreDelegate>();
    auto line = core("OFF US Equity", delegate);
    const std::size_t errorsBefore = countLines("Error: ");
    line->refreshQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return !delegate->lines.empty(); }));
    EXPECT_EQ(delegate->lines, std::vector<std::string>{"did not get"});
    EXPECT_EQ(countLines("Error: "), errorsBefore);
}

// A request the gateway never answers fails at the transport's time-out (code 1): routine, so the
// client hears "did not get" and nothing is logged as an error.
TEST_F(QuoteLineServiceTest, ATimedOutRequestIsHeardWithoutAnErrorLogged) {
    quotes_->setQuoteLineFault("silent");
    auto delegate = std::make_shared<quote_test::RecordingCoreDelegate>();
    auto line = core("TMO US Equity", delegate);
    line->refreshQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return quotes_->quoteLineRequests().size() == 1; }));
    // The transport gives up 60 s after the frame was written; the heartbeats go on meanwhile.
    for (int i = 0; i < 70 && delegate->lines.empty(); ++i) ASSERT_TRUE(liveTick());
    ASSERT_TRUE(waitFor([&] { return !delegate->lines.empty(); }));
    EXPECT_EQ(delegate->lines, std::vector<std::string>{"did not get"});
    EXPECT_EQ(countLines("Cleared data request"), 1u);
    EXPECT_EQ(countLines("Error: "), 0u);
}

// A request replaced in flight by a newer one: its late answer, a reply or an error alike, is
// dropped; the newer one's is heard.
TEST_F(QuoteLineServiceTest, ALateAnswerOfAReplacedRequestIsDropped) {
    struct Case {
        const char* fault;    // for the replaced request and the newer one
        const char* heard;    // what the newer one's answer tells
        const char* barrier;  // the answer to a third request, a different outcome, heard last
        const char* last;
    };
    const Case cases[] = {
        {"", "model", "rcode", "invalid"},
        {"noResponse", "did not get", "", "valid"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        const std::string tag = std::to_string(n++);
        quotes_->setQuoteLineFault(c.fault);
        auto delegate = std::make_shared<quote_test::RecordingCoreDelegate>();
        auto line = core("LA" + tag + " US Equity", delegate);
        const std::size_t asked = quotes_->quoteLineRequests().size();
        const std::size_t dropped = countLines("Dropped data request");
        const std::size_t cleared = countLines("Cleared data request");
        gateway_->setHoldReplies(true);
        line->refreshQuoteLineData();
        ASSERT_TRUE(waitFor([&] { return quotes_->quoteLineRequests().size() == asked + 1; }));
        line->service()->requestQuoteLineDataForTickerString("LB" + tag + " US Equity");  // now the one in flight
        ASSERT_TRUE(waitFor([&] { return quotes_->quoteLineRequests().size() == asked + 2; }));
        gateway_->setHoldReplies(false);
        ASSERT_TRUE(waitFor([&] {
            return countLines("Dropped data request") == dropped + 1 && countLines("Cleared data request") == cleared + 1;
        }));

        // One more round trip, told apart by its outcome: whatever the two answers led to was heard before it.
        quotes_->setQuoteLineFault(c.barrier);
        line->service()->requestQuoteLineDataForTickerString("LC" + tag + " US Equity");
        ASSERT_TRUE(waitFor([&] {
            return !delegate->lines.empty() && delegate->lines.back().ends_with(std::string(" ") + c.last);
        }));
        ASSERT_EQ(delegate->lines.size(), 2u) << delegate->lines.front() << " ... " << delegate->lines.back();
        EXPECT_EQ(delegate->lines.front().rfind(c.heard, 0), 0u) << delegate->lines.front();
        EXPECT_FALSE(delegate->lines.front().ends_with(std::string(" ") + c.last));
    }
}

}  // namespace
