#include "src/industryresearch/API/F2QJJsonReads.h"

#include <json/value.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace F2QJJsonReads {

const Json::Value& member(const Json::Value& object, const char* name) {
    if (!object.isObject()) return Json::Value::nullSingleton();
    const Json::Value* found = object.find(name, name + std::strlen(name));
    return found ? *found : Json::Value::nullSingleton();
}

const Json::Value& array(const Json::Value& object, const char* name) {
    static const Json::Value* const empty = new Json::Value(Json::arrayValue);
    const Json::Value& value = member(object, name);
    return value.isArray() ? value : *empty;
}

std::string text(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    return value.isString() ? value.asString() : std::string();
}

std::optional<std::string> optionalText(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    if (!value.isString()) return std::nullopt;
    return value.asString();
}

std::int32_t integer(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    if (!value.isNumeric() || value.isBool()) return 0;
    const double number = std::trunc(value.asDouble());
    if (std::isnan(number)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number < low ? low : (number > high ? high : number));
}

bool boolean(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    if (value.isBool()) return value.asBool();
    if (value.isNumeric()) return value.asDouble() != 0;
    return false;
}

bool has(const Json::Value& object, const char* name) { return !member(object, name).isNull(); }

}  // namespace F2QJJsonReads
