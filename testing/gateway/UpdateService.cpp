/*
 * Answers JSON requests to one application id of a test gateway with reply texts that a test can
 * replace. install registers a handler that passes each request body to answer, which records it,
 * picks the reply by the member it finds and counts it. The setters and getters share that state
 * with answer under stateMutex_.
 */
#include "testing/gateway/UpdateService.h"

#include <json/json.h>

#include <optional>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

const char* const UpdateService::kDemoCheckReply =
    R"({"latestVersionConfirmation":{"message":"You are running the latest version.","checkPeriodInMinutes":60}})";
const char* const UpdateService::kDemoWhatsNewReply =
    R"({"whatsNewInformation":{"longDescriptionHtml":"<html><head><clientscript/><style>body { color: #E6E6E6 }</style></head><body><h1>What's New</h1>)"
    R"(<p>Faster charts and a new settings app.</p><p><a href=\"kestrolan:///%2FSETTINGS%20APP%20MSG\">Open the message settings</a></p></body></html>"}})";

std::shared_ptr<UpdateService> UpdateService::install(TestGateway& gateway) {
    auto service = std::make_shared<UpdateService>();
    gateway.setServiceHandler(kApplicationId, service, [](UpdateService& self, const GatewayFrame& request, const SessionInfo&) {
        return std::optional<Reply>(Reply::ofText(self.answer(request.bodyText())));
    });
    return service;
}

std::string UpdateService::answer(const std::string& body) {
    // Parsed before the lock, since this touches no shared state. A body that is not JSON is still
    // recorded below and then gets the error text.
    const auto parsed = GatewayJson::parse(body);
    std::lock_guard lock(stateMutex_);
    requests_.push_back(body);
    // The outer isObject test comes first because jsoncpp cannot look up a name in an array or a
    // string. A body with both members counts as a check and leaves whatsNews_ alone.
    if (parsed && parsed->isObject() && (*parsed)["checkForUpdates"].isObject()) {
        ++checks_;
        return checkReply_;
    }
    if (parsed && parsed->isObject() && (*parsed)["getWhatsNewSinceVersion"].isObject()) {
        ++whatsNews_;
        return whatsNewReply_;
    }
    return R"({"error":"Unknown request"})";
}

void UpdateService::setCheckReply(std::string text) {
    std::lock_guard lock(stateMutex_);
    checkReply_ = std::move(text);
}

void UpdateService::setWhatsNewReply(std::string text) {
    std::lock_guard lock(stateMutex_);
    whatsNewReply_ = std::move(text);
}

std::vector<std::string> UpdateService::requests() const {
    std::lock_guard lock(stateMutex_);
    return requests_;
}

std::size_t UpdateService::checkCount() const {
    std::lock_guard lock(stateMutex_);
    return checks_;
}

std::size_t UpdateService::whatsNewCount() const {
    std::lock_guard lock(stateMutex_);
    return whatsNews_;
}

}  // namespace testgateway
