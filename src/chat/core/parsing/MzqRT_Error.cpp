/*
 * Maps an error reply to and from a JSON object whose only member is the message text.
 */
#include "src/chat/core/parsing/MzqRT_Error.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value Error::toJson() const {
    Json::Value json(Json::objectValue);
    json["message"] = mMessage;
    return json;
}

void Error::fromJson(const Json::Value& value) {
    mMessage = WqsJson::readString(required(value, "message"));
}

}  // namespace MzqRT
