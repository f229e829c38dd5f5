#include "src/chat/core/parsing/MzqCT_ChatHistoryRequest.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value ChatHistoryRequest::toJson() const {
    Json::Value json(Json::objectValue);
    json["oldestEventTime"] = formatDate(mOldestEventTime);
    requireNotEmpty(mSupportedEvents.empty(), "supportedEvents");
    json["supportedEvents"] = writeStrings(mSupportedEvents);
    json["roomId"] = mRoomId;
    if (!mResponseMetadata.isNull()) json["responseMetadata"] = mResponseMetadata.get();
    if (!mType.isNull()) json["type"] = mType.get();
    if (!mTimezoneOffsetMinutes.isNull()) json["timezoneOffsetMinutes"] = Json::Int64(mTimezoneOffsetMinutes.get());
    return json;
}

void ChatHistoryRequest::fromJson(const Json::Value& value) {
    parseDate(mOldestEventTime, WqsJson::readString(required(value, "oldestEventTime")));
    mSupportedEvents.clear();
    mSupportedEvents = WqsJson::readStringList(required(value, "supportedEvents"));
    mRoomId = WqsJson::readString(required(value, "roomId"));
    mResponseMetadata.clear();
    if (has(value, "responseMetadata")) {
        mResponseMetadata = WqsJson::readString(value["responseMetadata"]);
    }
    mType.clear();
    if (has(value, "type")) {
        mType = WqsJson::readString(value["type"]);
    }
    mTimezoneOffsetMinutes.clear();
    if (has(value, "timezoneOffsetMinutes")) {
        mTimezoneOffsetMinutes = WqsJson::readInt64(value["timezoneOffsetMinutes"]);
    }
}

}  // namespace MzqCT
