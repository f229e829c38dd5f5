/*
 * Builds request text for the room service and picks replies out of parsed JSON. Each request
 * passes through writeRoomRequest, which wraps the argument under the operation's name. Replies
 * that are entities go through readMember, whose result tells whether the envelope was there, so a
 * caller can try one reader after another on the same root.
 */
#include "src/chat/core/parsing/MzqRT_Service.h"

#include "src/chat/core/parsing/WqsJson.h"

namespace MzqRT {

namespace {

// Replaces whatever `text` held with one complete line. For member "queryRoomDetailsRequest" and
// argument "r1" it becomes {"queryRoomDetailsRequest":"r1"} followed by a newline.
void writeRoomRequest(const char* member, const Json::Value& argument, std::string& text) {
    Json::Value root(Json::objectValue);
    root[member] = argument;
    text = WqsJson::write(root);
}

// False means the member is absent and `reply` is untouched. A member that is present but
// malformed isn't reported as false: the exception from fromJson passes to the caller, possibly
// with `reply` partly filled.
template <typename T>
bool readMember(const Json::Value& root, const char* member, T& reply) {
    // isObject comes first because jsoncpp's isMember fails on an array or a scalar.
    if (!root.isObject() || !root.isMember(member)) return false;
    reply.fromJson(root[member]);
    return true;
}

}  // namespace

void Service::writeCreateOrRestoreSessionRequest(const Void& argument, std::string& text) {
    writeRoomRequest("createOrRestoreSessionRequest", argument.toJson(), text);
}
void Service::writeCreateTransientChatRoomRequest(const TransientChatRoomArgs& argument, std::string& text) {
    writeRoomRequest("createTransientChatRoomRequest", argument.toJson(), text);
}
void Service::writeInviteTransientChatRoomUsersRequest(const InviteTransientChatRoomUsersArgs& argument,
                                                       std::string& text) {
    writeRoomRequest("inviteTransientChatRoomUsersRequest", argument.toJson(), text);
}
void Service::writeQueryRoomDetailsRequest(const std::string& roomId, std::string& text) {
    // The argument is the bare id string, not an object holding it.
    writeRoomRequest("queryRoomDetailsRequest", Json::Value(roomId), text);
}
void Service::writeNotifyStartedTypingRequest(const UserEventInRoom& argument, std::string& text) {
    writeRoomRequest("notifyStartedTypingRequest", argument.toJson(), text);
}
void Service::writeNotifyStoppedTypingRequest(const UserEventInRoom& argument, std::string& text) {
    writeRoomRequest("notifyStoppedTypingRequest", argument.toJson(), text);
}

bool Service::readCreateOrRestoreSessionResponse(const Json::Value& root, Session& reply) {
    return readMember(root, "createOrRestoreSessionResponse", reply);
}
bool Service::readCreateTransientChatRoomResponse(const Json::Value& root, NewTransientChatRoom& reply) {
    return readMember(root, "createTransientChatRoomResponse", reply);
}
bool Service::readInviteTransientChatRoomUsersResponse(const Json::Value& root, InvitedTransientChatRoomUsers& reply) {
    return readMember(root, "inviteTransientChatRoomUsersResponse", reply);
}
bool Service::readQueryRoomDetailsResponse(const Json::Value& root, RoomDetails& reply) {
    return readMember(root, "queryRoomDetailsResponse", reply);
}
bool Service::readSuccessResponse(const Json::Value& root, Success& reply) {
    // Success::fromJson ignores its input, so the member's mere presence decides, whatever its
    // value.
    return readMember(root, "successResponse", reply);
}
bool Service::readErrorResponse(const Json::Value& root, Error& error) {
    return readMember(root, "errorResponse", error);
}
bool Service::readError(const Json::Value& root, std::string& message) {
    if (!root.isObject() || !root.isMember("error")) return false;
    // A null "error" still counts as found and gives an empty message, as jsoncpp reads null as an
    // empty string.
    message = WqsJson::readString(root["error"]);
    return true;
}

}  // namespace MzqRT
