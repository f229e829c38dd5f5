/*
 * Turns one event object into a model: the constructor runs the four static getters once over the
 * same JSON, and each reads its key through one shared lookup. A missing key or a value that is no
 * text therefore ends in that field's default, not in an error.
 */
#include "src/markets/IBCM/F2IBCMEventModel.h"

#include "src/foundation/kxlib/NSDateKXAdditions.h"

namespace {

// The pointer is borrowed, so callers copy the text and never keep it. The dictionary test comes
// before the lookup, so find runs on dictionaries alone.
const std::string* eventText(const platform::Value& json, const char* key) {
    const auto* value = json.isDictionary() ? json.find(key) : nullptr;
    return value ? value->string() : nullptr;
}

}  // namespace

F2IBCMEventModel::F2IBCMEventModel(const platform::Value& json)
    : m_type(getType(json)), m_description(getDescription(json)), m_dateTime(getDateTime(json)), m_sentiment(getSentiment(json)) {}

std::string F2IBCMEventModel::getType(const platform::Value& json) {
    const auto* value = eventText(json, "eventType");
    return value ? *value : std::string();
}

std::string F2IBCMEventModel::getDescription(const platform::Value& json) {
    const auto* value = eventText(json, "eventDesc");
    return value ? *value : std::string();
}

std::optional<platform::Date> F2IBCMEventModel::getDateTime(const platform::Value& json) {
    const auto* value = eventText(json, "eventTime");
    return value ? NSDateKXAdditions::dateFromISO8601DateString(*value) : std::nullopt;
}

// The match is exact, case included: "sentiment_positive" gives 0, just as a missing key does.
std::int32_t F2IBCMEventModel::getSentiment(const platform::Value& json) {
    const auto* value = eventText(json, "sentiment");
    if (!value) return kSentimentNeutral;
    if (*value == "SENTIMENT_POSITIVE") return kSentimentPositive;
    if (*value == "SENTIMENT_NEGATIVE") return kSentimentNegative;
    return kSentimentNeutral;
}
