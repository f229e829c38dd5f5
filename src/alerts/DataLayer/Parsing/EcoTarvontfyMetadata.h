/*
 * Carries the figures and identifying fields of an economic-release alert between JSON and typed
 * accessors. A reader calls fromJson() and then the getters; a writer calls the setters and then
 * toJson(). The setters store what they are given without parsing or range checks, so a figure
 * that is no number passes through unchanged. Only the actual figure and the surprise can be null.
 * No lock guards the members, so threads sharing an object must arrange their own access.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACECOMeta {

namespace Gen = ::DurirUzidido::Gen;

// The metadata of an economic-release alert; the release figures stay texts as the service formats them.
class EcoTarvontfyMetadata : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    // The getters return references into this object, numbers included. A held reference sees the
    // value of a later setter call and must not outlive the object; copy the value to keep it.
    const std::string& getRevised() const { return m_revised; }
    void setRevised(std::string value) { m_revised = std::move(value); }
    const std::string& getPrior() const { return m_prior; }
    void setPrior(std::string value) { m_prior = std::move(value); }
    const std::int64_t& getAlertType() const { return m_alertType; }
    void setAlertType(std::int64_t value) { m_alertType = std::move(value); }
    const std::string& getCountryCalendarCode() const { return m_countryCalendarCode; }
    void setCountryCalendarCode(std::string value) { m_countryCalendarCode = std::move(value); }
    const std::string& getSecurityName() const { return m_securityName; }
    void setSecurityName(std::string value) { m_securityName = std::move(value); }
    const std::string& getSurveyStdDeviation() const { return m_surveyStdDeviation; }
    void setSurveyStdDeviation(std::string value) { m_surveyStdDeviation = std::move(value); }
    // Nullable, unlike the prior and survey figures: test isNull() before taking the text with
    // get().
    const Gen::NullableValue<std::string>& getActual() const { return m_actual; }
    void setActual(std::string value) { m_actual = std::move(value); }
    // Takes over the null state together with the text, so a null can be handed on from another
    // message; the text overload has no way to say null.
    void setActual(const Gen::NullableValue<std::string>& value) { m_actual = value; }
    const long& getReleaseDatetime() const { return m_releaseDatetime; }
    void setReleaseDatetime(long value) { m_releaseDatetime = std::move(value); }
    const std::string& getSurveyHigh() const { return m_surveyHigh; }
    void setSurveyHigh(std::string value) { m_surveyHigh = std::move(value); }
    const std::string& getSurveyLow() const { return m_surveyLow; }
    void setSurveyLow(std::string value) { m_surveyLow = std::move(value); }
    const Gen::NullableValue<std::string>& getSurprise() const { return m_surprise; }
    void setSurprise(std::string value) { m_surprise = std::move(value); }
    void setSurprise(const Gen::NullableValue<std::string>& value) { m_surprise = value; }
    const std::string& getSurvey() const { return m_survey; }
    void setSurvey(std::string value) { m_survey = std::move(value); }
    const std::int64_t& getScheduleId() const { return m_scheduleId; }
    void setScheduleId(std::int64_t value) { m_scheduleId = std::move(value); }
    const std::string& getCountry() const { return m_country; }
    void setCountry(std::string value) { m_country = std::move(value); }
    const std::string& getSurveyMean() const { return m_surveyMean; }
    void setSurveyMean(std::string value) { m_surveyMean = std::move(value); }
    const std::string& getObservationPeriod() const { return m_observationPeriod; }
    void setObservationPeriod(std::string value) { m_observationPeriod = std::move(value); }

private:
    std::string m_revised;
    std::string m_prior;
    // Zero until set or read, so a fresh object looks the same as one whose alert type is really
    // 0. The release time and schedule id start the same way.
    std::int64_t m_alertType = 0;
    std::string m_countryCalendarCode;
    std::string m_securityName;
    std::string m_surveyStdDeviation;
    Gen::NullableValue<std::string> m_actual;
    // Its width follows the platform's long, unlike the fixed 64 bits of the alert type and
    // schedule id.
    long m_releaseDatetime = 0;
    std::string m_surveyHigh;
    std::string m_surveyLow;
    Gen::NullableValue<std::string> m_surprise;
    std::string m_survey;
    std::int64_t m_scheduleId = 0;
    std::string m_country;
    std::string m_surveyMean;
    std::string m_observationPeriod;
};

}  // namespace ACECOMeta
