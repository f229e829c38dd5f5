/*
 * Holds one queue entry as lists, optional texts and two required texts, and converts it from and
 * to JSON. Reading replaces every member, so one object can be reused for several entries. The
 * timestamp and the item metadata stay plain texts here; a caller that wants their content has to
 * parse them itself.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACOuterCommon {

namespace Gen = ::DurirUzidido::Gen;

// The content of one alert queue entry (the same text is the "enrichment" of an alert fetched by id).
class Enrichment : public Gen::Entity {
public:
    Json::Value toJson() const override;
    // Throws when "timestamp" or "itemMetaData" is missing. These two are read last, so the lists
    // and optional texts already hold the new entry by then; don't go on using the object after a
    // throw.
    void fromJson(const Json::Value& value) override;

    const std::vector<std::string>& getSecurityList() const { return m_securityList; }
    void setSecurityList(std::vector<std::string> value) { m_securityList = std::move(value); }
    const std::vector<std::string>& getAlertDefinitionIds() const { return m_alertDefinitionIds; }
    void setAlertDefinitionIds(std::vector<std::string> value) { m_alertDefinitionIds = std::move(value); }
    const std::vector<std::string>& getPeopleList() const { return m_peopleList; }
    void setPeopleList(std::vector<std::string> value) { m_peopleList = std::move(value); }
    const Gen::NullableValue<std::string>& getDisplayText() const { return m_displayText; }
    void setDisplayText(std::string value) { m_displayText = std::move(value); }
    void setDisplayText(const Gen::NullableValue<std::string>& value) { m_displayText = value; }
    const Gen::NullableValue<std::string>& getBackfillId() const { return m_backfillId; }
    void setBackfillId(std::string value) { m_backfillId = std::move(value); }
    void setBackfillId(const Gen::NullableValue<std::string>& value) { m_backfillId = value; }
    const std::vector<std::string>& getFlags() const { return m_flags; }
    void setFlags(std::vector<std::string> value) { m_flags = std::move(value); }
    const std::string& getTimestamp() const { return m_timestamp; }
    void setTimestamp(std::string value) { m_timestamp = std::move(value); }
    const std::string& getItemMetaData() const { return m_itemMetaData; }
    void setItemMetaData(std::string value) { m_itemMetaData = std::move(value); }

private:
    std::vector<std::string> m_securityList;
    // An empty list is left out by toJson(), so an empty array that was read is not written back:
    // {"flags":[]} loses its "flags" member.
    std::vector<std::string> m_alertDefinitionIds;
    std::vector<std::string> m_peopleList;
    // Null means the member was absent, and toJson() then writes no "displayText"; the backfill id
    // works the same way.
    Gen::NullableValue<std::string> m_displayText;
    Gen::NullableValue<std::string> m_backfillId;
    std::vector<std::string> m_flags;
    std::string m_timestamp;
    std::string m_itemMetaData;
};

}  // namespace ACOuterCommon
