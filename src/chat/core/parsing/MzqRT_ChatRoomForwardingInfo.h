#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqRT_ChatRoomUser.h"

namespace MzqRT {

// How a forwarded transient room reached the user.
class ChatRoomForwardingInfo : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const ChatRoomUser& getOriginallyIntendedRecipient() const { return mOriginallyIntendedRecipient; }
    ChatRoomUser& getOriginallyIntendedRecipient() { return mOriginallyIntendedRecipient; }
    void setOriginallyIntendedRecipient(const ChatRoomUser& value) { mOriginallyIntendedRecipient = value; }
    const ChatRoomUser& getForwardee() const { return mForwardee; }
    ChatRoomUser& getForwardee() { return mForwardee; }
    void setForwardee(const ChatRoomUser& value) { mForwardee = value; }
    const ChatRoomUser& getSender() const { return mSender; }
    ChatRoomUser& getSender() { return mSender; }
    void setSender(const ChatRoomUser& value) { mSender = value; }

private:
    ChatRoomUser mOriginallyIntendedRecipient;
    ChatRoomUser mForwardee;
    ChatRoomUser mSender;
};

}  // namespace MzqRT
