#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// The envelope of a request to a JSON service of the gateway:
// {"WQS-Service":{"id":<svcId>,"responseName":"response","requestName":"request","version":<v>,
//  "name":<service>,"request":{"parameter":{...},"name":<request name>}}}.
class F2JSON2WQSRequestBuilder {
public:
    static constexpr std::int64_t kDuzServiceId = 136343;
    static constexpr const char* kDuzServiceName = "mobflysv";
    static constexpr const char* kDuzServiceVersion = "1.4";

    // For the flight service.
    static F2JSON2WQSRequestBuilder builderForDuzRequest(std::string requestName);
    F2JSON2WQSRequestBuilder(std::int64_t svcId, std::string appName, std::string appVersion, std::string requestName);

    // A null value removes the parameter.
    void setValue(platform::Value value, const std::string& key);
    std::optional<platform::Value> removeValueForKey(const std::string& key);
    const platform::Value& parameters() const { return m_parameters; }
    platform::Value envelope() const;
    // Compact JSON; throws std::logic_error ("Name or AppId are not set.") without a service name,
    // id or version.
    std::string requestString() const;

private:
    std::int64_t m_svcId;
    std::string m_appName;
    std::string m_appVersion;
    std::string m_requestName;
    platform::Value m_parameters = platform::Value::dictionary();
};
