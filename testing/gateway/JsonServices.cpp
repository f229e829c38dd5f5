/*
 * Installs two handlers on the gateway: one wraps the parsed request in an echo, the other picks a
 * kind of failure from the request's own text. Both build their replies with jsonServicesReply(),
 * where the request type tells a normal answer (151) from a refusal (158).
 */
#include "testing/gateway/JsonServices.h"
#include "testing/gateway/GatewayJson.h"

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

constexpr std::int32_t kJsonServicesNotice = 158;

Reply jsonServicesReply(const std::string& text, std::int32_t requestType = 151) {
    Reply reply;
    reply.payload.assign(text.begin(), text.end());
    reply.requestType = requestType;
    return reply;
}

}  // namespace

void JsonServices::install(TestGateway& gateway) {
    gateway.setHandler(kEchoApplicationId, [](const GatewayFrame& request, const SessionInfo&) {
        const auto parsed = GatewayJson::parse(request.bodyText());
        // The explicit optional type keeps the return type the same on each path, which the
        // lambda's deduction needs.
        if (!parsed) return std::optional<Reply>(jsonServicesReply("Bad request", kJsonServicesNotice));
        Json::Value answer(Json::objectValue);
        answer["echo"] = *parsed;
        return std::optional<Reply>(jsonServicesReply(GatewayJson::write(answer)));
    });

    gateway.setHandler(kFailingApplicationId, [](const GatewayFrame& request, const SessionInfo&) {
        const std::string body = request.bodyText();
        const auto parsed = GatewayJson::parse(body);
        // A request that is unparsable, an array, or lacks a string "fail" gives an empty mode.
        // That matches no case below and ends in the refusal, as "notice" itself does.
        const std::string mode =
            parsed && parsed->isObject() && (*parsed)["fail"].isString() ? (*parsed)["fail"].asString() : std::string();
        // An empty optional is no reply, unlike the next case, which replies with a zero-length
        // payload.
        if (mode == "silent") return std::optional<Reply>();
        if (mode == "empty") return std::optional<Reply>(jsonServicesReply(""));
        if (mode == "garbage") return std::optional<Reply>(jsonServicesReply("{\"unterminated\": [1, 2"));
        if (mode == "scalar") return std::optional<Reply>(jsonServicesReply("\"just text\""));
        // As real services do, the refusal quotes what it refused.
        return std::optional<Reply>(jsonServicesReply("Request refused: " + body, kJsonServicesNotice));
    });
}

}  // namespace testgateway
