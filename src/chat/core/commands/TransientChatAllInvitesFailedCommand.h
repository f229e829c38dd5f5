#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// Every invitation of one request failed.
// A room the transient collection no longer holds is left alone.
class TransientChatAllInvitesFailedCommand : public ExceptionLoggingCommand {
public:
    TransientChatAllInvitesFailedCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                         ChatRoomId roomId, std::string errorMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    std::string errorMessage_;
};
