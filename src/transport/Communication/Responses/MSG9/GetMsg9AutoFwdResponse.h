#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Response.h"

class MessageUser;

// The auto-forward setting as the mail service holds it (reply to setting codes 66 and 67):
// whether a copy of all mail goes to a list of recipients, and the list.
class GetMsg9AutoFwdResponse : public Response {
public:
    static std::shared_ptr<GetMsg9AutoFwdResponse> create(std::shared_ptr<const Request> request);

    explicit GetMsg9AutoFwdResponse(std::shared_ptr<const Request> request);
    ~GetMsg9AutoFwdResponse() override;

    // Reads "status|version|flag|[count|entries...|last]". Raises BackendErrorException with the
    // codes of the out-copy reply; an entry of a kind this reader does not know (below 1, 4 and up)
    // is -2 "Unsupported user type", since its fields could not be told from the next entry's.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    bool enabled = false;
    // The reply's last field was 0 (its meaning is not known; nothing reads it).
    bool lastFieldZero = false;
    std::shared_ptr<std::vector<std::shared_ptr<MessageUser>>> recipients;
};
