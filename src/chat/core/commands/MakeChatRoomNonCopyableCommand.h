#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class PersistentChatRoom;
template <typename T>
class IChatRoomCollection;

// A persistent room may no longer be copied from.
class MakeChatRoomNonCopyableCommand : public ExceptionLoggingCommand {
public:
    MakeChatRoomNonCopyableCommand(std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                                   ChatRoomId roomId);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
    ChatRoomId roomId_;
};
