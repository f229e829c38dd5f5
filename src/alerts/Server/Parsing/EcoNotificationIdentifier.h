/*
 * Holds the schedule id and alert type of an economic-release alert, one of the three choices in
 * NotificationIdentifier.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// An economic-release alert as the alert service knows it.
class EcoNotificationIdentifier : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::int64_t& getScheduleId() const { return m_scheduleId; }
    void setScheduleId(std::int64_t value) { m_scheduleId = std::move(value); }
    const std::int64_t& getAlertType() const { return m_alertType; }
    void setAlertType(std::int64_t value) { m_alertType = std::move(value); }

private:
    // Both numbers start at 0, so 0 does not tell an unset field from a parsed one;
    // NotificationIdentifier tracks whether the identifier is present as a whole.
    std::int64_t m_scheduleId = 0;
    std::int64_t m_alertType = 0;
};

}  // namespace ACMobAlCatHttp
