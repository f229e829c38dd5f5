/*
 * Offers writers for the room requests and readers for the replies, all static, so no instance or
 * shared state is involved. Writers fill a string with a finished line of JSON; readers work on
 * JSON that has already been parsed and report with a bool whether their member was found. Several
 * readers may test the same reply, since none of them changes the root.
 */
#pragma once

#include <string>

#include <json/value.h>

#include "src/chat/core/parsing/MzqRT_Error.h"
#include "src/chat/core/parsing/MzqRT_InviteTransientChatRoomUsersArgs.h"
#include "src/chat/core/parsing/MzqRT_InvitedTransientChatRoomUsers.h"
#include "src/chat/core/parsing/MzqRT_NewTransientChatRoom.h"
#include "src/chat/core/parsing/MzqRT_RoomDetails.h"
#include "src/chat/core/parsing/MzqRT_Session.h"
#include "src/chat/core/parsing/MzqRT_Success.h"
#include "src/chat/core/parsing/MzqRT_TransientChatRoomArgs.h"
#include "src/chat/core/parsing/MzqRT_UserEventInRoom.h"
#include "src/chat/core/parsing/MzqRT_Void.h"

namespace MzqRT {

// The room service's request and reply envelopes: a request is an object with one member named
// after the operation and "Request"; a reply reader looks for the operation's "Response" member.
class Service {
public:
    static void writeCreateOrRestoreSessionRequest(const Void& argument, std::string& text);
    static void writeCreateTransientChatRoomRequest(const TransientChatRoomArgs& argument, std::string& text);
    static void writeInviteTransientChatRoomUsersRequest(const InviteTransientChatRoomUsersArgs& argument,
                                                         std::string& text);
    static void writeQueryRoomDetailsRequest(const std::string& roomId, std::string& text);
    // The two typing notifications take the same argument type and differ only in the member name
    // that wraps it.
    static void writeNotifyStartedTypingRequest(const UserEventInRoom& argument, std::string& text);
    static void writeNotifyStoppedTypingRequest(const UserEventInRoom& argument, std::string& text);

    static bool readCreateOrRestoreSessionResponse(const Json::Value& root, Session& reply);
    static bool readCreateTransientChatRoomResponse(const Json::Value& root, NewTransientChatRoom& reply);
    static bool readInviteTransientChatRoomUsersResponse(const Json::Value& root, InvitedTransientChatRoomUsers& reply);
    static bool readQueryRoomDetailsResponse(const Json::Value& root, RoomDetails& reply);
    static bool readSuccessResponse(const Json::Value& root, Success& reply);
    // Expects an object with a "message" under "errorResponse", whereas readError takes a string
    // directly under "error"; a caller that wants both forms must call both.
    static bool readErrorResponse(const Json::Value& root, Error& error);
    static bool readError(const Json::Value& root, std::string& message);
};

}  // namespace MzqRT
