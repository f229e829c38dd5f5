/*
 * Groups EcoAlertDefinition objects into one JSON entity that Service can fill from a reply.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/Server/Parsing/EcoAlertDefinition.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// The economic-release alert definitions of a reply.
class EcoAlertDefinitions : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    // The list belongs to this object; copy it if it is needed after the object is gone or
    // refilled.
    const std::vector<EcoAlertDefinition>& getDefinitions() const { return m_definitions; }
    void setDefinitions(std::vector<EcoAlertDefinition> value) { m_definitions = std::move(value); }

private:
    std::vector<EcoAlertDefinition> m_definitions;
};

}  // namespace ACMobAlCatHttp
