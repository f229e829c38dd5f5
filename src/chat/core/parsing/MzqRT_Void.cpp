/*
 * Serializes to {} and reads nothing, so a request without data still has an object as its
 * argument.
 */
#include "src/chat/core/parsing/MzqRT_Void.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value Void::toJson() const {
    Json::Value json(Json::objectValue);
    return json;
}

void Void::fromJson(const Json::Value& /*value*/) {
}

}  // namespace MzqRT
