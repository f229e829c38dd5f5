/*
 * Holds a transient room's id and users along with two nullable parts, the invitation and the
 * forwarding info. Session lists these rooms and NewTransientChatRoom carries one. Code that uses
 * a nullable part should test isNull() before get(), as toJson does.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqRT_ChatRoomForwardingInfo.h"
#include "src/chat/core/parsing/MzqRT_ChatRoomInviteInfo.h"
#include "src/chat/core/parsing/MzqRT_ChatRoomUser.h"

namespace MzqRT {

// A transient room of the session.
class TransientChatRoom : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getRoomId() const { return mRoomId; }
    std::string& getRoomId() { return mRoomId; }
    void setRoomId(const std::string& value) { mRoomId = value; }
    const std::vector<ChatRoomUser>& getUsers() const { return mUsers; }
    std::vector<ChatRoomUser>& getUsers() { return mUsers; }
    void setUsers(const std::vector<ChatRoomUser>& value) { mUsers = value; }
    const WqsGen::NullableValue<ChatRoomInviteInfo>& getInviteInfo() const { return mInviteInfo; }
    WqsGen::NullableValue<ChatRoomInviteInfo>& getInviteInfo() { return mInviteInfo; }
    void setInviteInfo(const ChatRoomInviteInfo& value) { mInviteInfo = value; }
    // This overload can also take the invitation away, by passing a null value; the one above
    // takes an actual invitation.
    void setInviteInfo(const WqsGen::NullableValue<ChatRoomInviteInfo>& value) { mInviteInfo = value; }
    const WqsGen::NullableValue<ChatRoomForwardingInfo>& getForwardingInfo() const { return mForwardingInfo; }
    WqsGen::NullableValue<ChatRoomForwardingInfo>& getForwardingInfo() { return mForwardingInfo; }
    void setForwardingInfo(const ChatRoomForwardingInfo& value) { mForwardingInfo = value; }
    void setForwardingInfo(const WqsGen::NullableValue<ChatRoomForwardingInfo>& value) { mForwardingInfo = value; }

private:
    std::string mRoomId;
    std::vector<ChatRoomUser> mUsers;
    // Null until read or set, and null again after reading JSON that has no invitation.
    WqsGen::NullableValue<ChatRoomInviteInfo> mInviteInfo;
    WqsGen::NullableValue<ChatRoomForwardingInfo> mForwardingInfo;
};

}  // namespace MzqRT
