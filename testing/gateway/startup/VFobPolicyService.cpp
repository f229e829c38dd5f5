/*
 * Answers policy requests with the session user's stored policy, or with a scripted failure chosen
 * by the mode. `install` registers a handler that forwards to `answer`, which reads the policies
 * and the mode under the same mutex that the test-side setters take. A change therefore applies
 * from the next request on.
 */
#include "testing/gateway/startup/VFobPolicyService.h"

#include <algorithm>
#include <cctype>

#include <json/json.h>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"

namespace testgateway {

namespace {

// Both storing and looking up go through this key, so "ALICE" and "Alice" share the entry "alice".
// The lambda takes an unsigned char because std::tolower is undefined for negative values.
std::string policyKey(std::string user) {
    std::transform(user.begin(), user.end(), user.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return user;
}

}  // namespace

VFobPolicyService::VFobPolicyService(const Passkey&) {}

std::shared_ptr<VFobPolicyService> VFobPolicyService::install(TestGateway& gateway) {
    auto service = std::make_shared<VFobPolicyService>(Passkey{});
    gateway.setServiceHandler(kApplicationId, service,
                              [](VFobPolicyService& self, const GatewayFrame& request, const SessionInfo& session) {
                                  return self.answer(request, session);
                              });
    return service;
}

void VFobPolicyService::setPolicy(const std::string& user, Policy policy) {
    std::lock_guard lock(policyMutex_);
    policies_[policyKey(user)] = policy;
}

void VFobPolicyService::setMode(Mode mode) {
    std::lock_guard lock(policyMutex_);
    mode_ = mode;
}

int VFobPolicyService::requestCount() const {
    std::lock_guard lock(policyMutex_);
    return requests_;
}

std::optional<Reply> VFobPolicyService::answer(const GatewayFrame& request, const SessionInfo& session) {
    std::lock_guard lock(policyMutex_);
    // Counted before parsing, so malformed requests count too.
    ++requests_;
    const auto root = GatewayJson::parse(request.bodyText());
    Json::Value response(Json::objectValue);
    // This check comes first: a malformed request gets the error object even in Unreadable mode.
    if (!root || !root->isObject() || !root->isMember("promptForVfob") || mode_ == Mode::ErrorReply) {
        response["errorResponse"]["code"] = 1;
        response["errorResponse"]["message"] = "Bad request";
        return Reply::ofText(GatewayJson::write(response));
    }
    if (mode_ == Mode::Unreadable) return Reply::ofText("{not json");
    // A user without an entry keeps the struct's defaults, so prompting is off and the intervals
    // are 0.
    Policy policy;
    if (auto it = policies_.find(policyKey(session.user)); it != policies_.end()) policy = it->second;
    Json::Value& answer = response["promptForVfobResponse"];
    answer["enabled"] = policy.enabled;
    answer["checkInterval"] = policy.checkInterval;
    answer["promptInterval"] = policy.promptInterval;
    answer["expiryInterval"] = policy.expiryInterval;
    return Reply::ofText(GatewayJson::write(response));
}

}  // namespace testgateway
