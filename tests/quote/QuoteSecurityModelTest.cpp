// The quote model against the demo services on the virtual clock: when it asks, what the quote view
// and the quote transaction fill in, failures, observers, and the derived texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "src/foundation/Utility/Security.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "tests/quote/QuoteTestSupport.h"

namespace {

using quote_test::RecordingObserver;
using quote_test::waitFor;
using testgateway::ViewServices;

class QuoteSecurityModelTest : public quote_test::QuoteScenario {
protected:
    std::shared_ptr<QuoteSecurityModel> open(const std::string& ticker, const std::shared_ptr<RecordingObserver>& observer) {
        auto model = QuoteSecurityModel::create(ticker, services());
        model->addObserver(observer);
        return model;
    }
    std::size_t viewRequests() const { return views_->countRequests(ViewServices::kViewAndDataFunctionId); }
};

TEST_F(QuoteSecurityModelTest, AsksAtCreationAndFiveSecondsLaterThenOnlyWhenAsked) {
    auto observer = std::make_shared<RecordingObserver>();
    auto model = QuoteSecurityModel::create("ABC US Equity", services());
    model->addObserver(observer);
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 1 && !quotes_->transactionRequests().empty(); }));
    EXPECT_EQ(viewRequests(), 1u);
    EXPECT_EQ(views_->requests().back().arguments.at(0).second, "ABC US Equity");
    EXPECT_EQ(quotes_->transactionRequests().front().rfind("6|COMPANY|ABC US Equity|F|DS192|", 0), 0u);

    // The gateway's heartbeats are answered as the seconds pass: on a slow machine the virtual
    // clock would otherwise run past the silence limit and cut the connection under the requests.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(liveTick());
    EXPECT_EQ(observer->count("loaded"), 1u);
    ASSERT_TRUE(liveTick());  // 5 s: asked again, unforced: the view and the quote are young enough to be kept
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 2; }));
    EXPECT_EQ(viewRequests(), 1u);
    EXPECT_EQ(quotes_->transactionRequests().size(), 1u);

    model->requestData(false);  // within the 10 s of an unforced request: still kept
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 3; }));
    EXPECT_EQ(viewRequests(), 1u);
    model->requestData(true);  // forced: age 0, the stored view first, then the live one
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 4 && quotes_->transactionRequests().size() == 2; }));
    EXPECT_EQ(viewRequests(), 2u);
    EXPECT_EQ(observer->count("loaded cached"), 1u);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(liveTick());
    EXPECT_EQ(viewRequests(), 2u);  // no timer of its own
}

TEST_F(QuoteSecurityModelTest, NothingIsAskedWhileTheTransportIsNotReady) {
    // Connected, but not taking requests: what the model sent now would still reach the gateway.
    transport_->setIsReadyForRequests(false);
    auto observer = std::make_shared<RecordingObserver>();
    auto model = open("ABC US Equity", observer);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tick());  // past the second request's 5 s
    // The ticks wait for the connection only: the model's own timer of those seconds runs on the
    // main loop, and has to have run before the transport takes requests again.
    ASSERT_TRUE(waitFor([&] { return isQuiet(); }));
    transport_->setIsReadyForRequests(true);
    ASSERT_TRUE(waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(viewRequests(), 0u);
    EXPECT_TRUE(quotes_->transactionRequests().empty());
    EXPECT_TRUE(observer->lines.empty());
    // The owner's own refresh asks once the transport is back.
    model->requestData(false);
    EXPECT_TRUE(waitFor([&] { return observer->count("loaded") == 1 && viewRequests() == 1; }));
}

