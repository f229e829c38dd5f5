#include "src/theme/core/Utility/NSDictionaryF2Utils.h"

#include <json/json.h>

#include <limits>
#include <memory>

#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/kxlib/F2Utils.h"

namespace NSDictionaryF2Utils {

platform::Data F2serializeToData(const platform::Value& dictionary) { return F2Utils::encodedDataFromObject(dictionary); }

std::optional<platform::Value> F2deserializeFromData(const std::optional<platform::Data>& data) {
    if (!data) return std::nullopt;
    return F2Utils::objectFromEncodedData(data);
}

std::optional<platform::Value> dictionaryWithJSONString(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto value = platform::JsonSerialization::tryParse(*text);
    if (!value || !value->isDictionary()) return std::nullopt;
    return value;
}

std::optional<std::string> stringForKey(const platform::Value& dictionary, std::string_view key) {
    if (const auto* text = dictionary[key].string()) return *text;
    return std::nullopt;
}

std::string stringForKey(const platform::Value& dictionary, std::string_view key, std::string_view fallback) {
    return stringForKey(dictionary, key).value_or(std::string(fallback));
}

std::int64_t intForKey(const platform::Value& dictionary, std::string_view key) {
    const platform::Value& value = dictionary[key];
    if (value.isNumber() || value.isBool()) return value.intValue();
    return 0;
}

const platform::Value* dictionaryForKey(const platform::Value& dictionary, std::string_view key) {
    const platform::Value* value = dictionary.find(key);
    return value && value->isDictionary() ? value : nullptr;
}

const platform::Value* arrayForKey(const platform::Value& dictionary, std::string_view key) {
    const platform::Value* value = dictionary.find(key);
    return value && value->isArray() ? value : nullptr;
}

namespace {

Json::Value convertValue(const platform::Value& value) {
    switch (value.type()) {
        case platform::Value::Type::Bool:
            return Json::Value(value.boolValue() ? 1 : 0);
        case platform::Value::Type::Integer: {
            std::int64_t number = value.intValue();
            if (number >= std::numeric_limits<Json::Int>::min() && number <= std::numeric_limits<Json::Int>::max()) {
                return Json::Value(static_cast<Json::Int>(number));
            }
            return Json::Value(static_cast<Json::Int64>(number));
        }
        case platform::Value::Type::Real:
            return Json::Value(value.doubleValue());
        case platform::Value::Type::String:
            return Json::Value(*value.string());
        case platform::Value::Type::Array: {
            Json::Value array(Json::arrayValue);
            for (const auto& element : value.asArray()) array.append(convertValue(element));
            return array;
        }
        case platform::Value::Type::Dictionary: {
            Json::Value object(Json::objectValue);
            for (const auto& [key, member] : value.asDictionary()) object[key] = convertValue(member);
            return object;
        }
        default:
            return Json::Value();
    }
}

}  // namespace

void F2convertToJSON(const platform::Value& dictionary, Json::Value& json) {
    json = Json::Value(Json::objectValue);
    if (!dictionary.isDictionary()) return;
    for (const auto& [key, member] : dictionary.asDictionary()) json[key] = convertValue(member);
}

}  // namespace NSDictionaryF2Utils

namespace JsonString {

std::string toJsonString(std::string_view text) {
    std::string quoted = Json::valueToQuotedString(std::string(text).c_str());
    // JsonCpp leaves these two as they are where it writes UTF-8; a script reads them as line ends.
    static const std::pair<std::string_view, std::string_view> separators[] = {{"\xE2\x80\xA8", "\\u2028"},
                                                                               {"\xE2\x80\xA9", "\\u2029"}};
    for (const auto& [raw, escaped] : separators) {
        for (std::size_t at = quoted.find(raw); at != std::string::npos; at = quoted.find(raw, at + escaped.size())) {
            quoted.replace(at, raw.size(), escaped);
        }
    }
    return quoted + "\n";
}

std::optional<std::string> stringWithJsonString(std::string_view text) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
    } catch (const Json::Exception&) {
        return std::nullopt;  // nesting too deep
    }
    if (!value.isString()) return std::nullopt;
    return value.asString();
}

}  // namespace JsonString
