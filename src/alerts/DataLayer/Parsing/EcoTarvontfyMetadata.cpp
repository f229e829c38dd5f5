/*
 * Converts the metadata of an economic release alert between JSON and the entity's fields. Reading
 * scans the members once, then assigns the fields one by one; fourteen members must be present,
 * while "actual" and "surprise" may be missing. Writing mirrors this: the required fields are
 * always emitted and those two only when set, so the output holds every member that reading
 * demands.
 */
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "src/alerts/DataLayer/Parsing/MemberScan.h"

namespace ACECOMeta {

void EcoTarvontfyMetadata::fromJson(const Json::Value& value) {
    // One pass over the members instead of sixteen look-ups by name; read in the same order, so a
    // missing required member throws for the same name as before.
    static constexpr std::string_view kNames[] = {
        "revised",    "prior",   "alertType", "countryCalendarCode", "securityName", "surveyStdDeviation",
        "actual",     "releaseDatetime",      "surveyHigh",          "surveyLow",    "surprise",
        "survey",     "scheduleId",           "country",             "surveyMean",   "observationPeriod"};
    // Must list the members in the order of kNames, since one index serves both the name and the
    // found value.
    enum {
        kRevised, kPrior, kAlertType, kCountryCalendarCode, kSecurityName, kSurveyStdDeviation, kActual,
        kReleaseDatetime, kSurveyHigh, kSurveyLow, kSurprise, kSurvey, kScheduleId, kCountry, kSurveyMean,
        kObservationPeriod
    };
    // Not initialised here: the null tests below rely on ScanMembers writing every slot. The
    // pointers refer into value and are used only during this call.
    const Json::Value* members[std::size(kNames)];
    DurirUzidido::DataLayer::ScanMembers(value, kNames, members);
    // data() can serve as a C string here because each view covers a whole string literal, which
    // ends in a null character.
    const auto required = [&](int k) -> const Json::Value& {
        return members[k] ? *members[k] : Entity::required(value, kNames[k].data());  // throws when missing
    };
    // Fields are assigned as they are read, so a throw leaves a mix: if "survey" is missing, the
    // fields up to m_surprise are already new while m_scheduleId and those after it keep their old
    // values.
    m_revised = required(kRevised).asString();
    m_prior = required(kPrior).asString();
    m_alertType = static_cast<std::int64_t>(required(kAlertType).asInt64());
    m_countryCalendarCode = required(kCountryCalendarCode).asString();
    m_securityName = required(kSecurityName).asString();
    m_surveyStdDeviation = required(kSurveyStdDeviation).asString();
    // Cleared first, so an object read a second time does not keep the earlier figure when this
    // one has none.
    m_actual.clear();
    if (members[kActual]) m_actual.set(members[kActual]->asString());
    parseDate(m_releaseDatetime, required(kReleaseDatetime).asString());
    // The survey figures stay text, so "0.10" is written back as "0.10" and not as 0.1.
    m_surveyHigh = required(kSurveyHigh).asString();
    m_surveyLow = required(kSurveyLow).asString();
    m_surprise.clear();
    if (members[kSurprise]) m_surprise.set(members[kSurprise]->asString());
    m_survey = required(kSurvey).asString();
    m_scheduleId = static_cast<std::int64_t>(required(kScheduleId).asInt64());
    m_country = required(kCountry).asString();
    m_surveyMean = required(kSurveyMean).asString();
    m_observationPeriod = required(kObservationPeriod).asString();
}

Json::Value EcoTarvontfyMetadata::toJson() const {
    Json::Value out(Json::objectValue);
    out["revised"] = m_revised;
    out["prior"] = m_prior;
    // The cast names the JSON library's own 64-bit type, which avoids an ambiguous constructor
    // call where std::int64_t is a different built-in type.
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
