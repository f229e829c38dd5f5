/*
 * Names the alert whose content is wanted by its id and its queue. The setters accept empty texts,
 * and toJson() writes both members regardless, so the caller must fill both before sending.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// The request for the content of one alert.
class AlertContentRequestType : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getAlertId() const { return m_AlertId; }
    void setAlertId(std::string value) { m_AlertId = std::move(value); }
    const std::string& getQueueName() const { return m_QueueName; }
    void setQueueName(std::string value) { m_QueueName = std::move(value); }

private:
    std::string m_AlertId;
    std::string m_QueueName;
};

}  // namespace ACMobAlCatHttp
