#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// An alert definition as the settings screens show it: the rule ids it stands for (texts or
// numbers), the cell's first line and its second line.
class F2ACSettingsModelAlertDefinition {
public:
    F2ACSettingsModelAlertDefinition(std::vector<platform::Value> ruleIds, std::string header, std::string description)
        : m_ruleIds(std::move(ruleIds)), m_header(std::move(header)), m_description(std::move(description)) {}
    const std::vector<platform::Value>& ruleIds() const { return m_ruleIds; }
    const std::string& header() const { return m_header; }
    const std::string& description() const { return m_description; }

private:
    std::vector<platform::Value> m_ruleIds;
    std::string m_header;
    std::string m_description;
};
