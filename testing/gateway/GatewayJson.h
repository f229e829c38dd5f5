#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Json {
class Value;
}

namespace testgateway {

// JSON reading and writing shared by the demo services.
class GatewayJson {
public:
    GatewayJson() = delete;

    // Strict reading; nothing for text that is no JSON (too deep a nesting included).
    static std::optional<Json::Value> parse(std::string_view text);
    // Compact text, as the services answer.
    static std::string write(const Json::Value& value);
    // The services' two answer forms: {"error": text} and {name: body}.
    static std::string error(const std::string& text);
    static std::string answer(const std::string& name, Json::Value body);
};

}  // namespace testgateway
