#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Response.h"

// The reply to a replayed persistent request: the payload bytes as received, unparsed (only the
// request's own class knows the reply's shape; a listener that does can parse them).
class PersistentResponse : public Response {
public:
    explicit PersistentResponse(std::shared_ptr<const Request> request);
    ~PersistentResponse() override;

    // Copies the payload; parses nothing and raises nothing.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    // The payload bytes (empty before initWithPayload).
    std::shared_ptr<const std::vector<char>> getPayload() const { return payload_; }

private:
    std::shared_ptr<std::vector<char>> payload_;
};
