#include "src/chat/core/parsing/MzqCT_InviteUserEvent.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value InviteUserEvent::toJson() const {
    Json::Value json(Json::objectValue);
    json["commonData"] = mCommonData.toJson();
    json["text"] = mText;
    requireNotEmpty(mInvitees.empty(), "invitees");
    json["invitees"] = writeStrings(mInvitees);
    return json;
}

void InviteUserEvent::fromJson(const Json::Value& value) {
    mCommonData.fromJson(required(value, "commonData"));
    mText = WqsJson::readString(required(value, "text"));
    mInvitees.clear();
    mInvitees = WqsJson::readStringList(required(value, "invitees"));
}

}  // namespace MzqCT
