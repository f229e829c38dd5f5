/*
 * Converts a persistent room to and from a JSON object in which no member is optional, the summary
 * colour being a nested object.
 */
#include "src/chat/core/parsing/MzqRT_PersistentChatRoom.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value PersistentChatRoom::toJson() const {
    Json::Value json(Json::objectValue);
    json["isCopyable"] = mIsCopyable;
    json["roomName"] = mRoomName;
    json["roomId"] = mRoomId;
    json["userStatusInRoom"] = mUserStatusInRoom;
    json["summaryColour"] = mSummaryColour.toJson();
    return json;
}

void PersistentChatRoom::fromJson(const Json::Value& value) {
    // Members are assigned one after another, so a failure at a later one leaves the earlier ones
    // already changed.
    mIsCopyable = WqsJson::readBool(required(value, "isCopyable"));
    mRoomName = WqsJson::readString(required(value, "roomName"));
    mRoomId = WqsJson::readString(required(value, "roomId"));
    mUserStatusInRoom = WqsJson::readString(required(value, "userStatusInRoom"));
    mSummaryColour.fromJson(required(value, "summaryColour"));
}

}  // namespace MzqRT
