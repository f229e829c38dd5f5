/*
 * Writes and reads a room user as a JSON object in which only the customer name may be absent.
 */
#include "src/chat/core/parsing/MzqRT_ChatRoomUser.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value ChatRoomUser::toJson() const {
    Json::Value json(Json::objectValue);
    // The cast selects the 64-bit constructor; where Json::Int64 is not long long, the bare value
    // would match several overloads equally.
    json["uuid"] = Json::Int64(mUuid);
    json["isInRoom"] = mIsInRoom;
    json["name"] = mName;
    if (!mCustomerName.isNull()) json["customerName"] = mCustomerName.get();
    return json;
}

void ChatRoomUser::fromJson(const Json::Value& value) {
    mUuid = WqsJson::readInt64(required(value, "uuid"));
    mIsInRoom = WqsJson::readBool(required(value, "isInRoom"));
    mName = WqsJson::readString(required(value, "name"));
    // Cleared first so that a reused object doesn't keep the earlier customer name when the new
    // JSON has none.
    mCustomerName.clear();
    if (has(value, "customerName")) {
        mCustomerName = WqsJson::readString(value["customerName"]);
    }
}

}  // namespace MzqRT
