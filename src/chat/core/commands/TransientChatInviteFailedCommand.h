#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// An invitation of one user failed.
// A room the transient collection no longer holds is left alone.
class TransientChatInviteFailedCommand : public ExceptionLoggingCommand {
public:
    TransientChatInviteFailedCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                     ChatRoomId roomId, int uuid, std::string errorMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    int uuid_;
    std::string errorMessage_;
};
