/*
 * Declares the command that passes a list of user infos to a room as a status update.
 */
#pragma once

#include <memory>
#include <vector>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ChatUser;
class IChatRoom;
class IChatUserInfo;

// A status update of some users of a room.
class UpdateChatRoomRemoteUserStatusCommand : public ExceptionLoggingCommand {
public:
    UpdateChatRoomRemoteUserStatusCommand(std::shared_ptr<IChatRoom> chatRoom,
                                          std::vector<std::shared_ptr<const IChatUserInfo>> users);

protected:
    void processWithLoggedExceptions() override;

private:
    // A pointer and not an id: the command keeps this room alive and skips the lookup in a
    // collection.
    std::shared_ptr<IChatRoom> chatRoom_;
    std::vector<std::shared_ptr<const IChatUserInfo>> users_;
};
