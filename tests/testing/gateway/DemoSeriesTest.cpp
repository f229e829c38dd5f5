#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <string>

#include "testing/gateway/ChartDataServices.h"
#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/alerts/AlertServices.h"
#include "testing/gateway/quote/QuoteServices.h"

namespace {

using namespace testgateway;

// The figure after the last occurrence of `before` in the text.
double figureAfter(const std::string& text, const std::string& before) {
    const auto at = text.rfind(before);
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + before.size());
}

// One security, one price: the alert's text, the quote's last price and its quote line, and the
// chart's last daily close all follow the same series, whatever day it is.
TEST(DemoSeriesTest, TheAlertTheQuoteAndTheChartQuoteOneSeries) {
    auto gateway = TestGateway::create({});
    auto queues = QueueServices::install(*gateway);
    auto alerts = AlertServices::install(*gateway, queues);
    auto quotes = QuoteServices::install(*gateway);
    auto charts = ChartDataServices::install(*gateway);

    struct Case {
        const char* security;
        const char* alertId;  // its demo alert, or none
    };
    for (const Case& c : {Case{"ABC US Equity", "ALRT-0001"}, Case{"XYZ US Equity", "ALRT-0002"}, Case{"QRS US Equity", nullptr}}) {
        SCOPED_TRACE(c.security);
        const double reference = DemoSeries::referencePrice(c.security);
        if (c.alertId) {
            const auto items = queues->items(AlertServices::kDemoOwner, "NOTIFICATIONS.ALRT.0");
            ASSERT_EQ(items.count(c.alertId), 1u);
            const auto entry = GatewayJson::parse(items.at(c.alertId).enrichment).value_or(Json::Value());
            EXPECT_NE(GatewayJson::write(entry).find(std::string(c.security) + " Last Price " + DemoSeries::money(reference)),
                      std::string::npos)
                << GatewayJson::write(entry);
        }
        // The quote trades within half a percent of the series, request after request.
        for (int i = 0; i < 20; ++i) {
            const std::string quote = quotes->transactionAnswer(std::string("6|COMPANY|") + c.security + "|F|PR005|");
            EXPECT_NEAR(figureAfter(quote, "|PR005|"), reference, reference * 0.0051) << quote;
        }
        const auto line = GatewayJson::parse(
            quotes->quoteLineAnswer(std::string(R"({"getQuoteLineDataRequest":{"parseKey":")") + c.security + "\"}}").value_or(""));
        ASSERT_TRUE(line);
        EXPECT_NEAR(std::atof((*line)["getQuoteLineDataResponse"]["primaryValue"]["textValue"].asCString()), reference, reference * 0.0051);
        // The chart's daily bars end at the series' close.
        Json::Value ask(Json::objectValue);
        ask["getTicks"]["security"] = c.security;
        ask["getTicks"]["period"] = 3;
        ask["getTicks"]["days"] = 5;
        ask["getTicks"]["to"] = static_cast<Json::Int64>((DemoSeries::todayIndex() + 1) * DemoSeries::kDay - 1);
        const auto ticks = GatewayJson::parse(charts->answer(GatewayJson::write(ask)));
        ASSERT_TRUE(ticks);
        const auto& bars = (*ticks)["ticks"]["bars"];
        ASSERT_GE(bars.size(), 1u) << GatewayJson::write(*ticks);
        EXPECT_NEAR(bars[bars.size() - 1]["c"].asDouble(), reference, 0.0001);
    }
}

