#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqCT_BasicEvent.h"

namespace MzqCT {

// A text written in the room.
class TextEvent : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getText() const { return mText; }
    std::string& getText() { return mText; }
    void setText(const std::string& value) { mText = value; }
    const BasicEvent& getCommonData() const { return mCommonData; }
    BasicEvent& getCommonData() { return mCommonData; }
    void setCommonData(const BasicEvent& value) { mCommonData = value; }

private:
    std::string mText;
    BasicEvent mCommonData;
};

}  // namespace MzqCT
