/*
 * Reads and writes a price trigger, whose sentiment must be present while its criteria may be
 * absent.
 */
#include "src/alerts/DataLayer/Parsing/PriceTriggerInfo.h"

#include <utility>

namespace ACALRTMeta {

void PriceTriggerInfo::fromJson(const Json::Value& value) {
    m_sentiment = required(value, "sentiment").asString();
    // Cleared first so that a reused object doesn't keep the criteria of the trigger read before.
    m_additionalCriteria.clear();
    if (has(value, "additionalCriteria")) m_additionalCriteria = readStrings(value["additionalCriteria"]);
}

Json::Value PriceTriggerInfo::toJson() const {
    Json::Value out(Json::objectValue);
    out["sentiment"] = m_sentiment;
    // No criteria means no member: the output is then just {"sentiment":...}.
    if (!m_additionalCriteria.empty()) out["additionalCriteria"] = writeStrings(m_additionalCriteria);
    return out;
}

}  // namespace ACALRTMeta
