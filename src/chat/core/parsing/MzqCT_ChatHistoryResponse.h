#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqCT_ChatHistoryEvent.h"
#include "src/chat/core/parsing/MzqCT_DateRange.h"

namespace MzqCT {

// One page of room history.
class ChatHistoryResponse : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<ChatHistoryEvent>& getChatHistoryEvents() const { return mChatHistoryEvents; }
    std::vector<ChatHistoryEvent>& getChatHistoryEvents() { return mChatHistoryEvents; }
    void setChatHistoryEvents(const std::vector<ChatHistoryEvent>& value) { mChatHistoryEvents = value; }
    const DateRange& getRange() const { return mRange; }
    DateRange& getRange() { return mRange; }
    void setRange(const DateRange& value) { mRange = value; }
    const std::string& getMetadata() const { return mMetadata; }
    std::string& getMetadata() { return mMetadata; }
    void setMetadata(const std::string& value) { mMetadata = value; }

private:
    std::vector<ChatHistoryEvent> mChatHistoryEvents;
    DateRange mRange;
    std::string mMetadata;
};

}  // namespace MzqCT
