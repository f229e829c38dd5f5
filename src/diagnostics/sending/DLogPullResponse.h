#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

// The log service's answer: "<status>|<message>". Status 0 accepted, -1 stop sending of the
// client's own accord, -2 stop logging; anything else asks nothing.
class DLogPullResponse : public Response {
public:
    static std::shared_ptr<DLogPullResponse> create(std::shared_ptr<const Request> request);
    explicit DLogPullResponse(std::shared_ptr<const Request> request);

    // Throws BackendErrorException(-1, "No response from server") for no payload and
    // (-1, "Invalid response from server") for one without a readable status.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    std::int32_t status() const { return status_; }
    const std::string& message() const { return message_; }

private:
    std::int32_t status_ = 0;
    std::string message_;
};
