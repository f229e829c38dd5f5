/*
 * Holds a list of AlrtAlertDefinition objects by value as one JSON entity, which Service can fill
 * from a reply.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/Server/Parsing/AlrtAlertDefinition.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// The market-alert definitions of a reply.
class AlrtAlertDefinitions : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    // No copy is made: the reference shows a later setDefinitions and ends with this object.
    const std::vector<AlrtAlertDefinition>& getDefinitions() const { return m_definitions; }
    void setDefinitions(std::vector<AlrtAlertDefinition> value) { m_definitions = std::move(value); }

private:
    std::vector<AlrtAlertDefinition> m_definitions;
};

}  // namespace ACMobAlCatHttp
