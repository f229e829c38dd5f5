#pragma once

#include <string>

#include <json/value.h>

#include "src/chat/core/parsing/MzqCT_ChatHistoryRequest.h"
#include "src/chat/core/parsing/MzqCT_ChatHistoryResponse.h"
#include "src/chat/core/parsing/MzqCT_OneOnOneRequest.h"

namespace MzqCT {

// The history service's request and reply envelopes. Its error reply is a plain text.
class Service {
public:
    static void writePersistentChatHistoryRequest(const ChatHistoryRequest& argument, std::string& text);
    static void writeGroupTransientChatHistoryRequest(const ChatHistoryRequest& argument, std::string& text);
    static void writeOneOnOneTransientChatHistoryRequest(const OneOnOneRequest& argument, std::string& text);

    static bool readChatHistoryResponse(const Json::Value& root, ChatHistoryResponse& reply);
    static bool readErrorResponse(const Json::Value& root, std::string& message);
    static bool readError(const Json::Value& root, std::string& message);
};

}  // namespace MzqCT
