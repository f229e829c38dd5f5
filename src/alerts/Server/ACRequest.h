#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// A request of the alert service: its JSON text is the whole body of the transaction on its
// application id (349). Never cached, not persistent.
class ACRequest : public Request, public std::enable_shared_from_this<ACRequest> {
public:
    using AppId = std::int32_t;
    static constexpr AppId kAlertServiceAppId = 349;

    ACRequest(AppId appId, std::string text) : m_appId(appId), m_text(std::move(text)) {}

    std::shared_ptr<Response> createResponse() const override;
    // The text as it is, for the gateway's server type ("TrSv"); null for any other.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return -1; }
    bool responseObjectMemoryCachable() const override { return false; }

    AppId GetAppId() const { return m_appId; }
    const std::string& GetText() const { return m_text; }

private:
    const AppId m_appId;
    const std::string m_text;
};
