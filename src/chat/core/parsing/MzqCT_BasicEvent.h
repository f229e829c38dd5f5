#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqCT {

// What every history event carries: its author and time (milliseconds since 1970).
class BasicEvent : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getAuthorName() const { return mAuthorName; }
    std::string& getAuthorName() { return mAuthorName; }
    void setAuthorName(const std::string& value) { mAuthorName = value; }
    const long long& getEventTime() const { return mEventTime; }
    long long& getEventTime() { return mEventTime; }
    void setEventTime(const long long& value) { mEventTime = value; }
    const long long& getAuthorUuid() const { return mAuthorUuid; }
    long long& getAuthorUuid() { return mAuthorUuid; }
    void setAuthorUuid(const long long& value) { mAuthorUuid = value; }

private:
    std::string mAuthorName;
    long long mEventTime = 0;
    long long mAuthorUuid = 0;
};

}  // namespace MzqCT
