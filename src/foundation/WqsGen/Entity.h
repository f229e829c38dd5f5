#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/foundation/WqsGen/NullableValue.h"

namespace WqsGen {

// The base of the generated JSON messages of the services (alerts, chat rooms, chat history). Reading
// throws std::runtime_error "Missing property <key> is not optional!" for a missing required
// member; writing throws "Empty collection <key> is not optional!" for an empty required list.
class Entity {
public:
    virtual ~Entity() = default;
    virtual Json::Value toJson() const = 0;
    virtual void fromJson(const Json::Value& value) = 0;

    // "yyyy-MM-dd'T'HH:mm:ss.SSS+00:00", UTC.
    static std::string formatDate(long seconds);
    // The first 23 characters in that form, then exactly "+00:00" or "-00:00"; whole seconds.
    // Throws std::runtime_error "Entity: Unable to parse time <text>".
    static void parseDate(long& seconds, const std::string& text);

protected:
    static const Json::Value& required(const Json::Value& object, const char* key);
    static bool has(const Json::Value& object, const char* key);
    static void requireNotEmpty(bool empty, const char* key);
    static std::vector<std::string> readStrings(const Json::Value& array);
    static Json::Value writeStrings(const std::vector<std::string>& strings);
};

}  // namespace WqsGen
