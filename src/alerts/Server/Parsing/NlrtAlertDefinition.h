/*
 * Holds one news-alert definition and keeps a description that was never given apart from one that
 * was, by means of NullableValue.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// One news-alert definition of the user.
class NlrtAlertDefinition : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::uint64_t& getId() const { return m_id; }
    void setId(std::uint64_t value) { m_id = std::move(value); }
    const std::string& getName() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    // Test isNull before calling get, as toJson does, since the description may be unset.
    const Gen::NullableValue<std::string>& getDescription() const { return m_description; }
    void setDescription(std::string value) { m_description = std::move(value); }
    // Passes on the unset state too, which the string overload has no way to express.
    void setDescription(const Gen::NullableValue<std::string>& value) { m_description = value; }

private:
    std::uint64_t m_id = 0;
    std::string m_name;
    Gen::NullableValue<std::string> m_description;
};

}  // namespace ACMobAlCatHttp
