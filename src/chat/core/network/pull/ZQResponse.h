#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

class ICommand;
class IZQResponseParser;
class ZQRequest;

// The reply of one chat request: the command its parser built from the payload.
class ZQResponse : public Response {
public:
    ZQResponse(std::shared_ptr<const ZQRequest> request, std::shared_ptr<IZQResponseParser> parser);
    ~ZQResponse() override;

    // Throws what the parser throws; the transaction manager turns it into a failed result.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    std::shared_ptr<ICommand> command() const { return command_; }

private:
    std::shared_ptr<IZQResponseParser> parser_;
    std::shared_ptr<ICommand> command_;
};
