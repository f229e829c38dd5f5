#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

namespace Json {
class Value;
}

// The attachment service's answer to a download-session request: a JSON document holding
// "CreateDownloadSessionResponse" (with "userInfo"."sessionId" and "downloadLocation") or
// "ErrorResponse" (with "code" and "message").
class MobileAttachmentCreateSessionResponse : public Response {
public:
    static std::shared_ptr<MobileAttachmentCreateSessionResponse> create(std::shared_ptr<const Request> request);
    explicit MobileAttachmentCreateSessionResponse(std::shared_ptr<const Request> request);
    ~MobileAttachmentCreateSessionResponse() override;

    // Raises BackendErrorException: -1 "No response from server" for an empty payload, -1
    // "Failed parsing response" for one that is not JSON, and the service's code and message for
    // an "ErrorResponse" (-1 when its code is missing, not a number or 0).
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    // Texts of the parsed reply; empty when absent or not texts.
    std::string sessionId() const;
    std::string downloadLocation() const;
    // The whole parsed reply (null until parsed).
    const Json::Value& value() const;

private:
    std::unique_ptr<Json::Value> mValue;
};
