/*
 * Groups the persistent and the transient rooms that Service::readCreateOrRestoreSessionResponse
 * delivers. The two lists hold different types and are read independently, so one may be missing
 * in the JSON while the other is filled.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqRT_PersistentChatRoom.h"
#include "src/chat/core/parsing/MzqRT_TransientChatRoom.h"

namespace MzqRT {

// The reply of the session restore: the rooms the service keeps for the user.
class Session : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<PersistentChatRoom>& getPersistentChatRooms() const { return mPersistentChatRooms; }
    // Gives access to the stored list itself; don't keep a reference to one room across a change
    // of the list's size or another fromJson.
    std::vector<PersistentChatRoom>& getPersistentChatRooms() { return mPersistentChatRooms; }
    void setPersistentChatRooms(const std::vector<PersistentChatRoom>& value) { mPersistentChatRooms = value; }
    const std::vector<TransientChatRoom>& getTransientChatRooms() const { return mTransientChatRooms; }
    std::vector<TransientChatRoom>& getTransientChatRooms() { return mTransientChatRooms; }
    void setTransientChatRooms(const std::vector<TransientChatRoom>& value) { mTransientChatRooms = value; }

private:
    std::vector<PersistentChatRoom> mPersistentChatRooms;
    std::vector<TransientChatRoom> mTransientChatRooms;
};

}  // namespace MzqRT