TEST_F(QuoteSecurityModelTest, QuoteViewLabelsFillTheirProperties) {
    auto observer = std::make_shared<RecordingObserver>();
    auto model = open("ABC US Equity", observer);
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 1; }));
    std::string nameSeen;
    auto watch = model->security()->keyValueObservable().observe("name", [&](const platform::KeyValueChange& change) {
        nameSeen = change.newValue.stringValue();
    });

    EXPECT_TRUE(model->lastPrice());
    EXPECT_EQ(model->lastPrice(), model->securityLastPrice());
    EXPECT_EQ(model->absoluteChange().value_or("").substr(0, 1).find_first_of("+-"), 0u);
    EXPECT_EQ(model->percentageChange().value_or("").back(), '%');
    EXPECT_TRUE(model->todaysHigh() && model->todaysLow() && model->todaysVolume());
    EXPECT_EQ(model->lastUpdate(), std::optional<std::string>("14:35:02"));
    EXPECT_TRUE(model->fiftyTwoWeekHigh() && model->fiftyTwoWeekLow());
    EXPECT_NE(model->fiftyTwoWeekHigh(), model->todaysHigh());
    EXPECT_EQ(model->fiftyTwoWeekHighDate(), std::optional<std::string>("03/14/18"));  // the first "on"
    EXPECT_EQ(model->fiftyTwoWeekLowDate(), std::optional<std::string>("06/29/18"));   // the second
    EXPECT_EQ(model->price2Earnings(), std::optional<std::string>("18.40"));
    EXPECT_EQ(model->fiftyTwoWeekReturn(), std::optional<std::string>("+12.34%"));
    EXPECT_EQ(model->marketCap().value_or("").substr(model->marketCap()->size() - 1), "B");
    EXPECT_EQ(model->marketCap()->find('.') + 3, model->marketCap()->size() - 1);  // the later row ("%.2fB") wins
    EXPECT_EQ(model->securityType(), std::optional<std::string>("EQUITY"));
    EXPECT_FALSE(model->isIndex());
    EXPECT_EQ(model->securityName(), std::optional<std::string>("Example Corp"));
    EXPECT_EQ(model->security()->name(), std::optional<std::string>("Example Corp"));
    EXPECT_EQ(model->securityShortName(), std::optional<std::string>("EXAMPLE"));
    EXPECT_EQ(model->securityDescription(), std::optional<std::string>("Example Corp makes examples."));
    EXPECT_TRUE(model->securityOpen() && model->securityTime());

    // The next reply names it again: no change, nothing to hear. A new name is heard.
    model->requestData(true);
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 2; }));
    EXPECT_EQ(nameSeen, "");
    auto renamed = views_->lastAnswer();
    const std::string before = "Example Corp", after = "Renamed Corp";
    const auto at = std::search(renamed.begin(), renamed.end(), before.begin(), before.end());
    ASSERT_NE(at, renamed.end());
    std::copy(after.begin(), after.end(), at);
    views_->scriptPayload(renamed);
    model->requestData(true);
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 3; }));
    EXPECT_EQ(nameSeen, after);
    EXPECT_EQ(model->securityName(), std::optional<std::string>(after));

    auto index = open("XYZ Index", std::make_shared<RecordingObserver>());
    ASSERT_TRUE(waitFor([&] { return index->securityType().has_value(); }));
    EXPECT_TRUE(index->isIndex());
    EXPECT_EQ(index->tickerWithoutYellowKey(), "XYZ");
    EXPECT_EQ(model->tickerWithoutYellowKey(), "ABC US");
    EXPECT_EQ(model->keys().front(), model->mapForGroup(0).begin()->second);
    EXPECT_EQ(model->keys().size(), 14u);
    EXPECT_TRUE(model->mapForGroup(3).empty());
}

TEST_F(QuoteSecurityModelTest, OutOfSessionTextsFollowTheTradingPeriod) {
    struct Case {
        const char* ticker;
        std::int64_t time;  // UTC
        std::uint32_t period;
        const char* periodName;
        bool pre;
        bool post;
        bool time_;
    };
    const std::int64_t wednesday = 1552435200;  // 2019-03-13 00:00 UTC
    const Case cases[] = {
        {"PA US Equity", wednesday + 12 * 3600, 0, "Pre Market", true, false, true},
        {"PB US Equity", wednesday + 15 * 3600, 2, "Market Open", false, false, false},
        {"PC US Equity", wednesday + 22 * 3600, 1, "Post Market", false, true, true},
        {"PD US Equity", wednesday + 3 * 86400 + 15 * 3600, 3, "Market Closed", false, false, false},  // Saturday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticker);
        const std::int64_t at = c.time;
        quotes_->setClock([at] { return at; });
        auto observer = std::make_shared<RecordingObserver>();
        auto model = open(c.ticker, observer);
        ASSERT_TRUE(waitFor([&] { return model->kestrolanUniqueId().has_value(); }));
        EXPECT_EQ(model->tradingPeriod(), c.period);
        EXPECT_EQ(model->tradingPeriodNameString(), c.periodName);
        EXPECT_EQ(!model->lastPricePreSession().value_or("").empty(), c.pre);
        EXPECT_EQ(!model->percentChangePreSession().value_or("").empty(), c.pre);
        EXPECT_EQ(!model->lastPricePostSession().value_or("").empty(), c.post);
        EXPECT_EQ(model->tradingTimeString().has_value(), c.time_);
        EXPECT_EQ(model->displayFormat(), std::optional<std::string>("DECIMAL"));
        EXPECT_EQ(model->displayMinDP(), std::optional<std::string>("2"));
        EXPECT_EQ(model->displayMaxDP(), std::optional<std::string>("4"));
    }
}

