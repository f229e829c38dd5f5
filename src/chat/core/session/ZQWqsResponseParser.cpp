#include "src/chat/core/session/ZQWqsResponseParser.h"

#include <stdexcept>

#include "src/chat/core/network/pull/ZQPipeDelimitedResponseParser.h"
#include "src/chat/core/parsing/MzqCT_Service.h"
#include "src/chat/core/parsing/MzqRT_Service.h"
#include "src/chat/core/parsing/WqsJson.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/EOFException.h"

std::shared_ptr<ICommand> ZQWqsResponseParser::parse(const ByteBuffer& payload) {
    if (payload.numBytes() == 0) throw BackendErrorException(-1, ZQPipeDelimitedResponseParser::kNoResponse);
    return parse(payload.toString());
}

std::shared_ptr<ICommand> ZQWqsResponseParser::parse(const std::string& text) {
    try {
        Json::Value root;
        if (!WqsJson::parse(text, root)) throw std::runtime_error("Could not parse the JSON chat history response");
        return parse(root);
    } catch (const EOFException&) {
        throw BackendErrorException(-1, ZQPipeDelimitedResponseParser::kUnexpectedEnd);
    } catch (const std::runtime_error&) {
        throw BackendErrorException(-4, ZQPipeDelimitedResponseParser::kUnexpectedEnd);
    }
}

void ZQWqsResponseParser::failWithError(const Json::Value& root, bool historyService) const {
    std::string message;
    if (historyService) {
        if (MzqCT::Service::readErrorResponse(root, message)) throw BackendErrorException(-1, message);
    } else {
        MzqRT::Error error;
        if (MzqRT::Service::readErrorResponse(root, error)) throw BackendErrorException(-1, error.getMessage());
    }
    if (MzqRT::Service::readError(root, message)) throw BackendErrorException(-1, message);
    throw BackendErrorException(-1, "Unknown response");
}
