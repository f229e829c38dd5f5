/*
 * Declares a command that carries a user's id and name until it runs, then hands them to a
 * transient room.
 */
#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// A user joined a transient room (persistent rooms are not looked up).
class SubscribeUserToChatRoomCommand : public ExceptionLoggingCommand {
public:
    SubscribeUserToChatRoomCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                   ChatRoomId roomId, int uuid, std::string name);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    // An id and not a room pointer, so the command doesn't keep the room alive and looks it up
    // afresh.
    ChatRoomId roomId_;
    int uuid_;
    std::string name_;
};
