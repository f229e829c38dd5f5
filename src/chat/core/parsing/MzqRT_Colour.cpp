/*
 * Converts a colour to a JSON object with three required integer members and back.
 */
#include "src/chat/core/parsing/MzqRT_Colour.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value Colour::toJson() const {
    Json::Value json(Json::objectValue);
    json["r"] = Json::Int64(mR);
    json["g"] = Json::Int64(mG);
    json["b"] = Json::Int64(mB);
    return json;
}

void Colour::fromJson(const Json::Value& value) {
    // No range is applied: 300 or -1 is stored as it came and written out unchanged.
    mR = WqsJson::readInt64(required(value, "r"));
    mG = WqsJson::readInt64(required(value, "g"));
    mB = WqsJson::readInt64(required(value, "b"));
}

}  // namespace MzqRT
