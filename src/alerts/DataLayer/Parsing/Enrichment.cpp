#include "src/alerts/DataLayer/Parsing/Enrichment.h"

#include <utility>

namespace ACOuterCommon {

void Enrichment::fromJson(const Json::Value& value) {
    m_securityList.clear();
    if (has(value, "securityList")) m_securityList = readStrings(value["securityList"]);
    m_alertDefinitionIds.clear();
    if (has(value, "alertDefinitionIds")) m_alertDefinitionIds = readStrings(value["alertDefinitionIds"]);
    m_peopleList.clear();
    if (has(value, "peopleList")) m_peopleList = readStrings(value["peopleList"]);
    m_displayText.clear();
    if (has(value, "displayText")) m_displayText.set(value["displayText"].asString());
    m_backfillId.clear();
    if (has(value, "backfillId")) m_backfillId.set(value["backfillId"].asString());
    m_flags.clear();
    if (has(value, "flags")) m_flags = readStrings(value["flags"]);
    m_timestamp = required(value, "timestamp").asString();
    m_itemMetaData = required(value, "itemMetaData").asString();
}

Json::Value Enrichment::toJson() const {
    Json::Value out(Json::objectValue);
    if (!m_securityList.empty()) out["securityList"] = writeStrings(m_securityList);
    if (!m_alertDefinitionIds.empty()) out["alertDefinitionIds"] = writeStrings(m_alertDefinitionIds);
    if (!m_peopleList.empty()) out["peopleList"] = writeStrings(m_peopleList);
    if (!m_displayText.isNull()) out["displayText"] = m_displayText.get();
    if (!m_backfillId.isNull()) out["backfillId"] = m_backfillId.get();
    if (!m_flags.empty()) out["flags"] = writeStrings(m_flags);
    out["timestamp"] = m_timestamp;
    out["itemMetaData"] = m_itemMetaData;
    return out;
}

}  // namespace ACOuterCommon
