/*
 * Reads and writes the four optional texts of a security, keeping an absent member apart from one
 * that is present.
 */
#include "src/alerts/DataLayer/Parsing/SecurityInfo.h"

#include <utility>

namespace ACALRTMeta {

void SecurityInfo::fromJson(const Json::Value& value) {
    // Each member is cleared before its look-up, or a reused object would mix two securities.
    // Reading {"briefTicker":"X"} leaves the other three null, and toJson() then writes that one
    // member again.
    m_parsekeyTicker.clear();
    if (has(value, "parsekeyTicker")) m_parsekeyTicker.set(value["parsekeyTicker"].asString());
    m_securityName.clear();
    if (has(value, "securityName")) m_securityName.set(value["securityName"].asString());
    m_briefTicker.clear();
    if (has(value, "briefTicker")) m_briefTicker.set(value["briefTicker"].asString());
    m_displayTicker.clear();
    if (has(value, "displayTicker")) m_displayTicker.set(value["displayTicker"].asString());
}

Json::Value SecurityInfo::toJson() const {
    Json::Value out(Json::objectValue);
    if (!m_parsekeyTicker.isNull()) out["parsekeyTicker"] = m_parsekeyTicker.get();
    if (!m_securityName.isNull()) out["securityName"] = m_securityName.get();
    if (!m_briefTicker.isNull()) out["briefTicker"] = m_briefTicker.get();
    if (!m_displayTicker.isNull()) out["displayTicker"] = m_displayTicker.get();
    return out;
}

}  // namespace ACALRTMeta
