/*
 * Carries the identity, name and room presence of one user, plus a customer name that can be null.
 * Room details and transient rooms hold lists of it, and an invitation holds one as its sender.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqRT {

// A user as the room service reports it.
class ChatRoomUser : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const long long& getUuid() const { return mUuid; }
    long long& getUuid() { return mUuid; }
    void setUuid(const long long& value) { mUuid = value; }
    const bool& getIsInRoom() const { return mIsInRoom; }
    bool& getIsInRoom() { return mIsInRoom; }
    void setIsInRoom(const bool& value) { mIsInRoom = value; }
    const std::string& getName() const { return mName; }
    std::string& getName() { return mName; }
    void setName(const std::string& value) { mName = value; }
    const WqsGen::NullableValue<std::string>& getCustomerName() const { return mCustomerName; }
    WqsGen::NullableValue<std::string>& getCustomerName() { return mCustomerName; }
    void setCustomerName(const std::string& value) { mCustomerName = value; }
    void setCustomerName(const WqsGen::NullableValue<std::string>& value) { mCustomerName = value; }

private:
    long long mUuid = 0;
    bool mIsInRoom = false;
    std::string mName;
    // Null and empty differ: toJson skips the member for null but writes a held empty string as
    // "".
    WqsGen::NullableValue<std::string> mCustomerName;
};

}  // namespace MzqRT
