/*
 * Converts a room id to and from a JSON object with "roomId" as its single required member.
 */
#include "src/chat/core/parsing/MzqRT_UserEventInRoom.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value UserEventInRoom::toJson() const {
    Json::Value json(Json::objectValue);
    json["roomId"] = mRoomId;
    return json;
}

void UserEventInRoom::fromJson(const Json::Value& value) {
    mRoomId = WqsJson::readString(required(value, "roomId"));
}

}  // namespace MzqRT
