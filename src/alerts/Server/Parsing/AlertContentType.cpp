/*
 * Reads one alert's content from JSON and writes it back, holding the time as a number and its
 * JSON form as text.
 */
#include "src/alerts/Server/Parsing/AlertContentType.h"

#include <utility>

namespace ACMobAlCatHttp {

void AlertContentType::fromJson(const Json::Value& value) {
    // Clearing first keeps flags of an earlier parse from surviving when the JSON has no "flags".
    m_flags.clear();
    if (has(value, "flags")) m_flags = readStrings(value["flags"]);
    m_id = required(value, "id").asString();
    parseDate(m_timestamp, required(value, "timestamp").asString());
    m_eventId = required(value, "eventId").asString();
    m_category = required(value, "category").asString();
    m_enrichment = required(value, "enrichment").asString();
}

Json::Value AlertContentType::toJson() const {
    Json::Value out(Json::objectValue);
    // An empty list is left out, which fromJson reads back as no flags.
    if (!m_flags.empty()) out["flags"] = writeStrings(m_flags);
    out["id"] = m_id;
    out["timestamp"] = formatDate(m_timestamp);
    out["eventId"] = m_eventId;
    out["category"] = m_category;
    out["enrichment"] = m_enrichment;
    return out;
}

}  // namespace ACMobAlCatHttp