TEST_F(QuoteSecurityModelTest, FailuresReachObserversWithTheProvidersType) {
    auto observer = std::make_shared<RecordingObserver>();
    auto unknown = open("BAD US Equity", observer);
    ASSERT_TRUE(waitFor([&] { return observer->count("failed 2") == 1; }));

    auto locks = testgateway::MarketDataLockServices::install(*gateway_);
    views_->setMarketDataLock(locks);
    locks->setAtDesktop(kUser, true);
    auto lockedObserver = std::make_shared<RecordingObserver>();
    auto locked = open("ABC US Equity", lockedObserver);
    ASSERT_TRUE(waitFor([&] { return lockedObserver->count("failed 0") == 1; }));
    EXPECT_FALSE(locked->lastPrice());

    // An out-of-session error changes nothing and tells no one.
    ASSERT_TRUE(waitFor([&] { return quotes_->transactionRequests().size() == 2; }));
    quotes_->scriptTransactionPayload("6|Unknown security|");
    locks->setAtDesktop(kUser, false);
    auto quiet = std::make_shared<RecordingObserver>();
    auto model = open("QT US Equity", quiet);
    ASSERT_TRUE(waitFor([&] { return quiet->count("loaded") == 1 && quotes_->transactionRequests().size() == 3; }));
    // The failed quote is answered first: a forced request made while it is on its way is its
    // duplicate and shares its answer.
    ASSERT_TRUE(waitFor([&] { return isQuiet(); }));
    model->requestData(true);  // the view again, then a quote that succeeds
    ASSERT_TRUE(waitFor([&] { return model->kestrolanUniqueId().has_value(); }));
    const std::size_t views = quiet->count("loaded") + quiet->count("loaded cached");
    EXPECT_EQ(quiet->count("changed"), views + 1);
}

TEST_F(QuoteSecurityModelTest, ObserversAreToldNewestFirstOverASnapshot) {
    auto first = std::make_shared<RecordingObserver>("first");
    auto second = std::make_shared<RecordingObserver>("second");
    auto gone = std::make_shared<RecordingObserver>("gone");
    std::vector<std::string> order;
    auto model = QuoteSecurityModel::create("ABC US Equity", services());
    model->addObserver(gone);
    model->addObserver(first);
    model->addObserver(second);
    model->addObserver(first);  // already there
    gone.reset();
    first->onChange = [&] { order.push_back("first"); };
    second->onChange = [&] {
        order.push_back("second");
        model->removeObserver(first);  // during the notification: the snapshot still has it
    };
    ASSERT_TRUE(waitFor([&] { return second->count("second: changed") >= 1; }));
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "second");
    EXPECT_EQ(order[1], "first");
    const std::size_t firstHeard = first->count("first: changed");
    model->requestData(true);
    ASSERT_TRUE(waitFor([&] { return second->count("second: changed") >= 3; }));
    EXPECT_EQ(first->count("first: changed"), firstHeard);
}

TEST_F(QuoteSecurityModelTest, QuoteLineRepliesKeepTheLastValidModel) {
    auto observer = std::make_shared<RecordingObserver>();
    auto model = open("DEF US Equity", observer);
    EXPECT_FALSE(model->isQuoteLineDataStatusKnown());
    model->requestQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return observer->count("line dated") == 1; }));
    ASSERT_TRUE(model->isQuoteLineDataAvailable());
    const auto valid = model->quoteLineDataModel();
    EXPECT_EQ(model->quoteLineDataModel()->ancillarySectionLinkCommand(), std::optional<std::string>("DEF LN Equity Q"));
    EXPECT_EQ(model->normalisedTicker(), "DEF US Equity");

    quotes_->setQuoteLineFault("rcode");
    model->requestQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return observer->count("line dated") == 2; }));
    EXPECT_EQ(model->quoteLineDataModel(), valid);
    EXPECT_TRUE(model->isQuoteLineDataStatusKnown());

    quotes_->setQuoteLineFault("noResponse");
    model->requestQuoteLineData();
    ASSERT_TRUE(waitFor([&] { return observer->count("line failed 1") == 1; }));
    EXPECT_EQ(model->quoteLineDataModel(), valid);
}

