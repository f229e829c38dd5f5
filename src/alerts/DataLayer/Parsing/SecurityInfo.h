/*
 * Describes a security by four texts, each of which may be missing on its own. fromJson() requires
 * none of them, so an empty object is accepted and gives four nulls. Code that shows a security
 * must therefore choose its own fallback when the text it wants is null.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACALRTMeta {

namespace Gen = ::DurirUzidido::Gen;

// One security of a market alert.
class SecurityInfo : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const Gen::NullableValue<std::string>& getParsekeyTicker() const { return m_parsekeyTicker; }
    // Stores a text; the overload below also carries a null over, which is how a member is made
    // absent again. The other three pairs of setters follow the same pattern.
    void setParsekeyTicker(std::string value) { m_parsekeyTicker = std::move(value); }
    void setParsekeyTicker(const Gen::NullableValue<std::string>& value) { m_parsekeyTicker = value; }
    const Gen::NullableValue<std::string>& getSecurityName() const { return m_securityName; }
    void setSecurityName(std::string value) { m_securityName = std::move(value); }
    void setSecurityName(const Gen::NullableValue<std::string>& value) { m_securityName = value; }
    const Gen::NullableValue<std::string>& getBriefTicker() const { return m_briefTicker; }
    void setBriefTicker(std::string value) { m_briefTicker = std::move(value); }
    void setBriefTicker(const Gen::NullableValue<std::string>& value) { m_briefTicker = value; }
    const Gen::NullableValue<std::string>& getDisplayTicker() const { return m_displayTicker; }
    void setDisplayTicker(std::string value) { m_displayTicker = std::move(value); }
    void setDisplayTicker(const Gen::NullableValue<std::string>& value) { m_displayTicker = value; }

private:
    // A null member is left out of toJson(), not written as a JSON null.
    Gen::NullableValue<std::string> m_parsekeyTicker;
    Gen::NullableValue<std::string> m_securityName;
    Gen::NullableValue<std::string> m_briefTicker;
    Gen::NullableValue<std::string> m_displayTicker;
};

}  // namespace ACALRTMeta
