#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// The service confirmed the acknowledgement of an invitation.
// A room the transient collection no longer holds is left alone.
class AcknowledgeTransientChatCommand : public ExceptionLoggingCommand {
public:
    AcknowledgeTransientChatCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                    ChatRoomId roomId);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
};
