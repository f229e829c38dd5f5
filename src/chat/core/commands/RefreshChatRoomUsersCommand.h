#pragma once

#include <memory>
#include <vector>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class ChatUser;
class IChatRoom;
class IChatUserInfo;

// The users of a room from a details reply (a refresh of the room's details).
class RefreshChatRoomUsersCommand : public ExceptionLoggingCommand {
public:
    RefreshChatRoomUsersCommand(std::shared_ptr<IChatRoom> chatRoom,
                                std::vector<std::shared_ptr<const IChatUserInfo>> users);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoom> chatRoom_;
    std::vector<std::shared_ptr<const IChatUserInfo>> users_;
};
