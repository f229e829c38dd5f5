#include "src/chat/core/parsing/MzqCT_NewsAttachmentEvent.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value NewsAttachmentEvent::toJson() const {
    Json::Value json(Json::objectValue);
    json["uploader"] = mUploader;
    json["commonData"] = mCommonData.toJson();
    json["suid"] = mSuid;
    json["headline"] = mHeadline;
    return json;
}

void NewsAttachmentEvent::fromJson(const Json::Value& value) {
    mUploader = WqsJson::readString(required(value, "uploader"));
    mCommonData.fromJson(required(value, "commonData"));
    mSuid = WqsJson::readString(required(value, "suid"));
    mHeadline = WqsJson::readString(required(value, "headline"));
}

}  // namespace MzqCT
