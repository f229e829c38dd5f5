#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqCT {

// The argument of the one-to-one history request.
class OneOnOneRequest : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const WqsGen::NullableValue<std::string>& getRoomId() const { return mRoomId; }
    WqsGen::NullableValue<std::string>& getRoomId() { return mRoomId; }
    void setRoomId(const std::string& value) { mRoomId = value; }
    void setRoomId(const WqsGen::NullableValue<std::string>& value) { mRoomId = value; }
    const std::vector<std::string>& getSupportedEvents() const { return mSupportedEvents; }
    std::vector<std::string>& getSupportedEvents() { return mSupportedEvents; }
    void setSupportedEvents(const std::vector<std::string>& value) { mSupportedEvents = value; }
    const long long& getOtherUuid() const { return mOtherUuid; }
    long long& getOtherUuid() { return mOtherUuid; }
    void setOtherUuid(const long long& value) { mOtherUuid = value; }
    const long& getOldestEventTime() const { return mOldestEventTime; }
    long& getOldestEventTime() { return mOldestEventTime; }
    void setOldestEventTime(const long& value) { mOldestEventTime = value; }
    const WqsGen::NullableValue<std::string>& getResponseMetadata() const { return mResponseMetadata; }
    WqsGen::NullableValue<std::string>& getResponseMetadata() { return mResponseMetadata; }
    void setResponseMetadata(const std::string& value) { mResponseMetadata = value; }
    void setResponseMetadata(const WqsGen::NullableValue<std::string>& value) { mResponseMetadata = value; }

private:
    WqsGen::NullableValue<std::string> mRoomId;
    std::vector<std::string> mSupportedEvents;
    long long mOtherUuid = 0;
    long mOldestEventTime = 0;
    WqsGen::NullableValue<std::string> mResponseMetadata;
};

}  // namespace MzqCT
