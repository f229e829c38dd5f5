#pragma once

#include <string>

#include "platform/foundation/Value.h"

// The people directory's envelope: a "WQS-Service" object naming the service, its version and
// the request and response names, with the request proper ("name" and "parameter").
class F2PeopleRequestBuilder {
public:
    static constexpr std::int64_t kServiceId = 116256;
    static F2PeopleRequestBuilder builderForPeopleRequest(const std::string& requestName);
    F2PeopleRequestBuilder(std::int64_t svcId, std::string appName, std::string appVersion, std::string requestName);

    // Sets one field of "parameter"; a null value removes it.
    void setValue(const platform::Value& value, const std::string& key);
    // Removes a field and gives what it held (null when nothing).
    platform::Value removeValueForKey(const std::string& key);

    platform::Value request() const;
    // The envelope as compact JSON text.
    std::string requestString() const;

    // The "DeviceInfo" field every directory request carries.
    static platform::Value deviceInfo(const std::string& deviceId);

private:
    std::int64_t svcId_;
    std::string appName_;
    std::string appVersion_;
    std::string requestName_;
    platform::Value fields_ = platform::Value::dictionary();
};
