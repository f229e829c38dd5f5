#include "src/settings/Version/WJCheckRequest.h"

#include "src/settings/Version/WJCheckResponse.h"

struct WJCheckRequest::Passkey {};

std::shared_ptr<WJCheckRequest> WJCheckRequest::create(std::string deviceModel, std::string osVersion) {
    return std::make_shared<WJCheckRequest>(Passkey{}, std::move(deviceModel), std::move(osVersion));
}

WJCheckRequest::WJCheckRequest(const Passkey&, std::string deviceModel, std::string osVersion)
    : deviceModel_(std::move(deviceModel)), osVersion_(std::move(osVersion)) {}

std::shared_ptr<Response> WJCheckRequest::createResponse() const { return std::make_shared<WJCheckResponse>(shared_from_this()); }

Json::Value WJCheckRequest::createRequestObject() const {
    Json::Value check(Json::objectValue);
    check["deviceModel"] = deviceModel_;
    check["osVersion"] = osVersion_;
    Json::Value root(Json::objectValue);
    root["checkForUpdates"] = check;
    return root;
}
