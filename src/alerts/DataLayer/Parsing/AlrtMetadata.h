/*
 * Declares an entity that carries a market alert's details and converts itself to and from JSON.
 * The text fields and the nested trigger are nullable, so unset differs from an empty value, while
 * the securities are a bare vector without that distinction. The setters check nothing.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/DataLayer/Parsing/PriceTriggerInfo.h"
#include "src/alerts/DataLayer/Parsing/SecurityInfo.h"

namespace ACALRTMeta {

namespace Gen = ::DurirUzidido::Gen;

// The metadata of a market alert; every member is optional.
class AlrtMetadata : public Gen::Entity {
public:
    Json::Value toJson() const override;
    // Replaces the content rather than merging: members missing from the JSON end up null or
    // empty. An exception midway leaves the earlier fields new and the later ones old.
    void fromJson(const Json::Value& value) override;

    // Refers into this object, so a later setNote or fromJson changes what the caller sees.
    const Gen::NullableValue<std::string>& getNote() const { return m_note; }
    void setNote(std::string value) { m_note = std::move(value); }
    // Carries the null state over too, so passing a null value unsets the note.
    void setNote(const Gen::NullableValue<std::string>& value) { m_note = value; }
    const Gen::NullableValue<std::string>& getAlcfAlertIdHex() const { return m_alcfAlertIdHex; }
    void setAlcfAlertIdHex(std::string value) { m_alcfAlertIdHex = std::move(value); }
    void setAlcfAlertIdHex(const Gen::NullableValue<std::string>& value) { m_alcfAlertIdHex = value; }
    const Gen::NullableValue<PriceTriggerInfo>& getPriceTriggerInfo() const { return m_priceTriggerInfo; }
    void setPriceTriggerInfo(PriceTriggerInfo value) { m_priceTriggerInfo = std::move(value); }
    void setPriceTriggerInfo(const Gen::NullableValue<PriceTriggerInfo>& value) { m_priceTriggerInfo = value; }
    const Gen::NullableValue<std::string>& getListSource() const { return m_listSource; }
    void setListSource(std::string value) { m_listSource = std::move(value); }
    void setListSource(const Gen::NullableValue<std::string>& value) { m_listSource = value; }
    const std::vector<SecurityInfo>& getSecurities() const { return m_securities; }
    void setSecurities(std::vector<SecurityInfo> value) { m_securities = std::move(value); }

private:
    Gen::NullableValue<std::string> m_note;
    Gen::NullableValue<std::string> m_alcfAlertIdHex;
    Gen::NullableValue<PriceTriggerInfo> m_priceTriggerInfo;
    Gen::NullableValue<std::string> m_listSource;
    // Empty stands for an absent member as well as for an empty array.
    std::vector<SecurityInfo> m_securities;
};

}  // namespace ACALRTMeta
