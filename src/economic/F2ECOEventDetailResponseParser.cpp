/*
 * Copies the details of one release out of a service reply into a new model; a key that is absent
 * affects only its own field.
 */
#include "src/economic/F2ECOEventDetailResponseParser.h"

#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/shell/core/F2ECOEventDetailModel.h"

std::shared_ptr<F2ECOEventDetailModel> F2ECOEventDetailResponseParser::populateEventDetailFromDictionary(const platform::Value& reply) {
    const auto* response = reply.find("eventDetailResponse");
    const auto* details = response ? response->find("eventDetails") : nullptr;
    // Null is returned only when there is no dictionary to read; an empty one still gives a model.
    if (!details || !details->isDictionary()) return nullptr;
    // An absent key reaches textFromValue as a null pointer, so that function has to accept null.
    const auto text = [&](const char* key) { return F2ECOEventDetailModel::textFromValue(details->find(key)); };
    auto model = std::make_shared<F2ECOEventDetailModel>();
    model->eventName = text("event");
    const auto& country = (*details)["country"];
    model->countryName = F2ECOEventDetailModel::textFromValue(country.find("countryName"));
    model->countryCode = F2ECOEventDetailModel::textFromValue(country.find("countryCode"));
    model->ticker = text("ticker");
    // The start time is read only from a string; for anything else the model's time keeps its
    // initial value.
    if (const auto* start = details->find("startDateTime"); start && start->string())
        model->time = NSDateKXAdditions::dateFromISO8601DateString(*start->string());
    model->observationPeriod = text("observationPeriod");
    model->survey = text("survey");
    model->actual = text("actual");
    model->prior = text("prior");
    model->revised = text("revised");
    model->relevance = text("relevanceScore");
    return model;
}
