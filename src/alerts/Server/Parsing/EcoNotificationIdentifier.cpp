/*
 * Converts the two 64-bit numbers that identify an economic-release alert to and from JSON.
 */
#include "src/alerts/Server/Parsing/EcoNotificationIdentifier.h"

#include <utility>

namespace ACMobAlCatHttp {

void EcoNotificationIdentifier::fromJson(const Json::Value& value) {
    m_scheduleId = static_cast<std::int64_t>(required(value, "scheduleId").asInt64());
    m_alertType = static_cast<std::int64_t>(required(value, "alertType").asInt64());
}

Json::Value EcoNotificationIdentifier::toJson() const {
    Json::Value out(Json::objectValue);
    // The Json::Int64 conversion picks one constructor of Json::Value; a bare std::int64_t can be
    // ambiguous where the two types differ.
    out["scheduleId"] = Json::Int64(m_scheduleId);
    out["alertType"] = Json::Int64(m_alertType);
    return out;
}

}  // namespace ACMobAlCatHttp
