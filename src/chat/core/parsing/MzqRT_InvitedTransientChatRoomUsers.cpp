/*
 * Converts a list of users to and from a JSON object with one optional member.
 */
#include "src/chat/core/parsing/MzqRT_InvitedTransientChatRoomUsers.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value InvitedTransientChatRoomUsers::toJson() const {
    Json::Value json(Json::objectValue);
    if (!mUsers.empty()) json["users"] = WqsJson::writeEntities(mUsers);
    return json;
}

void InvitedTransientChatRoomUsers::fromJson(const Json::Value& value) {
    // Clearing before the check makes a reply without "users" end as an empty list, not the
    // previous one.
    mUsers.clear();
    if (has(value, "users")) WqsJson::readEntities(value["users"], mUsers);
}

}  // namespace MzqRT
