#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Asks the directory service (application 121) whether the user may use the directory at all.
// The answer is a FonPrivilegeResponse.
class FonPrivilegeRequest : public Request, public std::enable_shared_from_this<FonPrivilegeRequest> {
public:
    static constexpr int APP_ID = 121;

    static std::shared_ptr<FonPrivilegeRequest> create();
    ~FonPrivilegeRequest() override;

    std::shared_ptr<Response> createResponse() const override;
    // The body "4|0" on application 121, whatever the server type.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    // One day.
    int cacheRefreshTime() const override { return 86400; }

private:
    FonPrivilegeRequest();
};