// A pushed price alert is a move of the price it names: the quote line a person opens from it
// shows the alert's price, the quote trades about it from then on, and the chart's last close is
// it. Without the moves (a gateway that does not share them) the series stays as it was.
TEST(DemoSeriesTest, APushedPriceAlertsPriceIsTheQuotesLastPrice) {
    auto gateway = TestGateway::create({});
    auto queues = QueueServices::install(*gateway);
    auto alerts = AlertServices::install(*gateway, queues);
    auto quotes = QuoteServices::install(*gateway);
    auto charts = ChartDataServices::install(*gateway);
    auto moves = std::make_shared<DemoSeries::Moves>();
    alerts->setPriceMoves(moves);
    quotes->setPriceMoves(moves);
    charts->setPriceMoves(moves);
    const std::string abc = "ABC US Equity";
    const auto lastPrice = [&] { return figureAfter(quotes->transactionAnswer("6|COMPANY|" + abc + "|F|PR005|"), "|PR005|"); };
    const auto lineValue = [&] {
        const auto line = GatewayJson::parse(
            quotes->quoteLineAnswer(R"({"getQuoteLineDataRequest":{"parseKey":")" + abc + "\"}}").value_or(""));
        return line ? std::atof((*line)["getQuoteLineDataResponse"]["primaryValue"]["textValue"].asCString()) : -1;
    };
    const auto chartClose = [&] {
        Json::Value ask(Json::objectValue);
        ask["getTicks"]["security"] = abc;
        ask["getTicks"]["period"] = 3;
        ask["getTicks"]["days"] = 5;
        ask["getTicks"]["to"] = static_cast<Json::Int64>((DemoSeries::todayIndex() + 1) * DemoSeries::kDay - 1);
        const auto ticks = GatewayJson::parse(charts->answer(GatewayJson::write(ask)));
        const auto& bars = (*ticks)["ticks"]["bars"];
        return bars.size() == 0 ? -1 : bars[bars.size() - 1]["c"].asDouble();
    };
    const double reference = DemoSeries::referencePrice(abc);
    EXPECT_NEAR(lastPrice(), reference, reference * 0.0051);

    const std::string id = alerts->triggerPriceMove("4101");
    const auto items = queues->items(AlertServices::kDemoOwner, "NOTIFICATIONS.ALRT.0");
    ASSERT_EQ(items.count(id), 1u);
    const std::string entry = GatewayJson::write(GatewayJson::parse(items.at(id).enrichment).value_or(Json::Value()));
    const double alerted = figureAfter(entry, abc + " Last Price ");
    ASSERT_GT(alerted, reference * 1.0051) << entry << ": the alert names a price the series was not at";
    EXPECT_EQ(lineValue(), alerted) << "the quote line opened from the alert";
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(lastPrice(), alerted, alerted * 0.0051);
    EXPECT_NEAR(chartClose(), alerted, 0.0001);
    // Another security keeps its own series.
    const double xyz = DemoSeries::referencePrice("XYZ US Equity");
    EXPECT_NEAR(figureAfter(quotes->transactionAnswer("6|COMPANY|XYZ US Equity|F|PR005|"), "|PR005|"), xyz, xyz * 0.0051);

    // A gateway whose quote services do not share the moves quotes the plain series.
    auto otherGateway = TestGateway::create({});
    auto otherQuotes = QuoteServices::install(*otherGateway);
    EXPECT_NEAR(figureAfter(otherQuotes->transactionAnswer("6|COMPANY|" + abc + "|F|PR005|"), "|PR005|"), reference, reference * 0.0051);
}

// The days before drift on the series' waves, and a weekend keeps Friday's close.
TEST(DemoSeriesTest, TheWeekendKeepsTheLastTradingDaysClose) {
    const std::int64_t saturday = 20456;  // 2026-01-03
    EXPECT_EQ(DemoSeries::lastTradingDay(saturday), saturday - 1);
    EXPECT_EQ(DemoSeries::lastTradingDay(saturday + 1), saturday - 1);
    EXPECT_EQ(DemoSeries::lastTradingDay(saturday + 2), saturday + 2);
    EXPECT_DOUBLE_EQ(DemoSeries::dayLevel("ABC US Equity", saturday - 1, saturday + 1), 100.40);
    EXPECT_NE(DemoSeries::dayLevel("ABC US Equity", saturday - 30, saturday), 100.40);
}

}  // namespace
