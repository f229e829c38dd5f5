#include "src/chat/core/parsing/MzqRT_ChatRoomForwardingInfo.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value ChatRoomForwardingInfo::toJson() const {
    Json::Value json(Json::objectValue);
    json["originallyIntendedRecipient"] = mOriginallyIntendedRecipient.toJson();
    json["forwardee"] = mForwardee.toJson();
    json["sender"] = mSender.toJson();
    return json;
}

void ChatRoomForwardingInfo::fromJson(const Json::Value& value) {
    mOriginallyIntendedRecipient.fromJson(required(value, "originallyIntendedRecipient"));
    mForwardee.fromJson(required(value, "forwardee"));
    mSender.fromJson(required(value, "sender"));
}

}  // namespace MzqRT
