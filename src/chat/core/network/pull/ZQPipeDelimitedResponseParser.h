#pragma once

#include "src/chat/core/network/pull/ZQResponseParser.h"

class ByteArrayTokenizer;

// Reads the envelope of a '|'-delimited reply: the status (0, else the service's code and its
// text), the message id it answers, then the subclass's fields. Every bad reply becomes a
// BackendErrorException: -1 "No response from server" (empty), the service's code and text, -3
// "Bad response" (not parsable, logged without the reply's content), -4 "Unexpected end of
// response data - possibly due to bad coverage" (ends too early).
class ZQPipeDelimitedResponseParser : public ZQResponseParser {
public:
    using ZQResponseParser::ZQResponseParser;
    using ZQResponseParser::parse;

    std::shared_ptr<ICommand> parse(const ByteBuffer& payload) override;
    // The reply's own fields, after the envelope.
    virtual std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) = 0;

    static constexpr const char* kNoResponse = "No response from server";
    static constexpr const char* kBadResponse = "Bad response";
    static constexpr const char* kUnexpectedEnd = "Unexpected end of response data - possibly due to bad coverage";
};
