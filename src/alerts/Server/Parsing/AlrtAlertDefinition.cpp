/*
 * Maps five JSON members to fields and back, with requireNotEmpty applied to the two lists on
 * writing.
 */
#include "src/alerts/Server/Parsing/AlrtAlertDefinition.h"

#include <utility>

namespace ACMobAlCatHttp {

// Fields are assigned one by one, so a conversion that throws midway leaves the earlier ones
// already replaced.
void AlrtAlertDefinition::fromJson(const Json::Value& value) {
    m_active = required(value, "active").asBool();
    m_alertDefinitionId = required(value, "alertDefinitionId").asString();
    m_conditions = readStrings(required(value, "conditions"));
    m_securities = readStrings(required(value, "securities"));
    m_notes = required(value, "notes").asString();
}

Json::Value AlrtAlertDefinition::toJson() const {
    Json::Value out(Json::objectValue);
    out["active"] = m_active;
    out["alertDefinitionId"] = m_alertDefinitionId;
    // The check gets the list's emptiness as a bool, plus the JSON name of the member it concerns.
    requireNotEmpty(m_conditions.empty(), "conditions");
    out["conditions"] = writeStrings(m_conditions);
    requireNotEmpty(m_securities.empty(), "securities");
    out["securities"] = writeStrings(m_securities);
    out["notes"] = m_notes;
    return out;
}

}  // namespace ACMobAlCatHttp
