/*
 * Converts the two room lists of a session to and from JSON, each under its own optional member.
 */
#include "src/chat/core/parsing/MzqRT_Session.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value Session::toJson() const {
    Json::Value json(Json::objectValue);
    if (!mPersistentChatRooms.empty()) json["persistentChatRooms"] = WqsJson::writeEntities(mPersistentChatRooms);
    if (!mTransientChatRooms.empty()) json["transientChatRooms"] = WqsJson::writeEntities(mTransientChatRooms);
    return json;
}

void Session::fromJson(const Json::Value& value) {
    // Each list is cleared before its presence check, so a session read into a used object drops
    // rooms the new reply doesn't list.
    mPersistentChatRooms.clear();
    if (has(value, "persistentChatRooms")) WqsJson::readEntities(value["persistentChatRooms"], mPersistentChatRooms);
    mTransientChatRooms.clear();
    if (has(value, "transientChatRooms")) WqsJson::readEntities(value["transientChatRooms"], mTransientChatRooms);
}

}  // namespace MzqRT
