#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// A market alert as the alert service knows it.
class AlrtNotificationIdentifier : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getAlcfAlertIdHex() const { return m_alcfAlertIdHex; }
    void setAlcfAlertIdHex(std::string value) { m_alcfAlertIdHex = std::move(value); }

private:
    std::string m_alcfAlertIdHex;
};

}  // namespace ACMobAlCatHttp
