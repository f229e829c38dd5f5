/*
 * Builds an economic event model from a dictionary. The text fields share one converter, which
 * takes strings and numbers and yields none for other values; the ticker is then completed with
 * its suffix, and the time is parsed from a string.
 */
#include "src/shell/core/F2ECOEventDetailModel.h"

#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

F2ECOEventDetailModel::Text F2ECOEventDetailModel::textFromValue(const platform::Value* value) {
    // Callers pass the result of find straight in, so a null pointer counts as no value.
    if (!value) return std::nullopt;
    if (const auto* text = value->string()) return *text;
    if (value->isNumber()) return value->stringValue();
    return std::nullopt;
}

std::shared_ptr<F2ECOEventDetailModel> F2ECOEventDetailModel::initWithDictionary(const platform::Value& dictionary) {
    auto model = std::make_shared<F2ECOEventDetailModel>();
    if (!dictionary.isDictionary()) return model;
    model->eventName = textFromValue(dictionary.find("event"));
    model->countryCode = textFromValue(dictionary.find("countryCode"));
    model->ticker = textFromValue(dictionary.find("ticker"));
    static constexpr std::string_view kSuffix = " Index";
    // The size is compared first, so the subtraction cannot wrap for a ticker shorter than the
    // six-character suffix. "GDP" becomes "GDP Index", "GDP Index" stays as it is, and an empty
    // ticker stays empty.
    if (model->ticker && !model->ticker->empty() &&
        !(model->ticker->size() >= kSuffix.size() && model->ticker->compare(model->ticker->size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0))
        *model->ticker += kSuffix;
    if (const auto* end = dictionary.find("endDateTime"); end && end->string())
        model->time = NSDateKXAdditions::dateFromISO8601DateString(*end->string());
    model->observationPeriod = textFromValue(dictionary.find("observationPeriod"));
    model->survey = textFromValue(dictionary.find("survey"));
    model->actual = textFromValue(dictionary.find("actual"));
    model->prior = textFromValue(dictionary.find("prior"));
    model->revised = textFromValue(dictionary.find("revised"));
    model->relevance = textFromValue(dictionary.find("relevanceScore"));
    return model;
}
