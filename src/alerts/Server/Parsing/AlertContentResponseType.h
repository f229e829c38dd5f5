/*
 * Wraps a single AlertContentType as a JSON entity, so that a parsed reply hands its content out
 * through getAlertContents.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/Server/Parsing/AlertContentType.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// The reply to an alert-content request.
class AlertContentResponseType : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    // The reference points into this object, so copy the content if it must outlive the response.
    const AlertContentType& getAlertContents() const { return m_AlertContents; }
    void setAlertContents(AlertContentType value) { m_AlertContents = std::move(value); }

private:
    AlertContentType m_AlertContents;
};

}  // namespace ACMobAlCatHttp
