#pragma once

#include <json/value.h>

#include "src/transport/appframe/Response.h"

namespace DurirUzidido::DataLayer {

// The reply to a status update of an alert outside the store: read and dropped. An empty reply,
// one that is not JSON, or one with an "error" member is a failure (BackendErrorException, -1).
class UpdateUnknownServerResponse : public Response {
public:
    explicit UpdateUnknownServerResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

private:
    Json::Value m_json;
};

}  // namespace DurirUzidido::DataLayer
