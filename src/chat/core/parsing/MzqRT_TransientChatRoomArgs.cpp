/*
 * Converts the data for creating a transient room to and from JSON; the two user lists are
 * optional, the message and the flag aren't.
 */
#include "src/chat/core/parsing/MzqRT_TransientChatRoomArgs.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value TransientChatRoomArgs::toJson() const {
    Json::Value json(Json::objectValue);
    // The uuids 5 and 7 give "uuids":[5,7]; an empty list gives no member at all.
    if (!mUuids.empty()) json["uuids"] = WqsJson::writeInt64s(mUuids);
    if (!mSpdls.empty()) json["spdls"] = writeStrings(mSpdls);
    json["message"] = mMessage;
    json["addMobileTag"] = mAddMobileTag;
    return json;
}

void TransientChatRoomArgs::fromJson(const Json::Value& value) {
    mUuids.clear();
    if (has(value, "uuids")) mUuids = WqsJson::readInt64List(value["uuids"]);
    mSpdls.clear();
    if (has(value, "spdls")) mSpdls = WqsJson::readStringList(value["spdls"]);
    mMessage = WqsJson::readString(required(value, "message"));
    mAddMobileTag = WqsJson::readBool(required(value, "addMobileTag"));
}

}  // namespace MzqRT
