#include "src/settings/Version/WJGetWhatsNewSinceVersionRequest.h"

#include "src/settings/Version/WJGetWhatsNewSinceVersionResponse.h"

struct WJGetWhatsNewSinceVersionRequest::Passkey {};

std::shared_ptr<WJGetWhatsNewSinceVersionRequest> WJGetWhatsNewSinceVersionRequest::create(std::int32_t version) {
    return std::make_shared<WJGetWhatsNewSinceVersionRequest>(Passkey{}, version);
}

WJGetWhatsNewSinceVersionRequest::WJGetWhatsNewSinceVersionRequest(const Passkey&, std::int32_t version) : version_(version) {}

std::shared_ptr<Response> WJGetWhatsNewSinceVersionRequest::createResponse() const {
    return std::make_shared<WJGetWhatsNewSinceVersionResponse>(shared_from_this());
}

Json::Value WJGetWhatsNewSinceVersionRequest::createRequestObject() const {
    Json::Value since(Json::objectValue);
    since["transportVersion"] = version_;
    Json::Value root(Json::objectValue);
    root["getWhatsNewSinceVersion"] = since;
    return root;
}
