#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class ChatUser;
class IChatRoom;
class IChatRoomFactory;
class IZQNotifier;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// The local user was brought into a chat: the room is made and announced (no message). A room
// already held under the id is refused by the collection, and left as it is.
class IncrementalTransientChatInviteCommand : public ExceptionLoggingCommand {
public:
    IncrementalTransientChatInviteCommand(std::shared_ptr<IZQNotifier> notifier,
                                          std::shared_ptr<const ChatUser> localUser,
                                          std::shared_ptr<IChatRoomFactory> chatRoomFactory,
                                          std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                          ChatRoomId roomId, std::shared_ptr<const ChatUser> sender);

protected:
    void processWithLoggedExceptions() override;

private:
    void fireNewChatRoomNotification(const std::shared_ptr<TransientChatRoom>& room);

    std::shared_ptr<IZQNotifier> notifier_;
    std::shared_ptr<const ChatUser> localUser_;
    std::shared_ptr<IChatRoomFactory> chatRoomFactory_;
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    std::shared_ptr<const ChatUser> sender_;
};
