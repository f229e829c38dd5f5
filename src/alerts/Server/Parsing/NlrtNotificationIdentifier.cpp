/*
 * Moves a news alert's identifier between the JSON member "suid" and a string, without checking
 * its form.
 */
#include "src/alerts/Server/Parsing/NlrtNotificationIdentifier.h"

#include <utility>

namespace ACMobAlCatHttp {

void NlrtNotificationIdentifier::fromJson(const Json::Value& value) {
    m_suid = required(value, "suid").asString();
}

Json::Value NlrtNotificationIdentifier::toJson() const {
    Json::Value out(Json::objectValue);
    out["suid"] = m_suid;
    return out;
}

}  // namespace ACMobAlCatHttp
