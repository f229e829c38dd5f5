#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class ChatMessage;
class ChatUser;
class IChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// The other user declined the chat: the decline message goes into the room and the sender leaves it.
class TransientChatIgnoreCommand : public ExceptionLoggingCommand {
public:
    TransientChatIgnoreCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                               ChatRoomId roomId, std::shared_ptr<ChatMessage> chatMessage,
                               std::shared_ptr<const ChatUser> sender);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    std::shared_ptr<ChatMessage> chatMessage_;
    std::shared_ptr<const ChatUser> sender_;
};
