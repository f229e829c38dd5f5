#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

class MessageUser;

// The out-copy setting as the mail service holds it (reply to setting codes 64 and 65): whether a
// copy of the user's mail goes to one recipient, and whether it includes messages from the internet.
class GetMsg9OutCopyResponse : public Response {
public:
    static std::shared_ptr<GetMsg9OutCopyResponse> create(std::shared_ptr<const Request> request);

    explicit GetMsg9OutCopyResponse(std::shared_ptr<const Request> request);
    ~GetMsg9OutCopyResponse() override;

    // Reads "status|version|flag|[internet|kind|recipient fields]". Raises BackendErrorException:
    // -1 "No response from server" (empty payload); the status with "Server gave an error"; -1
    // "Unsupported version"; -2 "Unsupported user type"; -3 "Bad response"; -4 for a reply cut
    // short. For a server type other than "TrSv" the fields stay as constructed.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    bool enabled = false;
    bool includeInternetMessages = false;
    std::shared_ptr<MessageUser> recipient;
};
