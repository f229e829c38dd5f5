#pragma once

#include <memory>
#include <string>

#include "src/settings/Version/WJRequest.h"

// {"checkForUpdates": {"deviceModel", "osVersion"}}.
class WJCheckRequest : public WJRequest, public std::enable_shared_from_this<WJCheckRequest> {
public:
    static std::shared_ptr<WJCheckRequest> create(std::string deviceModel, std::string osVersion);

    std::shared_ptr<Response> createResponse() const override;
    Json::Value createRequestObject() const override;

    struct Passkey;
    WJCheckRequest(const Passkey&, std::string deviceModel, std::string osVersion);

protected:
    std::shared_ptr<const Request> self() const override { return shared_from_this(); }

private:
    const std::string deviceModel_;
    const std::string osVersion_;
};
