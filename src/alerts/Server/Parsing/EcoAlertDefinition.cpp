/*
 * Converts one economic-release definition between JSON and its fields, using the same nine member
 * names both ways.
 */
#include "src/alerts/Server/Parsing/EcoAlertDefinition.h"

#include <utility>

namespace ACMobAlCatHttp {

void EcoAlertDefinition::fromJson(const Json::Value& value) {
    m_ids = readStrings(required(value, "ids"));
    // asBool also takes numbers, so 0 reads as false and 1 as true.
    m_isSurvey = required(value, "isSurvey").asBool();
    m_isRelease = required(value, "isRelease").asBool();
    m_tickerName = required(value, "tickerName").asString();
    m_countryCode = required(value, "countryCode").asString();
    m_countryName = required(value, "countryName").asString();
    m_isAudio = required(value, "isAudio").asBool();
    m_isSurprise = required(value, "isSurprise").asBool();
    m_isAdvanceRelease = required(value, "isAdvanceRelease").asBool();
}

Json::Value EcoAlertDefinition::toJson() const {
    Json::Value out(Json::objectValue);
    // Comes before the list is written; fromJson makes no such call, so an empty list may first
    // show up here.
    requireNotEmpty(m_ids.empty(), "ids");
    out["ids"] = writeStrings(m_ids);
    // False flags are written too, never left out, because fromJson reads each of them through
    // required.
    out["isSurvey"] = m_isSurvey;
    out["isRelease"] = m_isRelease;
    out["tickerName"] = m_tickerName;
    out["countryCode"] = m_countryCode;
    out["countryName"] = m_countryName;
    out["isAudio"] = m_isAudio;
    out["isSurprise"] = m_isSurprise;
    out["isAdvanceRelease"] = m_isAdvanceRelease;
    return out;
}

}  // namespace ACMobAlCatHttp
