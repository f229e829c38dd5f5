#include "src/chat/core/parsing/MzqCT_BasicEvent.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value BasicEvent::toJson() const {
    Json::Value json(Json::objectValue);
    json["authorName"] = mAuthorName;
    json["eventTime"] = Json::Int64(mEventTime);
    json["authorUuid"] = Json::Int64(mAuthorUuid);
    return json;
}

void BasicEvent::fromJson(const Json::Value& value) {
    mAuthorName = WqsJson::readString(required(value, "authorName"));
    mEventTime = WqsJson::readInt64(required(value, "eventTime"));
    mAuthorUuid = WqsJson::readInt64(required(value, "authorUuid"));
}

}  // namespace MzqCT
