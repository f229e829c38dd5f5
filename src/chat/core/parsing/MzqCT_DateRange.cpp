#include "src/chat/core/parsing/MzqCT_DateRange.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

Json::Value DateRange::toJson() const {
    Json::Value json(Json::objectValue);
    json["endTime"] = formatDate(mEndTime);
    json["startTime"] = formatDate(mStartTime);
    return json;
}

void DateRange::fromJson(const Json::Value& value) {
    parseDate(mEndTime, WqsJson::readString(required(value, "endTime")));
    parseDate(mStartTime, WqsJson::readString(required(value, "startTime")));
}

}  // namespace MzqCT
