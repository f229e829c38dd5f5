#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

// The reply of a request that changes something and answers with a status only: "0" for success,
// or the server's error code and message ("<code>|<message>"). It keeps nothing: a failure reply
// becomes a BackendErrorException carrying the server's code and message, which the transaction
// manager turns into the result's code and message.
class GenericResponse : public Response {
public:
    static std::shared_ptr<GenericResponse> create(std::shared_ptr<const Request> request);

    explicit GenericResponse(std::shared_ptr<const Request> request);
    ~GenericResponse() override;

    // Raises BackendErrorException: code -1 "No response from server" for an empty body; the
    // server's code and message for a non-zero status (an empty message when none follows).
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
};
