/*
 * Holds the news-alert definitions of one reply by value, as a JSON entity that Service can fill.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/Server/Parsing/NlrtAlertDefinition.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// The news-alert definitions of a reply.
class NlrtAlertDefinitions : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::vector<NlrtAlertDefinition>& getDefinitions() const { return m_definitions; }
    // Replaces the whole list; nothing is merged with earlier elements.
    void setDefinitions(std::vector<NlrtAlertDefinition> value) { m_definitions = std::move(value); }

private:
    std::vector<NlrtAlertDefinition> m_definitions;
};

}  // namespace ACMobAlCatHttp
