/*
 * Reads and writes a created room together with a message time; both members are required when
 * reading.
 */
#include "src/chat/core/parsing/MzqRT_NewTransientChatRoom.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value NewTransientChatRoom::toJson() const {
    Json::Value json(Json::objectValue);
    json["chatRoom"] = mChatRoom.toJson();
    json["messageTime"] = formatDate(mMessageTime);
    return json;
}

void NewTransientChatRoom::fromJson(const Json::Value& value) {
    // The nested read resets the optional parts too, so a reused object keeps nothing of the old
    // room.
    mChatRoom.fromJson(required(value, "chatRoom"));
    parseDate(mMessageTime, WqsJson::readString(required(value, "messageTime")));
}

}  // namespace MzqRT
