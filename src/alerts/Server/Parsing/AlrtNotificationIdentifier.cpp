/*
 * Moves a market alert's identifier between its one JSON member and a string, which stays text
 * with no hex decoding.
 */
#include "src/alerts/Server/Parsing/AlrtNotificationIdentifier.h"

#include <utility>

namespace ACMobAlCatHttp {

void AlrtNotificationIdentifier::fromJson(const Json::Value& value) {
    m_alcfAlertIdHex = required(value, "alcfAlertIdHex").asString();
}

Json::Value AlrtNotificationIdentifier::toJson() const {
    Json::Value out(Json::objectValue);
    out["alcfAlertIdHex"] = m_alcfAlertIdHex;
    return out;
}

}  // namespace ACMobAlCatHttp
