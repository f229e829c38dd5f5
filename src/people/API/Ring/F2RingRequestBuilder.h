#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/foundation/Value.h"

// The RING envelope: a "WQS-Service" object naming the call-control service ("mobring" 1.1, id
// 137156) with the request proper under "MobRingSvcRequest": its "name" and its "parameter"
// fields, "__type__" among them.
class F2RingRequestBuilder {
public:
    static constexpr std::int64_t kServiceId = 137156;
    static F2RingRequestBuilder builderForRingRequest(const std::string& requestName, const std::string& requestType);
    F2RingRequestBuilder(std::int64_t svcId, std::string appName, std::string appVersion, std::string requestName,
                         std::string requestType);

    // A null value removes the field.
    void setValue(const platform::Value& value, const std::string& key);
    platform::Value removeValueForKey(const std::string& key);
    platform::Value request() const;
    std::string requestString() const;

    std::int64_t svcId() const { return svcId_; }
    void setSvcId(std::int64_t svcId) { svcId_ = svcId; }
    const std::string& appName() const { return appName_; }
    void setAppName(std::string appName) { appName_ = std::move(appName); }
    const std::string& appVersion() const { return appVersion_; }
    void setAppVersion(std::string appVersion) { appVersion_ = std::move(appVersion); }
    const std::string& requestName() const { return requestName_; }
    void setRequestName(std::string requestName) { requestName_ = std::move(requestName); }
    const std::string& requestType() const { return requestType_; }
    void setRequestType(std::string requestType) { requestType_ = std::move(requestType); }

private:
    std::int64_t svcId_;
    std::string appName_;
    std::string appVersion_;
    std::string requestName_;
    std::string requestType_;
    platform::Value fields_ = platform::Value::dictionary();
};
