/*
 * Gathers what Service::writeCreateTransientChatRoomRequest sends: users by uuid or spdl, a
 * message and a flag. Neither list is checked, so an argument without users serializes like any
 * other.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqRT {

// The argument of creating a transient room.
class TransientChatRoomArgs : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<long long>& getUuids() const { return mUuids; }
    std::vector<long long>& getUuids() { return mUuids; }
    void setUuids(const std::vector<long long>& value) { mUuids = value; }
    const std::vector<std::string>& getSpdls() const { return mSpdls; }
    std::vector<std::string>& getSpdls() { return mSpdls; }
    void setSpdls(const std::vector<std::string>& value) { mSpdls = value; }
    const std::string& getMessage() const { return mMessage; }
    std::string& getMessage() { return mMessage; }
    void setMessage(const std::string& value) { mMessage = value; }
    const bool& getAddMobileTag() const { return mAddMobileTag; }
    bool& getAddMobileTag() { return mAddMobileTag; }
    void setAddMobileTag(const bool& value) { mAddMobileTag = value; }

private:
    std::vector<long long> mUuids;
    std::vector<std::string> mSpdls;
    // An empty message is still written, as "", because fromJson requires the member.
    std::string mMessage;
    // Written even when false, for the same reason as the message.
    bool mAddMobileTag = false;
};

}  // namespace MzqRT
