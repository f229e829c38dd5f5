/*
 * Converts the room's user list to and from a JSON object with one optional member.
 */
#include "src/chat/core/parsing/MzqRT_RoomDetails.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value RoomDetails::toJson() const {
    // Starting as an object makes an empty list serialize as {} instead of null.
    Json::Value json(Json::objectValue);
    if (!mUsers.empty()) json["users"] = WqsJson::writeEntities(mUsers);
    return json;
}

void RoomDetails::fromJson(const Json::Value& value) {
    mUsers.clear();
    if (has(value, "users")) WqsJson::readEntities(value["users"], mUsers);
}

}  // namespace MzqRT
