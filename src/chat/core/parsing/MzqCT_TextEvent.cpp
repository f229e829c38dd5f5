#include "src/chat/core/parsing/MzqCT_TextEvent.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value TextEvent::toJson() const {
    Json::Value json(Json::objectValue);
    json["text"] = mText;
    json["commonData"] = mCommonData.toJson();
    return json;
}

void TextEvent::fromJson(const Json::Value& value) {
    mText = WqsJson::readString(required(value, "text"));
    mCommonData.fromJson(required(value, "commonData"));
}

}  // namespace MzqCT
