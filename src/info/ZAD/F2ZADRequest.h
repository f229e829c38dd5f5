#pragma once

#include <memory>
#include <string>

#include <json/value.h>

#include "src/transport/appframe/Request.h"

// Asks the gateway (application 339) for the user's sign-on assertion for the travel site. The
// body is compact JSON on one line: {"GetSamlForGetThere":{"GetSamlForGetThere":{"requestTail":…}}}.
// Never cached.
class F2ZADRequest : public Request, public std::enable_shared_from_this<F2ZADRequest> {
public:
    static constexpr int kApplicationId = 339;

    static std::shared_ptr<F2ZADRequest> create(std::string tail = {});

    const std::string& tail() const { return tail_; }

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return -1; }
    bool responseObjectMemoryCachable() const override { return false; }
    virtual Json::Value createRequestObject() const;

    // The body as sent: the compact writer's text without any newline.
    std::string bodyText() const;

private:
    explicit F2ZADRequest(std::string tail) : tail_(std::move(tail)) {}
    std::string tail_;
};
