#include "src/industryresearch/API/F2QJRequestBuilder.h"

#include <json/value.h>

#include "platform/foundation/JsonSerialization.h"

F2QJRequestBuilder F2QJRequestBuilder::builderForQJRequest(std::string requestName) {
    return F2QJRequestBuilder(std::move(requestName));
}

F2QJRequestBuilder::F2QJRequestBuilder(std::string requestName)
    : requestName_(std::move(requestName)), members_(std::make_unique<Json::Value>(Json::objectValue)) {}
F2QJRequestBuilder::F2QJRequestBuilder(F2QJRequestBuilder&&) noexcept = default;
F2QJRequestBuilder& F2QJRequestBuilder::operator=(F2QJRequestBuilder&&) noexcept = default;
F2QJRequestBuilder::~F2QJRequestBuilder() = default;

void F2QJRequestBuilder::setValue(const Json::Value& value, const std::string& key) {
    if (value.isNull()) {
        members_->removeMember(key);
        return;
    }
    (*members_)[key] = value;
}

Json::Value F2QJRequestBuilder::removeValueForKey(const std::string& key) {
    Json::Value removed;
    members_->removeMember(key, &removed);
    return removed;
}

std::string F2QJRequestBuilder::requestString() const {
    Json::Value envelope(Json::objectValue);
    envelope[requestName_] = *members_;
    return platform::JsonSerialization::writeJsonCpp(envelope);
}
