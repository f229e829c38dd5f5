#pragma once

#include <memory>
#include <set>
#include <string>

// The push options of one alert application: the rule ids that raise pushes and whether pushes
// are on. The screens edit the object they read and write the same object back.
class F2ACSettingsModelAppPushOptions {
public:
    F2ACSettingsModelAppPushOptions(std::set<std::string> ruleIds, bool enabled)
        : m_ruleIds(std::move(ruleIds)), m_enabled(enabled) {}
    std::set<std::string>& ruleIds() { return m_ruleIds; }
    const std::set<std::string>& ruleIds() const { return m_ruleIds; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    std::set<std::string> m_ruleIds;
    bool m_enabled;
};
