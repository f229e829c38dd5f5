/*
 * Pairs a required sentiment text with an optional list of further criteria, and converts both
 * from and to JSON. An absent list and an empty one are the same here, so callers need no null
 * check before looping over it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACALRTMeta {

namespace Gen = ::DurirUzidido::Gen;

// The price trigger of a market alert.
class PriceTriggerInfo : public Gen::Entity {
public:
    Json::Value toJson() const override;
    // Throws without a "sentiment", before the criteria are touched.
    void fromJson(const Json::Value& value) override;

    const std::string& getSentiment() const { return m_sentiment; }
    void setSentiment(std::string value) { m_sentiment = std::move(value); }
    const std::vector<std::string>& getAdditionalCriteria() const { return m_additionalCriteria; }
    void setAdditionalCriteria(std::vector<std::string> value) { m_additionalCriteria = std::move(value); }

private:
    std::string m_sentiment;
    std::vector<std::string> m_additionalCriteria;
};

}  // namespace ACALRTMeta
