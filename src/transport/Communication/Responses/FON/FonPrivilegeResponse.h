#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

// The directory privilege answer: the user may use the directory exactly when the reply's first
// byte is "1"; whatever follows it is ignored.
class FonPrivilegeResponse : public Response {
public:
    static std::shared_ptr<FonPrivilegeResponse> create(std::shared_ptr<const Request> request);
    explicit FonPrivilegeResponse(std::shared_ptr<const Request> request);
    ~FonPrivilegeResponse() override;

    // Raises BackendErrorException -1 "No response from server" for an empty payload.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    // False until a reply is parsed.
    bool privileged() const { return mPrivileged; }

private:
    bool mPrivileged = false;
};
