#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// An invitation of one user was delivered.
// A room the transient collection no longer holds is left alone.
class TransientChatInviteSentCommand : public ExceptionLoggingCommand {
public:
    TransientChatInviteSentCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                   ChatRoomId roomId, int uuid);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    int uuid_;
};
