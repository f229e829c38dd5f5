#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"

#include <utility>

namespace ACECOMeta {

void EcoTarvontfyMetadata::fromJson(const Json::Value& value) {
    m_revised = required(value, "revised").asString();
    m_prior = required(value, "prior").asString();
    m_alertType = static_cast<std::int64_t>(required(value, "alertType").asInt64());
    m_countryCalendarCode = required(value, "countryCalendarCode").asString();
    m_securityName = required(value, "securityName").asString();
    m_surveyStdDeviation = required(value, "surveyStdDeviation").asString();
    m_actual.clear();
    if (has(value, "actual")) m_actual.set(value["actual"].asString());
    parseDate(m_releaseDatetime, required(value, "releaseDatetime").asString());
    m_surveyHigh = required(value, "surveyHigh").asString();
    m_surveyLow = required(value, "surveyLow").asString();
    m_surprise.clear();
    if (has(value, "surprise")) m_surprise.set(value["surprise"].asString());
    m_survey = required(value, "survey").asString();
    m_scheduleId = static_cast<std::int64_t>(required(value, "scheduleId").asInt64());
    m_country = required(value, "country").asString();
    m_surveyMean = required(value, "surveyMean").asString();
    m_observationPeriod = required(value, "observationPeriod").asString();
}

Json::Value EcoTarvontfyMetadata::toJson() const {
    Json::Value out(Json::objectValue);
    out["revised"] = m_revised;
    out["prior"] = m_prior;
    out["alertType"] = Json::Int64(m_alertType);
    out["countryCalendarCode"] = m_countryCalendarCode;
    out["securityName"] = m_securityName;
    out["surveyStdDeviation"] = m_surveyStdDeviation;
    if (!m_actual.isNull()) out["actual"] = m_actual.get();
    out["releaseDatetime"] = formatDate(m_releaseDatetime);
    out["surveyHigh"] = m_surveyHigh;
    out["surveyLow"] = m_surveyLow;
    if (!m_surprise.isNull()) out["surprise"] = m_surprise.get();
    out["survey"] = m_survey;
    out["scheduleId"] = Json::Int64(m_scheduleId);
    out["country"] = m_country;
    out["surveyMean"] = m_surveyMean;
    out["observationPeriod"] = m_observationPeriod;
    return out;
}

}  // namespace ACECOMeta
