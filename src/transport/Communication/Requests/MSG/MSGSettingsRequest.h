#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Asks the mail service (application 350) for the compose settings: which address fields the
// compose screen shows and related flags. The body and the reply are JSON.
class MSGSettingsRequest : public Request, public std::enable_shared_from_this<MSGSettingsRequest> {
public:
    static constexpr int APP_ID = 350;

    static std::shared_ptr<MSGSettingsRequest> create();

    MSGSettingsRequest();
    ~MSGSettingsRequest() override;

    std::shared_ptr<Response> createResponse() const override;
    // Served for "TrSv" only.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int cacheRefreshTime() const override { return 600; }
};
