#include "src/chat/core/parsing/MzqCT_ChatHistoryResponse.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value ChatHistoryResponse::toJson() const {
    Json::Value json(Json::objectValue);
    if (!mChatHistoryEvents.empty()) json["chatHistoryEvents"] = WqsJson::writeEntities(mChatHistoryEvents);
    json["range"] = mRange.toJson();
    json["metadata"] = mMetadata;
    return json;
}

void ChatHistoryResponse::fromJson(const Json::Value& value) {
    mChatHistoryEvents.clear();
    if (has(value, "chatHistoryEvents")) WqsJson::readEntities(value["chatHistoryEvents"], mChatHistoryEvents);
    mRange.fromJson(required(value, "range"));
    mMetadata = WqsJson::readString(required(value, "metadata"));
}

}  // namespace MzqCT
