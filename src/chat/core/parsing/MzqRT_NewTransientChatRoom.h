/*
 * Pairs a transient room with a message time, as Service::readCreateTransientChatRoomResponse
 * delivers them. The room is held by value, so it lives and is copied with the reply.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqRT_TransientChatRoom.h"

namespace MzqRT {

// The reply of creating a transient room.
class NewTransientChatRoom : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const TransientChatRoom& getChatRoom() const { return mChatRoom; }
    TransientChatRoom& getChatRoom() { return mChatRoom; }
    void setChatRoom(const TransientChatRoom& value) { mChatRoom = value; }
    const long& getMessageTime() const { return mMessageTime; }
    long& getMessageTime() { return mMessageTime; }
    void setMessageTime(const long& value) { mMessageTime = value; }

private:
    TransientChatRoom mChatRoom;
    // Kept as a number and converted by formatDate and parseDate at the JSON boundary.
    long mMessageTime = 0;
};

}  // namespace MzqRT
