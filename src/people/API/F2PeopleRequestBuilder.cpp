/*
 * Collects named fields and wraps them in the JSON envelope of a directory request. setValue and
 * removeValueForKey change one dictionary, and request() places a copy of it in a new envelope at
 * each call, so a builder can be altered and asked again. requestString is the same envelope as
 * text and throws whenever request() does.
 */
#include "src/people/API/F2PeopleRequestBuilder.h"

#include <stdexcept>

#include "platform/foundation/JsonSerialization.h"

F2PeopleRequestBuilder F2PeopleRequestBuilder::builderForPeopleRequest(const std::string& requestName) {
    return F2PeopleRequestBuilder(kServiceId, "mobpplsv", "1.1", requestName);
}

F2PeopleRequestBuilder::F2PeopleRequestBuilder(std::int64_t svcId, std::string appName, std::string appVersion,
                                               std::string requestName)
    : svcId_(svcId), appName_(std::move(appName)), appVersion_(std::move(appVersion)), requestName_(std::move(requestName)) {}

void F2PeopleRequestBuilder::setValue(const platform::Value& value, const std::string& key) {
    // After "Start" is set to 10 and then to null, the envelope has no "Start" key at all, not a
    // JSON null.
    if (value.isNull()) {
        fields_.erase(key);
        return;
    }
    fields_[key] = value;
}

platform::Value F2PeopleRequestBuilder::removeValueForKey(const std::string& key) {
    const auto* v = fields_.find(key);
    if (!v) return {};
    // Copied before the erase, since v points into the dictionary.
    auto old = *v;
    fields_.erase(key);
    return old;
}

platform::Value F2PeopleRequestBuilder::request() const {
    // The request name is not checked here; an empty one goes into the envelope as it is.
    if (appName_.empty() || appVersion_.empty() || svcId_ == 0)
        throw std::logic_error("Name or AppId are not set.: Please set the app name and ID of this request.");
    auto service = platform::Value::dictionary({{"id", svcId_},
                                                {"name", appName_},
                                                {"version", appVersion_},
                                                {"requestName", "Request"},
                                                {"responseName", "Response"}});
    // The key repeats the text given as "requestName" above, while the caller's own request name
    // goes inside as "name".
    service["Request"] = platform::Value::dictionary({{"name", requestName_}, {"parameter", fields_}});
    return platform::Value::dictionary({{"WQS-Service", service}});
}

std::string F2PeopleRequestBuilder::requestString() const { return platform::JsonSerialization::write(request()); }

platform::Value F2PeopleRequestBuilder::deviceInfo(const std::string& deviceId) {
    return platform::Value::dictionary({{"__type__", "DeviceInfoValue"}, {"version", 1}, {"deviceID", deviceId}});
}
