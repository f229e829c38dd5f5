/*
 * Writes an empty JSON object and ignores its input when reading, since there's no state to fill.
 */
#include "src/chat/core/parsing/MzqRT_Success.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

Json::Value Success::toJson() const {
    Json::Value json(Json::objectValue);
    return json;
}

void Success::fromJson(const Json::Value& /*value*/) {
}

}  // namespace MzqRT
