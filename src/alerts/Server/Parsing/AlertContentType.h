/*
 * Holds the content of one alert between its JSON form and the code that uses it. fromJson fills
 * the fields and toJson writes them, while the setters let an instance be built by hand. Getters
 * return references into the object, so their results last no longer than it does and show later
 * changes.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// The content of one alert fetched by id.
class AlertContentType : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<std::string>& getFlags() const { return m_flags; }
    void setFlags(std::vector<std::string> value) { m_flags = std::move(value); }
    const std::string& getId() const { return m_id; }
    void setId(std::string value) { m_id = std::move(value); }
    const long& getTimestamp() const { return m_timestamp; }
    void setTimestamp(long value) { m_timestamp = std::move(value); }
    const std::string& getEventId() const { return m_eventId; }
    void setEventId(std::string value) { m_eventId = std::move(value); }
    const std::string& getCategory() const { return m_category; }
    void setCategory(std::string value) { m_category = std::move(value); }
    const std::string& getEnrichment() const { return m_enrichment; }
    void setEnrichment(std::string value) { m_enrichment = std::move(value); }

private:
    // Optional in JSON: the member is absent when this list is empty.
    std::vector<std::string> m_flags;
    std::string m_id;
    // Text in JSON, converted by fromJson and toJson; 0 until set or parsed.
    long m_timestamp = 0;
    std::string m_eventId;
    std::string m_category;
    std::string m_enrichment;
};

}  // namespace ACMobAlCatHttp
