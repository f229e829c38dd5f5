/*
 * Holds an invitation's sender, time and text, and declares the JSON conversion in both
 * directions. The non-const getters hand out references into the object, so callers can edit the
 * nested sender in place.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqRT_ChatRoomUser.h"

namespace MzqRT {

// An invitation the user has not answered yet.
class ChatRoomInviteInfo : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const ChatRoomUser& getSender() const { return mSender; }
    ChatRoomUser& getSender() { return mSender; }
    void setSender(const ChatRoomUser& value) { mSender = value; }
    const long& getInviteTime() const { return mInviteTime; }
    long& getInviteTime() { return mInviteTime; }
    void setInviteTime(const long& value) { mInviteTime = value; }
    const std::string& getText() const { return mText; }
    std::string& getText() { return mText; }
    void setText(const std::string& value) { mText = value; }

private:
    ChatRoomUser mSender;
    // A number here but date text in the JSON; stays 0 until a setter, a reference or fromJson
    // changes it.
    long mInviteTime = 0;
    std::string mText;
};

}  // namespace MzqRT
