#include "testing/gateway/JsonServices.h"

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

constexpr std::int32_t kJsonServicesNotice = 158;

std::optional<Json::Value> jsonServicesParse(const std::string& text) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
    return root;
}

Reply jsonServicesReply(const std::string& text, std::int32_t requestType = 151) {
    Reply reply;
    reply.payload.assign(text.begin(), text.end());
    reply.requestType = requestType;
    return reply;
}

}  // namespace

void JsonServices::install(TestGateway& gateway) {
    gateway.setHandler(kEchoApplicationId, [](const GatewayFrame& request, const SessionInfo&) {
        const auto parsed = jsonServicesParse(request.bodyText());
        if (!parsed) return std::optional<Reply>(jsonServicesReply("Bad request", kJsonServicesNotice));
        Json::Value answer(Json::objectValue);
        answer["echo"] = *parsed;
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        return std::optional<Reply>(jsonServicesReply(Json::writeString(writer, answer)));
    });

    gateway.setHandler(kFailingApplicationId, [](const GatewayFrame& request, const SessionInfo&) {
        const std::string body = request.bodyText();
        const auto parsed = jsonServicesParse(body);
        const std::string mode =
            parsed && parsed->isObject() && (*parsed)["fail"].isString() ? (*parsed)["fail"].asString() : std::string();
        if (mode == "silent") return std::optional<Reply>();
        if (mode == "empty") return std::optional<Reply>(jsonServicesReply(""));
        if (mode == "garbage") return std::optional<Reply>(jsonServicesReply("{\"unterminated\": [1, 2"));
        if (mode == "scalar") return std::optional<Reply>(jsonServicesReply("\"just text\""));
        // As real services do, the refusal quotes what it refused.
        return std::optional<Reply>(jsonServicesReply("Request refused: " + body, kJsonServicesNotice));
    });
}

}  // namespace testgateway
