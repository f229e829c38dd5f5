/*
 * Converts a transient room to and from JSON, where the id is required and the users, invitation
 * and forwarding info are optional.
 */
#include "src/chat/core/parsing/MzqRT_TransientChatRoom.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value TransientChatRoom::toJson() const {
    Json::Value json(Json::objectValue);
    json["roomId"] = mRoomId;
    if (!mUsers.empty()) json["users"] = WqsJson::writeEntities(mUsers);
    if (!mInviteInfo.isNull()) json["inviteInfo"] = mInviteInfo.get().toJson();
    if (!mForwardingInfo.isNull()) json["forwardingInfo"] = mForwardingInfo.get().toJson();
    return json;
}

void TransientChatRoom::fromJson(const Json::Value& value) {
    mRoomId = WqsJson::readString(required(value, "roomId"));
    mUsers.clear();
    if (has(value, "users")) WqsJson::readEntities(value["users"], mUsers);
    mInviteInfo.clear();
    if (has(value, "inviteInfo")) {
        // Read into a local first: if fromJson throws, mInviteInfo stays null instead of holding a
        // half-read invitation.
        ChatRoomInviteInfo read;
        read.fromJson(value["inviteInfo"]);
        mInviteInfo = std::move(read);
    }
    // Cleared separately from the invitation, since either info can occur without the other.
    mForwardingInfo.clear();
    if (has(value, "forwardingInfo")) {
        ChatRoomForwardingInfo read;
        read.fromJson(value["forwardingInfo"]);
        mForwardingInfo = std::move(read);
    }
}

}  // namespace MzqRT
