/*
 * Turns reply bytes or parsed JSON into an immutable response whose accessors check a member's
 * type at each read. Both factories refuse anything but a JSON object, and the accessors rely on
 * that when they look members up by name.
 */
#include "src/upload/F2FileUploadResponse.h"

#include <string_view>

#include "platform/foundation/JsonSerialization.h"

std::shared_ptr<const F2FileUploadResponse> F2FileUploadResponse::fromData(const std::uint8_t* bytes, std::size_t length) {
    if (!bytes || length == 0) return nullptr;
    // The view carries its length, so the bytes need no terminator.
    auto json = platform::JsonSerialization::tryParseJsonCpp(std::string_view(reinterpret_cast<const char*>(bytes), length));
    if (!json || !json->isObject()) return nullptr;
    return std::make_shared<const F2FileUploadResponse>(std::move(*json));
}

std::shared_ptr<const F2FileUploadResponse> F2FileUploadResponse::fromJSONObject(const Json::Value& json) {
    if (!json.isObject()) return nullptr;
    return std::make_shared<const F2FileUploadResponse>(json);
}

std::int64_t F2FileUploadResponse::rcode() const {
    const Json::Value& value = json_["rcode"];
    // 7 is returned as it is, while 2.5 or a number beyond 64 bits falls through to 1. An absent
    // code or a string gives 0, which isAccepted takes as accepted.
    if (value.isInt64()) return value.asInt64();
    // A refusal code that does not fit still refuses.
    return value.isNumeric() ? 1 : 0;
}

std::optional<std::int64_t> F2FileUploadResponse::node() const {
    const Json::Value& value = json_["node"];
    // Zero is a valid node; a negative number is treated as missing.
    if (value.isInt64() && value.asInt64() >= 0) return value.asInt64();
    return std::nullopt;
}

std::optional<std::string> F2FileUploadResponse::fileName() const {
    const Json::Value& value = json_["fileName"];
    return value.isString() ? std::optional<std::string>(value.asString()) : std::nullopt;
}

std::optional<std::string> F2FileUploadResponse::error() const {
    const Json::Value& value = json_["error"];
    return value.isString() ? std::optional<std::string>(value.asString()) : std::nullopt;
}