// A quote line asked for by one listing may name another, the primary one: that is the normalised
// ticker. A line that names the security's own parse key leaves it as it is.
TEST_F(QuoteSecurityModelTest, TheNormalisedTickerIsTheParseKeyTheQuoteLineNames) {
    struct Case {
        const char* ticker;
        const char* named;  // empty: the parse key asked for
        const char* normalised;
    };
    const Case cases[] = {{"ABC US Equity", "", "ABC US Equity"}, {"GHI US Equity", "GHI GR Equity", "GHI GR Equity"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticker);
        quotes_->setQuoteLineParseKey(c.named);
        auto observer = std::make_shared<RecordingObserver>();
        auto model = open(c.ticker, observer);
        EXPECT_EQ(model->normalisedTicker(), c.ticker);  // no quote line yet
        model->requestQuoteLineData();
        ASSERT_TRUE(waitFor([&] { return observer->count("line dated") == 1; }));
        EXPECT_EQ(model->normalisedTicker(), c.normalised);
    }
}

// The log tells when the quote view shown was made, as a date.
TEST_F(QuoteSecurityModelTest, AQuoteViewReplyIsLoggedWithItsTimeAsADate) {
    auto observer = std::make_shared<RecordingObserver>();
    auto model = open("ABC US Equity", observer);
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 1; }));
    const std::string logged = "requestComplete: ABC US Equity timestamp: ";
    ASSERT_EQ(countLines(logged), 1u);
    for (const auto& line : lines()) {
        const auto at = line.find(logged);
        if (at == std::string::npos) continue;
        const std::string when = line.substr(at + logged.size());
        const std::string shape = "0000-00-00 00:00:00 +0000";  // 0: any digit
        bool asShape = when.size() == shape.size();
        for (std::size_t i = 0; asShape && i < shape.size(); ++i)
            asShape = shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(when[i])) != 0 : when[i] == shape[i];
        EXPECT_TRUE(asShape) << when;
    }
}

// A trading period the client does not know is shown by the server's own name for it, trimmed.
TEST_F(QuoteSecurityModelTest, AnUnknownTradingPeriodShowsTheServersNameForIt) {
    quotes_->scriptTransactionPayload("0|PR287|HALT|PR288|  Trading Halt\n|ID059|EQ7|");
    auto observer = std::make_shared<RecordingObserver>();
    auto model = open("HLT US Equity", observer);
    ASSERT_TRUE(waitFor([&] { return model->kestrolanUniqueId().has_value(); }));
    EXPECT_EQ(model->tradingPeriod(), 4u);
    EXPECT_EQ(model->tradingPeriodNameString(), "Trading Halt");
}

// A ticker that would move the transaction's fields still gets its quote view, but no quote
// transaction goes out for it.
TEST_F(QuoteSecurityModelTest, ATickerThatWouldMoveTheTransactionsFieldsSendsOnlyTheView) {
    auto observer = std::make_shared<RecordingObserver>();
    auto model = open("ABC|PR005 US Equity", observer);
    ASSERT_TRUE(waitFor([&] { return observer->count("loaded") == 1; }));
    ASSERT_TRUE(waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(viewRequests(), 1u);
    EXPECT_TRUE(quotes_->transactionRequests().empty());
    EXPECT_EQ(countLines("Quote transaction not sent"), 1u);
}

// The derived texts need no gateway.
TEST(QuoteSecurityModelTexts, DerivedTexts) {
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    EXPECT_EQ(model->securityTickerString(), "ABC US Equity");
    const std::pair<const char*, const char*> volumes[] = {
        {"999999.9", "999999.9"}, {"1000000", "1.00MLN"}, {"2500000000", "2.50BLN"}, {"1000000000000", "1.00TRI"},
        {"1,500,000", "1.50MLN"},  // thousands separators are not the end of the number
    };
    for (const auto& [volume, text] : volumes) {
        model->setValueForKey("todaysVolume", volume);
        EXPECT_EQ(model->todaysVolumeString(), std::optional<std::string>(text)) << volume;
    }

    model->setLastPrice("100");
    EXPECT_EQ(model->lastPriceChange(), 0);  // the first price sets no change
    model->setLastPrice("101.5");
    EXPECT_DOUBLE_EQ(model->lastPriceChange(), 1.5);
    model->setLastPrice("1,234.50");
    model->setLastPrice("1,235.00");
    EXPECT_DOUBLE_EQ(model->lastPriceChange(), 0.5);

    model->setValueForKey("lastUpdateTimeAllSessions", "N.A.");
    EXPECT_FALSE(model->tradingTimeString());
    model->setValueForKey("lastUpdateTimeAllSessions", "  16:02:03 N.A.\n");
    EXPECT_EQ(model->tradingTimeString(), std::optional<std::string>("16:02:03"));
    model->setValueForKey("noSuchProperty", "x");
    EXPECT_FALSE(model->text("noSuchProperty"));
    EXPECT_EQ(model->tradingPeriod(), 0u);
    EXPECT_EQ(model->tradingPeriodNameString(), "Pre Market");
}

}  // namespace
