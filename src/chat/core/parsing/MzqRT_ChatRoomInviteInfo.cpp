/*
 * Turns an invitation into a JSON object and back, with the sender nested as an object of its own
 * and the time carried as date text.
 */
#include "src/chat/core/parsing/MzqRT_ChatRoomInviteInfo.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value ChatRoomInviteInfo::toJson() const {
    Json::Value json(Json::objectValue);
    json["sender"] = mSender.toJson();
    json["inviteTime"] = formatDate(mInviteTime);
    json["text"] = mText;
    return json;
}

void ChatRoomInviteInfo::fromJson(const Json::Value& value) {
    mSender.fromJson(required(value, "sender"));
    parseDate(mInviteTime, WqsJson::readString(required(value, "inviteTime")));
    mText = WqsJson::readString(required(value, "text"));
}

}  // namespace MzqRT
