/*
 * Wraps the JSON of a search reply and reads its members through two lookups that check the type,
 * one for arrays and one for times.
 */
#include "src/mail/lists/F2TarvoMsgSearchResult.h"

#include "src/mail/lists/F2MessageSearchRequest.h"

F2TarvoMsgSearchResult::F2TarvoMsgSearchResult(Json::Value json)
    : json_(json.isObject() ? std::move(json) : Json::Value(Json::objectValue)) {}

const Json::Value& F2TarvoMsgSearchResult::array(const char* member) const {
    static const Json::Value none;
    // Takes the key as a begin and end pointer. A missing or mistyped member gives the shared
    // null, which outlives the call.
    const Json::Value* value = json_.find(member, member + std::char_traits<char>::length(member));
    return value && value->isArray() ? *value : none;
}

const Json::Value& F2TarvoMsgSearchResult::folder() const { return array("folder"); }

const Json::Value& F2TarvoMsgSearchResult::events() const { return array("events"); }

std::optional<std::int64_t> F2TarvoMsgSearchResult::time(const char* member) const {
    const Json::Value* value = json_.find(member, member + std::char_traits<char>::length(member));
    if (!value || value->isBool()) return std::nullopt;
    if (value->isInt64()) return F2MessageSearchClampedTime(value->asInt64());
    // Reached only above INT64_MAX, since smaller integers returned one line earlier.
    if (value->isUInt64()) return F2MessageSearchClampedTime(INT64_MAX);
    return std::nullopt;
}
