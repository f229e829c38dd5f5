#include "src/chat/core/parsing/MzqCT_OneOnOneRequest.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value OneOnOneRequest::toJson() const {
    Json::Value json(Json::objectValue);
    if (!mRoomId.isNull()) json["roomId"] = mRoomId.get();
    requireNotEmpty(mSupportedEvents.empty(), "supportedEvents");
    json["supportedEvents"] = writeStrings(mSupportedEvents);
    json["otherUuid"] = Json::Int64(mOtherUuid);
    json["oldestEventTime"] = formatDate(mOldestEventTime);
    if (!mResponseMetadata.isNull()) json["responseMetadata"] = mResponseMetadata.get();
    return json;
}

void OneOnOneRequest::fromJson(const Json::Value& value) {
    mRoomId.clear();
    if (has(value, "roomId")) {
        mRoomId = WqsJson::readString(value["roomId"]);
    }
    mSupportedEvents.clear();
    mSupportedEvents = WqsJson::readStringList(required(value, "supportedEvents"));
    mOtherUuid = WqsJson::readInt64(required(value, "otherUuid"));
    parseDate(mOldestEventTime, WqsJson::readString(required(value, "oldestEventTime")));
    mResponseMetadata.clear();
    if (has(value, "responseMetadata")) {
        mResponseMetadata = WqsJson::readString(value["responseMetadata"]);
    }
}

}  // namespace MzqCT
