#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// The service confirmed that an invitation was ignored (the room is left as it is).
// A room the transient collection no longer holds is left alone.
class IgnoreTransientChatCommand : public ExceptionLoggingCommand {
public:
    IgnoreTransientChatCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                               ChatRoomId roomId);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
};
