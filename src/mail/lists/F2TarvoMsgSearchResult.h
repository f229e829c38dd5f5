#pragma once

#include <cstdint>
#include <optional>

#include <json/value.h>

// The "searchResult" object of a mail search reply, as the service names its members: "folder"
// (the folder id of each event, index for index), "datesFrom" and "datesTo" (the newer and older
// ends of the time range the reply covers, seconds since 1970) and "events" (the matching message
// events, newest first). Read-only; a member of another JSON type reads as absent.
class F2TarvoMsgSearchResult {
public:
    F2TarvoMsgSearchResult() : json_(Json::objectValue) {}
    // fromJSONObject: an object is wrapped as it is; anything else gives an empty result.
    explicit F2TarvoMsgSearchResult(Json::Value json);

    const Json::Value& json() const { return json_; }
    // The arrays, or null when absent or not arrays.
    const Json::Value& folder() const;
    const Json::Value& events() const;
    // Whole seconds kept within 0…the end of the year 9999 (a number past the signed 64-bit range
    // reads as the latest), so paging steps of one second cannot overflow.
    std::optional<std::int64_t> datesFrom() const { return time("datesFrom"); }
    std::optional<std::int64_t> datesTo() const { return time("datesTo"); }

private:
    std::optional<std::int64_t> time(const char* member) const;
    const Json::Value& array(const char* member) const;

    Json::Value json_;
};
