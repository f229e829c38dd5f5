/*
 * Declares the command that gives a room the code and text of a failed status update.
 */
#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IChatRoom;

// A failed status update of a room's users.
class UpdateChatRoomRemoteUsersStatusFailedCommand : public ExceptionLoggingCommand {
public:
    UpdateChatRoomRemoteUsersStatusFailedCommand(std::shared_ptr<IChatRoom> chatRoom, int errorCode,
                                                 std::string errorMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    // Held directly, so the report goes to this very room object, whatever id it has by then.
    std::shared_ptr<IChatRoom> chatRoom_;
    int errorCode_;
    std::string errorMessage_;
};
