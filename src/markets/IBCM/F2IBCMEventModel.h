#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

// One development of a covered company, read once from the service's event object: "eventType",
// "eventDesc" ("" when absent), "eventTime" (ISO 8601; none when absent or unreadable) and
// "sentiment" (1 positive, 2 negative, 0 anything else).
class F2IBCMEventModel {
public:
    static constexpr std::int32_t kSentimentNeutral = 0;
    static constexpr std::int32_t kSentimentPositive = 1;
    static constexpr std::int32_t kSentimentNegative = 2;

    explicit F2IBCMEventModel(const platform::Value& json);

    const std::string& type() const { return m_type; }
    const std::string& description() const { return m_description; }
    const std::optional<platform::Date>& dateTime() const { return m_dateTime; }
    std::int32_t sentiment() const { return m_sentiment; }

    static std::string getType(const platform::Value& json);
    static std::string getDescription(const platform::Value& json);
    static std::optional<platform::Date> getDateTime(const platform::Value& json);
    static std::int32_t getSentiment(const platform::Value& json);

private:
    std::string m_type;
    std::string m_description;
    std::optional<platform::Date> m_dateTime;
    std::int32_t m_sentiment = kSentimentNeutral;
};
