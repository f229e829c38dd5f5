#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// A persistent request rebuilt from its row for a replay. It carries what the row kept of the
// original request: whether its replies are cachable, the source (server type) and the
// server-request data it was stored under, and the type and cookie from which a listener recovers
// what the request was. Its server request is not built by the request itself: the queue rebuilds
// it through the transport from the stored body and remembers it in the request.
class PersistentRequest : public Request, public std::enable_shared_from_this<PersistentRequest> {
public:
    static std::shared_ptr<PersistentRequest> create(std::string source, bool cachable, std::string serverRequestData,
                                                     std::string type, std::string cookie);
    PersistentRequest(std::string source, bool cachable, std::string serverRequestData, std::string type,
                      std::string cookie);
    ~PersistentRequest() override;

    // A PersistentResponse bound to this request.
    std::shared_ptr<Response> createResponse() const override;
    // Empty: the transport sends the server request the queue remembered in the request.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return cachable_; }
    std::string getPersistentRequestType() const override { return type_; }
    std::string getPersistentRequestCookie() const override { return cookie_; }
    // The replay's reply is kept in the table only, never as an object in the cache's memory map:
    // the original request class reads the same key and must get a response of its own class.
    bool responseObjectMemoryCachable() const override { return false; }

    const std::string& getSource() const { return source_; }
    const std::string& getServerRequestData() const { return serverRequestData_; }

private:
    bool cachable_;
    std::string source_;
    std::string serverRequestData_;
    std::string type_;
    std::string cookie_;
};
