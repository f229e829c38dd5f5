/*
 * Converts an alert's status change to and from JSON, keeping "not stated" apart from false for
 * the two optional flags.
 */
#include "src/alerts/Server/Parsing/UpdateNotifyStatus.h"

#include <utility>

namespace ACMobAlCatHttp {

void UpdateNotifyStatus::fromJson(const Json::Value& value) {
    // Emptied before the test, so a reused object does not carry over the flag of an earlier
    // parse.
    m_isBookmarked.clear();
    if (has(value, "isBookmarked")) m_isBookmarked.set(value["isBookmarked"].asBool());
    m_id = required(value, "id").asString();
    m_filterDial = static_cast<std::int64_t>(required(value, "filterDial").asInt64());
    m_application = required(value, "application").asString();
    m_isInteracted.clear();
    if (has(value, "isInteracted")) m_isInteracted.set(value["isInteracted"].asBool());
    m_notificationIdentifier.fromJson(required(value, "notificationIdentifier"));
}

Json::Value UpdateNotifyStatus::toJson() const {
    Json::Value out(Json::objectValue);
    // A flag set to false is written as false; an unset one is left out of the message.
    if (!m_isBookmarked.isNull()) out["isBookmarked"] = m_isBookmarked.get();
    out["id"] = m_id;
    out["filterDial"] = Json::Int64(m_filterDial);
    out["application"] = m_application;
    if (!m_isInteracted.isNull()) out["isInteracted"] = m_isInteracted.get();
    // Throws if no identifier was chosen, so a status without one never becomes JSON.
    out["notificationIdentifier"] = m_notificationIdentifier.toJson();
    return out;
}

}  // namespace ACMobAlCatHttp
