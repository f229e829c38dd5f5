#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"

// Tells the story service that the user read a story: {"markAsReadRequest":{"suid":...}} on
// application 345, persistent (sent again after a lost connection), never cached.
class MarkStoryAsReadRequest : public Request, public std::enable_shared_from_this<MarkStoryAsReadRequest> {
public:
    static constexpr int APP_ID = 345;

    static std::shared_ptr<MarkStoryAsReadRequest> create(const std::string& suid);

    const std::string& suid() const { return suid_; }
    // The JSON body.
    std::string bodyText() const;

    std::shared_ptr<Response> createResponse() const override;
    // The body on application 345; empty for a server type other than the gateway's.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    // Never answered from a cache, in memory or stored: each read is told to the service.
    int cacheRefreshTime() const override { return -1; }
    bool responseObjectMemoryCachable() const override { return false; }
    bool isPersistent() const override { return true; }
    std::string getPersistentRequestType() const override { return "MarkStoryAsReadRequest"; }
    std::string getPersistentRequestCookie() const override { return suid_; }

private:
    explicit MarkStoryAsReadRequest(std::string suid) : suid_(std::move(suid)) {}
    std::string suid_;
};

// The reply: exactly {"markAsReadResponse":{}}; anything else raises BackendErrorException (-1)
// "No response from server" (empty) or "Unexpected response from server".
class MarkStoryAsReadResponse : public Response {
public:
    explicit MarkStoryAsReadResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
};
