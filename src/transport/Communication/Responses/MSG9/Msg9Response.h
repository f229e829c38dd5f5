#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "src/transport/Communication/Responses/MSG9/Msg9Item.h"
#include "src/transport/appframe/Response.h"

class Unmarshaller;

// The greetings of application 120, a binary reply: a status (0, or the server's code followed by
// its message), a count, then per item an id and two texts.
class Msg9Response : public Response {
public:
    static std::shared_ptr<Msg9Response> create(std::shared_ptr<const Request> request);

    explicit Msg9Response(std::shared_ptr<const Request> request);
    ~Msg9Response() override;

    // Raises BackendErrorException: -1 "No response from server" for an empty payload; the server's
    // status and message; -1 "Unexpected end of response data - possibly due to bad coverage" for
    // a reply cut short.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    // Reads the body; items read before a failure stay.
    virtual void processResponse(Unmarshaller& reader);

    // Empty until the reply announces at least one item.
    std::shared_ptr<std::vector<Msg9Item>> items;
};
