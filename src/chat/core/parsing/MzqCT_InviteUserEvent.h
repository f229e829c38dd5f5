#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqCT_BasicEvent.h"

namespace MzqCT {

// Users invited into the room.
class InviteUserEvent : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const BasicEvent& getCommonData() const { return mCommonData; }
    BasicEvent& getCommonData() { return mCommonData; }
    void setCommonData(const BasicEvent& value) { mCommonData = value; }
    const std::string& getText() const { return mText; }
    std::string& getText() { return mText; }
    void setText(const std::string& value) { mText = value; }
    const std::vector<std::string>& getInvitees() const { return mInvitees; }
    std::vector<std::string>& getInvitees() { return mInvitees; }
    void setInvitees(const std::vector<std::string>& value) { mInvitees = value; }

private:
    BasicEvent mCommonData;
    std::string mText;
    std::vector<std::string> mInvitees;
};

}  // namespace MzqCT
