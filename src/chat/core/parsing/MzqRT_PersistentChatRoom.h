/*
 * Describes one persistent room by its name, id, copy permission, user status and summary colour.
 * Session keeps a list of these, which its fromJson fills from the service's JSON.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"
#include "src/chat/core/parsing/MzqRT_Colour.h"

namespace MzqRT {

// A persistent room of the session.
class PersistentChatRoom : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const bool& getIsCopyable() const { return mIsCopyable; }
    bool& getIsCopyable() { return mIsCopyable; }
    void setIsCopyable(const bool& value) { mIsCopyable = value; }
    const std::string& getRoomName() const { return mRoomName; }
    std::string& getRoomName() { return mRoomName; }
    void setRoomName(const std::string& value) { mRoomName = value; }
    const std::string& getRoomId() const { return mRoomId; }
    std::string& getRoomId() { return mRoomId; }
    void setRoomId(const std::string& value) { mRoomId = value; }
    const std::string& getUserStatusInRoom() const { return mUserStatusInRoom; }
    std::string& getUserStatusInRoom() { return mUserStatusInRoom; }
    void setUserStatusInRoom(const std::string& value) { mUserStatusInRoom = value; }
    const Colour& getSummaryColour() const { return mSummaryColour; }
    Colour& getSummaryColour() { return mSummaryColour; }
    void setSummaryColour(const Colour& value) { mSummaryColour = value; }

private:
    // False until read or set, so a room that was never filled counts as not copyable.
    bool mIsCopyable = false;
    std::string mRoomName;
    std::string mRoomId;
    // Plain text as far as this class goes: it's neither checked nor translated on reading, so
    // code that compares it must expect values it doesn't know.
    std::string mUserStatusInRoom;
    Colour mSummaryColour;
};

}  // namespace MzqRT
