/*
 * Wraps the list of users that Service::readQueryRoomDetailsResponse reads, in the order of the
 * JSON array.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqRT_ChatRoomUser.h"

namespace MzqRT {

// The reply of the room-details query.
class RoomDetails : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<ChatRoomUser>& getUsers() const { return mUsers; }
    std::vector<ChatRoomUser>& getUsers() { return mUsers; }
    void setUsers(const std::vector<ChatRoomUser>& value) { mUsers = value; }

private:
    // Each fromJson call replaces the list, so references to earlier elements don't survive it.
    std::vector<ChatRoomUser> mUsers;
};

}  // namespace MzqRT
