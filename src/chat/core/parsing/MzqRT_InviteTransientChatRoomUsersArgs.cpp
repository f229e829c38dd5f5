/*
 * Builds and reads the JSON argument that names a room and the users to invite, by uuid, by spdl
 * or both.
 */
#include "src/chat/core/parsing/MzqRT_InviteTransientChatRoomUsersArgs.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value InviteTransientChatRoomUsersArgs::toJson() const {
    Json::Value json(Json::objectValue);
    // An empty list is left out rather than written as [], and fromJson turns a missing member
    // back into an empty list.
    if (!mUuids.empty()) json["uuids"] = WqsJson::writeInt64s(mUuids);
    json["chatRoomId"] = mChatRoomId;
    if (!mSpdls.empty()) json["spdls"] = writeStrings(mSpdls);
    return json;
}

void InviteTransientChatRoomUsersArgs::fromJson(const Json::Value& value) {
    mUuids.clear();
    if (has(value, "uuids")) mUuids = WqsJson::readInt64List(value["uuids"]);
    mChatRoomId = WqsJson::readString(required(value, "chatRoomId"));
    mSpdls.clear();
    if (has(value, "spdls")) mSpdls = WqsJson::readStringList(value["spdls"]);
}

}  // namespace MzqRT
