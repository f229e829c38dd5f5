/*
 * Keeps the ids, the ticker and country texts and five flags of one definition in memory. fromJson
 * and toJson tie these fields to JSON, and the setters allow the same state to be built in code.
 * No setter checks its value or touches another field, so any mix of flags can be held. Getters
 * return references into the object, which show later changes and end with it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// One economic-release alert definition of the user.
class EcoAlertDefinition : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<std::string>& getIds() const { return m_ids; }
    void setIds(std::vector<std::string> value) { m_ids = std::move(value); }
    const bool& getIsSurvey() const { return m_isSurvey; }
    void setIsSurvey(bool value) { m_isSurvey = std::move(value); }
    const bool& getIsRelease() const { return m_isRelease; }
    void setIsRelease(bool value) { m_isRelease = std::move(value); }
    const std::string& getTickerName() const { return m_tickerName; }
    void setTickerName(std::string value) { m_tickerName = std::move(value); }
    const std::string& getCountryCode() const { return m_countryCode; }
    void setCountryCode(std::string value) { m_countryCode = std::move(value); }
    const std::string& getCountryName() const { return m_countryName; }
    void setCountryName(std::string value) { m_countryName = std::move(value); }
    const bool& getIsAudio() const { return m_isAudio; }
    void setIsAudio(bool value) { m_isAudio = std::move(value); }
    const bool& getIsSurprise() const { return m_isSurprise; }
    void setIsSurprise(bool value) { m_isSurprise = std::move(value); }
    const bool& getIsAdvanceRelease() const { return m_isAdvanceRelease; }
    void setIsAdvanceRelease(bool value) { m_isAdvanceRelease = std::move(value); }

private:
    // One definition can carry several ids; toJson runs requireNotEmpty on the list.
    std::vector<std::string> m_ids;
    // The flags start as false so that a fresh instance has defined values before any parse.
    bool m_isSurvey = false;
    bool m_isRelease = false;
    std::string m_tickerName;
    std::string m_countryCode;
    std::string m_countryName;
    bool m_isAudio = false;
    bool m_isSurprise = false;
    bool m_isAdvanceRelease = false;
};

}  // namespace ACMobAlCatHttp
