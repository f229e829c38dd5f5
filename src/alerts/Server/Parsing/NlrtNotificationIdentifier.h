#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// A news alert as the alert service knows it.
class NlrtNotificationIdentifier : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const std::string& getSuid() const { return m_suid; }
    void setSuid(std::string value) { m_suid = std::move(value); }

private:
    std::string m_suid;
};

}  // namespace ACMobAlCatHttp
