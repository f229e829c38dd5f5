#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqCT {

// The argument of the persistent and group transient history requests.
class ChatHistoryRequest : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const long& getOldestEventTime() const { return mOldestEventTime; }
    long& getOldestEventTime() { return mOldestEventTime; }
    void setOldestEventTime(const long& value) { mOldestEventTime = value; }
    const std::vector<std::string>& getSupportedEvents() const { return mSupportedEvents; }
    std::vector<std::string>& getSupportedEvents() { return mSupportedEvents; }
    void setSupportedEvents(const std::vector<std::string>& value) { mSupportedEvents = value; }
    const std::string& getRoomId() const { return mRoomId; }
    std::string& getRoomId() { return mRoomId; }
    void setRoomId(const std::string& value) { mRoomId = value; }
    const WqsGen::NullableValue<std::string>& getResponseMetadata() const { return mResponseMetadata; }
    WqsGen::NullableValue<std::string>& getResponseMetadata() { return mResponseMetadata; }
    void setResponseMetadata(const std::string& value) { mResponseMetadata = value; }
    void setResponseMetadata(const WqsGen::NullableValue<std::string>& value) { mResponseMetadata = value; }
    const WqsGen::NullableValue<std::string>& getType() const { return mType; }
    WqsGen::NullableValue<std::string>& getType() { return mType; }
    void setType(const std::string& value) { mType = value; }
    void setType(const WqsGen::NullableValue<std::string>& value) { mType = value; }
    const WqsGen::NullableValue<long long>& getTimezoneOffsetMinutes() const { return mTimezoneOffsetMinutes; }
    WqsGen::NullableValue<long long>& getTimezoneOffsetMinutes() { return mTimezoneOffsetMinutes; }
    void setTimezoneOffsetMinutes(const long long& value) { mTimezoneOffsetMinutes = value; }
    void setTimezoneOffsetMinutes(const WqsGen::NullableValue<long long>& value) { mTimezoneOffsetMinutes = value; }

private:
    long mOldestEventTime = 0;
    std::vector<std::string> mSupportedEvents;
    std::string mRoomId;
    WqsGen::NullableValue<std::string> mResponseMetadata;
    WqsGen::NullableValue<std::string> mType;
    WqsGen::NullableValue<long long> mTimezoneOffsetMinutes;
};

}  // namespace MzqCT
