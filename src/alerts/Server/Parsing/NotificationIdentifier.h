/*
 * Models a choice between three kinds of alert identifier with three nullable holders. Changes go
 * through clear, the setters and fromJson, which together see to it that no two holders are set at
 * once. There is no separate tag for the kind: users find it by asking which holder is not null.
 */
#pragma once

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/Server/Parsing/AlrtNotificationIdentifier.h"
#include "src/alerts/Server/Parsing/EcoNotificationIdentifier.h"
#include "src/alerts/Server/Parsing/NlrtNotificationIdentifier.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// An alert as the alert service knows it: a choice of at most one of "ecoId", "nlrtId", "alrtId".
class NotificationIdentifier : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    // Leaves no choice made; toJson throws until a setter or fromJson fills one holder again.
    void clear();
    void setEcoId(EcoNotificationIdentifier value);
    void setNlrtId(NlrtNotificationIdentifier value);
    void setAlrtId(AlrtNotificationIdentifier value);
    // Test isNull before get: at least two of the three holders are null at any time.
    const Gen::NullableValue<EcoNotificationIdentifier>& getEcoId() const { return m_ecoId; }
    const Gen::NullableValue<NlrtNotificationIdentifier>& getNlrtId() const { return m_nlrtId; }
    const Gen::NullableValue<AlrtNotificationIdentifier>& getAlrtId() const { return m_alrtId; }

private:
    Gen::NullableValue<EcoNotificationIdentifier> m_ecoId;
    Gen::NullableValue<NlrtNotificationIdentifier> m_nlrtId;
    Gen::NullableValue<AlrtNotificationIdentifier> m_alrtId;
};

}  // namespace ACMobAlCatHttp
