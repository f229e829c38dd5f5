#pragma once

#include <memory>

#include <json/value.h>

#include "src/transport/appframe/Request.h"

// A request of the update service (gateway application 309): its body is the JSON value of
// createRequestObject, written compactly on one line. Never cached: a verdict must be fresh.
class WJRequest : public Request {
public:
    static constexpr int kApplicationId = 309;

    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return -1; }
    bool responseObjectMemoryCachable() const override { return false; }

    virtual Json::Value createRequestObject() const = 0;
    // The body as sent: compact JSON without line feeds.
    std::string body() const;

protected:
    // The request itself, for the server request to hold.
    virtual std::shared_ptr<const Request> self() const = 0;
};
