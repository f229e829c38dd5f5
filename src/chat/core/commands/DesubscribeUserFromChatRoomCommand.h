#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class PersistentChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// A user left a room. A persistent room is removed from the list whoever left; a transient room
// the local user left is closed and removed; otherwise the user leaves the room.
class DesubscribeUserFromChatRoomCommand : public ExceptionLoggingCommand {
public:
    DesubscribeUserFromChatRoomCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                       std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                                       int localUuid, ChatRoomId roomId, int uuid);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
    int localUuid_;
    ChatRoomId roomId_;
    int uuid_;
};
