/*
 * Wraps JsonCpp so that callers get strict parsing without exceptions and single-line output, with
 * error() and answer() building their objects and passing them through write().
 */
#include "testing/gateway/GatewayJson.h"

#include <exception>
#include <memory>

#include <json/json.h>

namespace testgateway {

std::optional<Json::Value> GatewayJson::parse(std::string_view text) {
    Json::CharReaderBuilder builder;
    // Strict mode also requires an object or array at the top level, so a bare 5 or "text" yields
    // nothing, as does text after the value.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;  // JsonCpp throws instead of reporting a nesting beyond its limit
    }
    return root;
}

std::string GatewayJson::write(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    // An empty indentation puts everything on one line: error("no") gives {"error":"no"}.
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

std::string GatewayJson::error(const std::string& text) {
    Json::Value reply(Json::objectValue);
    reply["error"] = text;
    return write(reply);
}

std::string GatewayJson::answer(const std::string& name, Json::Value body) {
    Json::Value reply(Json::objectValue);
    reply[name] = std::move(body);
    return write(reply);
}

}  // namespace testgateway
