/*
 * Holds one definition's active flag, id, two string lists and notes, filled by fromJson or the
 * setters and written out by toJson. The setters check nothing, so an instance may hold empty
 * lists until toJson looks at them. Getters give references into the object, valid while it lives.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// One market-alert definition of the user.
class AlrtAlertDefinition : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const bool& getActive() const { return m_active; }
    void setActive(bool value) { m_active = std::move(value); }
    const std::string& getAlertDefinitionId() const { return m_alertDefinitionId; }
    void setAlertDefinitionId(std::string value) { m_alertDefinitionId = std::move(value); }
    const std::vector<std::string>& getConditions() const { return m_conditions; }
    void setConditions(std::vector<std::string> value) { m_conditions = std::move(value); }
    const std::vector<std::string>& getSecurities() const { return m_securities; }
    void setSecurities(std::vector<std::string> value) { m_securities = std::move(value); }
    const std::string& getNotes() const { return m_notes; }
    void setNotes(std::string value) { m_notes = std::move(value); }

private:
    bool m_active = false;
    std::string m_alertDefinitionId;
    // May be empty in memory, but toJson runs requireNotEmpty on it, as on the securities.
    std::vector<std::string> m_conditions;
    std::vector<std::string> m_securities;
    std::string m_notes;
};

}  // namespace ACMobAlCatHttp
