#pragma once

#include <string>

#include <json/value.h>

#include "src/chat/core/network/pull/ZQResponseParser.h"

// The base of the JSON reply parsers. A reply that is not JSON, or that the generated reading
// refuses, fails with -4 "Unexpected end of response data - possibly due to bad coverage"; one
// without its member fails with -1 and the service's error text ("errorResponse", then "error",
// else "Unknown response"). Failures are found here, on the reply thread.
class ZQWqsResponseParser : public ZQResponseParser {
public:
    explicit ZQWqsResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory)
        : ZQResponseParser(std::move(factory), 0) {}

    std::shared_ptr<ICommand> parse(const ByteBuffer& payload) override;
    virtual std::shared_ptr<ICommand> parse(const Json::Value& root) = 0;
    virtual std::shared_ptr<ICommand> parse(const std::string& text);

protected:
    // Throws BackendErrorException -1 with the reply's error text.
    [[noreturn]] void failWithError(const Json::Value& root, bool historyService) const;
};
