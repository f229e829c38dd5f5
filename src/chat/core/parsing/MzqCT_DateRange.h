#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqCT {

// The span of time a history page covers.
class DateRange : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const long& getEndTime() const { return mEndTime; }
    long& getEndTime() { return mEndTime; }
    void setEndTime(const long& value) { mEndTime = value; }
    const long& getStartTime() const { return mStartTime; }
    long& getStartTime() { return mStartTime; }
    void setStartTime(const long& value) { mStartTime = value; }

private:
    long mEndTime = 0;
    long mStartTime = 0;
};

}  // namespace MzqCT
