#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Closes a portfolio session on the portfolio service (application 154) once the portfolio
// screens let it go. Persistent, so that the server hears of it even after a restart. The reply
// is a GenericResponse.
class PrtCloseSessionRequest : public Request, public std::enable_shared_from_this<PrtCloseSessionRequest> {
public:
    static constexpr int APP_ID = 154;

    static std::shared_ptr<PrtCloseSessionRequest> create(const std::string& sessionId);
    ~PrtCloseSessionRequest() override;

    std::shared_ptr<Response> createResponse() const override;
    // "101|sessionId|<length>|<session id>" on application 154; empty for a server type other
    // than the gateway's.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    bool isPersistent() const override { return true; }

    const std::string& sessionId() const { return mSessionId; }

private:
    explicit PrtCloseSessionRequest(std::string sessionId);

    std::string mSessionId;
};
