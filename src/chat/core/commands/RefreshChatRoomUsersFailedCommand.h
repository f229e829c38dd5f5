#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IChatRoom;

// A failed details query of a room.
class RefreshChatRoomUsersFailedCommand : public ExceptionLoggingCommand {
public:
    RefreshChatRoomUsersFailedCommand(bool userInitiated, std::shared_ptr<IChatRoom> chatRoom, int errorCode,
                                      std::string errorMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    bool userInitiated_;
    std::shared_ptr<IChatRoom> chatRoom_;
    int errorCode_;
    std::string errorMessage_;
};
