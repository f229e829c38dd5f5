#pragma once

#include <json/value.h>

#include "src/transport/appframe/Response.h"

// The parsed reply of an alert request. An empty reply, one that is not JSON, or one with an
// "error" member fails (BackendErrorException, -1, with "No response from server", "Failed
// parsing response", or the "error" text as the server sent it).
class ACResponse : public Response {
public:
    explicit ACResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    const Json::Value& getJson() const { return m_json; }

private:
    Json::Value m_json;
};
