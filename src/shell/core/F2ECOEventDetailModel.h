#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace platform {
class Value;
}

// An economic release as its detail screen shows it (texts as the server formatted them). Filled
// by the economic feature (from the "/ECO" command's "ecoEvent" object or the event service's
// reply) and by the economic alert's detail, field by field.
struct F2ECOEventDetailModel {
    using Text = std::optional<std::string>;
    Text ticker, eventName, countryName, countryCode, observationPeriod, survey, surveyMedian, surveyHigh, surveyLow, actual, prior,
        revised, relevance, surprise, surpriseOneStdDev;
    std::optional<platform::Date> time;
    std::int32_t subscriptionType = 0;

    // The command form: "event", "countryCode", "ticker" (" Index" appended unless it ends so),
    // "endDateTime" (ISO 8601), "observationPeriod", "survey", "actual", "prior", "revised",
    // "relevanceScore". Texts are taken as they are, numbers as their JSON text; other values
    // (and a value that is no dictionary) leave the field empty.
    static std::shared_ptr<F2ECOEventDetailModel> initWithDictionary(const platform::Value& dictionary);
    // A value as a text field: a string, a number's text, else none.
    static Text textFromValue(const platform::Value* value);
};
