/*
 * Carries just the room id; the Service writer it's passed to, not this object, tells whether
 * typing started or stopped.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqRT {

// The argument of both typing notifications.
class UserEventInRoom : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getRoomId() const { return mRoomId; }
    std::string& getRoomId() { return mRoomId; }
    void setRoomId(const std::string& value) { mRoomId = value; }

private:
    std::string mRoomId;
};

}  // namespace MzqRT
