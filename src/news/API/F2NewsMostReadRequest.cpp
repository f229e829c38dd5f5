/*
 * Builds the most-read request from a numeric period and an optional ticker or topic. `create`
 * refuses an unknown period before it makes the object, then prepareWithTimeRange fills in the
 * body.
 */
#include "src/news/API/F2NewsMostReadRequest.h"

std::optional<std::string> F2NewsMostReadRequest::stringFromTimeRange(MostReadNewsTimeRange timeRange) {
    // The position in this array is the period's number, so the order must not change: 2 gives
    // "ONE_DAY".
    static const char* const texts[] = {"ONE_HOUR", "EIGHT_HOURS", "ONE_DAY", "ONE_WEEK", "ONE_MONTH", "ONE_YEAR"};
    // The type is unsigned, so this one test also catches a negative number: -1 arrives as
    // 4294967295.
    if (timeRange > 5) return std::nullopt;
    return texts[timeRange];
}

std::shared_ptr<F2NewsMostReadRequest> F2NewsMostReadRequest::create(MostReadNewsTimeRange timeRange, std::uint32_t numWanted,
                                                                     const std::string& ticker, const std::string& topic) {
    if (!stringFromTimeRange(timeRange)) return nullptr;
    auto request = std::make_shared<F2NewsMostReadRequest>();
    request->prepareWithTimeRange(timeRange, ticker, topic, numWanted);
    return request;
}

void F2NewsMostReadRequest::prepareWithTimeRange(MostReadNewsTimeRange timeRange, const std::string& ticker,
                                                 const std::string& topic, std::uint32_t numWanted) {
    auto body = platform::Value::dictionary({
        {"timeRange", stringFromTimeRange(timeRange).value_or("")},
        {"numResultsWanted", static_cast<std::int64_t>(numWanted)},
    });
    // At most one of the two is sent; with both empty the field is left out.
    if (!ticker.empty()) body["topicOrTicker"] = platform::Value::dictionary({{"ticker", ticker}});
    else if (!topic.empty()) body["topicOrTicker"] = platform::Value::dictionary({{"topic", topic}});
    setRequestDictionary(platform::Value::dictionary({{"MostReadRequest", body}}));
}
