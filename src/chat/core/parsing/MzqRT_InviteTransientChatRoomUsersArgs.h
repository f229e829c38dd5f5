/*
 * Collects the room id and the two lists that Service::writeInviteTransientChatRoomUsersRequest
 * sends as its argument. Either list may be empty, and its member then doesn't appear in the JSON;
 * the room id is written in any case.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqRT {

// The argument of an invitation into a transient room.
class InviteTransientChatRoomUsersArgs : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<long long>& getUuids() const { return mUuids; }
    std::vector<long long>& getUuids() { return mUuids; }
    // Replaces the whole list with a copy; to append, use the reference from the non-const getter.
    void setUuids(const std::vector<long long>& value) { mUuids = value; }
    const std::string& getChatRoomId() const { return mChatRoomId; }
    std::string& getChatRoomId() { return mChatRoomId; }
    void setChatRoomId(const std::string& value) { mChatRoomId = value; }
    const std::vector<std::string>& getSpdls() const { return mSpdls; }
    std::vector<std::string>& getSpdls() { return mSpdls; }
    void setSpdls(const std::vector<std::string>& value) { mSpdls = value; }

private:
    std::vector<long long> mUuids;
    std::string mChatRoomId;
    std::vector<std::string> mSpdls;
};

}  // namespace MzqRT
