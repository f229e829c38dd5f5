#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// The local user accepted the chat on another device.
// A room the transient collection no longer holds is left alone.
class LocalUserAckRemotelyCommand : public ExceptionLoggingCommand {
public:
    LocalUserAckRemotelyCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                ChatRoomId roomId);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
};
