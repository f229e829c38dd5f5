/*
 * Keeps the alerts a client reports through the gateway, so that a test can read them back.
 * install() registers the handler, which appends to alerts_ on each valid request, and alerts()
 * returns a copy; both take alertsMutex_.
 */
#include "testing/gateway/AutoLogErrorService.h"

#include <json/json.h>

#include <optional>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

Reply autoLogReply(const std::string& text) {
    Reply reply;
    reply.payload.assign(text.begin(), text.end());
    reply.requestType = 151;
    return reply;
}

}  // namespace

std::shared_ptr<AutoLogErrorService> AutoLogErrorService::install(TestGateway& gateway) {
    auto service = std::make_shared<AutoLogErrorService>();
    gateway.setServiceHandler(kApplicationId, service, [](AutoLogErrorService& self, const GatewayFrame& request, const SessionInfo&) {
        const auto parsed = GatewayJson::parse(request.bodyText());
        // The checks run from the outside in, since indexing a JSON value that is not an object is
        // an error in jsoncpp.
        if (!parsed || !parsed->isObject() || !(*parsed)["triggerAlert"].isObject()) {
            Json::Value error(Json::objectValue);
            error["error"] = "Unknown request";
            return std::optional<Reply>(autoLogReply(GatewayJson::write(error)));
        }
        const Json::Value& alert = (*parsed)["triggerAlert"];
        {
            // A missing field is null, which asString() turns into "", so an incomplete alert is
            // still recorded.
            std::lock_guard lock(self.alertsMutex_);
            self.alerts_.push_back({alert["alertName"].asString(), alert["logContent"].asString()});
        }
        Json::Value answer(Json::objectValue);
        answer["received"] = true;
        return std::optional<Reply>(autoLogReply(GatewayJson::write(answer)));
    });
    return service;
}

std::vector<AutoLogErrorService::Alert> AutoLogErrorService::alerts() const {
    std::lock_guard lock(alertsMutex_);
    return alerts_;
}

}  // namespace testgateway
