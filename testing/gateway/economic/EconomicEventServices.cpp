/*
 * Answers event detail requests with one of two fixed releases, chosen by schedule id. The handler
 * that install registers passes the request text to answer, which records it, applies the scripted
 * fault, parses the text and builds the reply. The recorded requests and the fault are shared with
 * the calling test, so both are touched under the mutex.
 */
#include "testing/gateway/economic/EconomicEventServices.h"

#include <json/json.h>

#include "testing/gateway/GatewayJson.h"

namespace testgateway {

EconomicEventServices::EconomicEventServices(const Passkey&) {}

std::shared_ptr<EconomicEventServices> EconomicEventServices::install(TestGateway& gateway) {
    // The constructor is public so that make_shared can reach it, but a Passkey can be created
    // only inside this class, which makes install the way to get an instance.
    auto services = std::make_shared<EconomicEventServices>(Passkey{});
    gateway.setServiceHandler(kApplicationId, services,
                              [](EconomicEventServices& self, const GatewayFrame& request, const SessionInfo&) {
                                  return self.answer(request.bodyText());
                              });
    return services;
}

std::vector<std::string> EconomicEventServices::requests() const {
    std::lock_guard lock(economicEventMutex_);
    return requests_;
}

void EconomicEventServices::setFault(const std::string& fault) {
    std::lock_guard lock(economicEventMutex_);
    fault_ = fault;
}

std::optional<Reply> EconomicEventServices::answer(const std::string& body) {
    {
        // The body is recorded before the fault is checked, so a request left unanswered under
        // "silent" still shows up in requests(). The lock ends with this block; parsing and
        // building use locals alone.
        std::lock_guard lock(economicEventMutex_);
        requests_.push_back(body);
        if (fault_ == "silent") return std::nullopt;
    }
    const auto parsed = GatewayJson::parse(body);
    std::string schedule;
    // An id of another JSON type leaves schedule empty: a numeric 17 gets the "Unknown schedule"
    // reply, as does a body that does not parse.
    if (parsed && parsed->isObject() && (*parsed)["eventDetailRequest"].isObject()) {
        const auto& id = (*parsed)["eventDetailRequest"]["scheduleId"];
        if (id.isString()) schedule = id.asString();
    }
    Json::Value details(Json::objectValue);
    if (schedule == "17") {
        details["event"] = "Change in Nonfarm Payrolls";
        details["country"]["countryName"] = "United States";
        details["country"]["countryCode"] = "US";
        details["ticker"] = "NFP TCH Index";
        details["startDateTime"] = "2025-12-05T13:30:00Z";
        details["observationPeriod"] = "Nov";
        details["survey"] = "185K";
        details["actual"] = "210K";
        details["prior"] = "175K";
        details["revised"] = "180K";
        details["relevanceScore"] = "97.5";
    } else if (schedule == "18") {
        details["event"] = "Unemployment Rate";
        details["country"]["countryName"] = "United States";
        details["country"]["countryCode"] = "US";
        details["ticker"] = "USURTOT Index";
        details["startDateTime"] = "2025-12-05T13:30:00Z";
        details["observationPeriod"] = "Nov";
        details["survey"] = "4.2%";
        details["actual"] = "4.1%";
        details["prior"] = "4.2%";
        details["revised"] = "4.3%";
        details["relevanceScore"] = "88.1";
    } else {
        return Reply::ofText(R"({"errorResponse":{"code":1,"message":"Unknown schedule"}})");
    }
    Json::Value out(Json::objectValue);
    out["eventDetailResponse"]["eventDetails"] = details;
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace testgateway
