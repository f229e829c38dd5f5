#include "src/chat/core/parsing/MzqCT_RemoveUserEvent.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value RemoveUserEvent::toJson() const {
    Json::Value json(Json::objectValue);
    json["removeeUuid"] = Json::Int64(mRemoveeUuid);
    json["removeeName"] = mRemoveeName;
    json["commonData"] = mCommonData.toJson();
    return json;
}

void RemoveUserEvent::fromJson(const Json::Value& value) {
    mRemoveeUuid = WqsJson::readInt64(required(value, "removeeUuid"));
    mRemoveeName = WqsJson::readString(required(value, "removeeName"));
    mCommonData.fromJson(required(value, "commonData"));
}

}  // namespace MzqCT
