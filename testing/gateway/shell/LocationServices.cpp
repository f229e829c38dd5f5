/*
 * Answers permission questions and position reports sent as JSON, and keeps what arrived for tests
 * to read back. `install` hands the service to the gateway with a handler that forwards each
 * request to `answer`. That method and the test-side setters and getters share one mutex, so a
 * test may change permissions or silence the service while requests come in.
 */
#include "testing/gateway/shell/LocationServices.h"

#include <json/json.h>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"

namespace testgateway {

std::shared_ptr<LocationServices> LocationServices::install(TestGateway& gateway) {
    auto services = std::make_shared<LocationServices>(Passkey());
    gateway.setServiceHandler(kApplicationId, services,
                              [](LocationServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  return self.answer(request, session);
                              });
    return services;
}

LocationServices::LocationServices(const Passkey&) {}

void LocationServices::setPermission(const std::string& user, bool allowed) {
    std::lock_guard guard(locationMutex_);
    permissions_[user] = allowed;
}

void LocationServices::setAnswering(bool answering) {
    std::lock_guard guard(locationMutex_);
    answering_ = answering;
}

std::vector<LocationServices::Report> LocationServices::reports() const {
    std::lock_guard guard(locationMutex_);
    return reports_;
}

int LocationServices::permissionRequests() const {
    std::lock_guard guard(locationMutex_);
    return permissionRequests_;
}

std::optional<Reply> LocationServices::answer(const GatewayFrame& request, const SessionInfo& session) {
    // Parsing touches no shared state, so it runs before the lock is taken.
    const auto body = GatewayJson::parse(request.bodyText());
    if (!body || !body->isObject()) return Reply::ofText(GatewayJson::error("request is not a JSON object"));
    std::lock_guard guard(locationMutex_);
    if (body->isMember("allowLocasvcRequest")) {
        // Counted before the silence check, so a test can still see a request that got no answer.
        ++permissionRequests_;
        if (!answering_) return std::nullopt;
        const auto it = permissions_.find(session.user);
        Json::Value reply(Json::objectValue);
        reply["allowLocasvcResponse"] = it == permissions_.end() ? true : it->second;
        return Reply::ofText(GatewayJson::write(reply));
    }
    // Missing members read as null, so the type checks turn them away: a latitude of 5 is recorded
    // as 5.0, while the string "5" gets the error answer.
    const Json::Value& position = (*body)["pullRequest"]["request"];
    if (position.isObject() && position["latitude"].isNumeric() && position["longitude"].isNumeric()) {
        reports_.push_back({session.user, position["latitude"].asDouble(), position["longitude"].asDouble()});
        if (!answering_) return std::nullopt;
        return Reply::ofText("{}");
    }
    return Reply::ofText(GatewayJson::error("unknown location request"));
}

}  // namespace testgateway
