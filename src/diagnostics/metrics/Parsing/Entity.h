#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

namespace WqsGen2 {

// The base of the generated service messages: each reads and writes itself as JSON. Dates are
// "yyyy-MM-dd'T'HH:mm:ss.SSS+00:00" in UTC.
class Entity {
public:
    virtual ~Entity() = default;
    virtual Json::Value toJson() const = 0;
    // Throws std::runtime_error "Missing property <key> is not optional!" for a missing required
    // member (and for one of the wrong type).
    virtual void fromJson(const Json::Value& value) = 0;

    static std::string formatDate(std::int64_t seconds);
    // Only "+00:00" or "-00:00" after exactly 23 characters of the date form; whole seconds.
    // Throws std::runtime_error "Entity: Unable to parse time <text>".
    static void parseDate(std::int64_t& seconds, const std::string& text);

protected:
    static const Json::Value& required(const Json::Value& object, const char* key);
    static std::int64_t requiredInt(const Json::Value& object, const char* key);
    static std::string requiredString(const Json::Value& object, const char* key);
};

}  // namespace WqsGen2
