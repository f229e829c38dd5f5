#include "src/people/API/Ring/F2RingRequestBuilder.h"

#include <stdexcept>

#include "platform/foundation/JsonSerialization.h"

F2RingRequestBuilder F2RingRequestBuilder::builderForRingRequest(const std::string& requestName, const std::string& requestType) {
    return F2RingRequestBuilder(kServiceId, "mobring", "1.1", requestName, requestType);
}

F2RingRequestBuilder::F2RingRequestBuilder(std::int64_t svcId, std::string appName, std::string appVersion,
                                           std::string requestName, std::string requestType)
    : svcId_(svcId), appName_(std::move(appName)), appVersion_(std::move(appVersion)), requestName_(std::move(requestName)),
      requestType_(std::move(requestType)) {}

void F2RingRequestBuilder::setValue(const platform::Value& value, const std::string& key) {
    if (value.isNull())
        fields_.erase(key);
    else
        fields_[key] = value;
}

platform::Value F2RingRequestBuilder::removeValueForKey(const std::string& key) {
    const auto* v = fields_.find(key);
    if (!v) return {};
    auto old = *v;
    fields_.erase(key);
    return old;
}

platform::Value F2RingRequestBuilder::request() const {
    if (appName_.empty() || appVersion_.empty() || svcId_ == 0)
        throw std::logic_error("Name or AppId are not set.: Please set the app name and ID of this request.");
    auto parameter = fields_;
    parameter["__type__"] = requestType_;
    auto service = platform::Value::dictionary({{"id", svcId_},
                                                {"responseName", "MobRingSvcResponse"},
                                                {"requestName", "MobRingSvcRequest"},
                                                {"version", appVersion_},
                                                {"name", appName_}});
    service["MobRingSvcRequest"] = platform::Value::dictionary({{"parameter", parameter}, {"name", requestName_}});
    return platform::Value::dictionary({{"WQS-Service", service}});
}

std::string F2RingRequestBuilder::requestString() const { return platform::JsonSerialization::write(request()); }
