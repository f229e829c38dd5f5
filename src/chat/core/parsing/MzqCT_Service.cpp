#include "src/chat/core/parsing/MzqCT_Service.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqCT {

namespace {

void writeHistoryRequest(const char* member, const Json::Value& argument, std::string& text) {
    Json::Value root(Json::objectValue);
    root[member] = argument;
    text = WqsJson::write(root);
}

bool readText(const Json::Value& root, const char* member, std::string& message) {
    if (!root.isObject() || !root.isMember(member)) return false;
    message = WqsJson::readString(root[member]);
    return true;
}

}  // namespace

void Service::writePersistentChatHistoryRequest(const ChatHistoryRequest& argument, std::string& text) {
    writeHistoryRequest("persistentChatHistoryRequest", argument.toJson(), text);
}
void Service::writeGroupTransientChatHistoryRequest(const ChatHistoryRequest& argument, std::string& text) {
    writeHistoryRequest("groupTransientChatHistoryRequest", argument.toJson(), text);
}
void Service::writeOneOnOneTransientChatHistoryRequest(const OneOnOneRequest& argument, std::string& text) {
    writeHistoryRequest("oneOnOneTransientChatHistoryRequest", argument.toJson(), text);
}

bool Service::readChatHistoryResponse(const Json::Value& root, ChatHistoryResponse& reply) {
    if (!root.isObject() || !root.isMember("chatHistoryResponse")) return false;
    reply.fromJson(root["chatHistoryResponse"]);
    return true;
}
bool Service::readErrorResponse(const Json::Value& root, std::string& message) {
    return readText(root, "errorResponse", message);
}
bool Service::readError(const Json::Value& root, std::string& message) {
    return readText(root, "error", message);
}

}  // namespace MzqCT
