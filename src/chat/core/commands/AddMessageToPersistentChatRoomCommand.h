#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class ChatMessage;
class ChatUser;
class IChatRoom;
class IZQNotifier;
class PersistentChatRoom;
template <typename T>
class IChatRoomCollection;

// A pushed message into its persistent room (never created from a push), then the new-message
// notice unless the local user wrote it. A message the room already holds (a push delivered again
// after a reconnection) is neither counted nor announced again.
class AddMessageToPersistentChatRoomCommand : public ExceptionLoggingCommand {
public:
    AddMessageToPersistentChatRoomCommand(std::shared_ptr<IZQNotifier> notifier,
                                          std::shared_ptr<const ChatUser> localUser,
                                          std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                                          ChatRoomId roomId, std::shared_ptr<ChatMessage> chatMessage);

protected:
    void processWithLoggedExceptions() override;

private:
    void fireNewChatMessageNotification(const std::shared_ptr<PersistentChatRoom>& room,
                                        const std::shared_ptr<const ChatUser>& messageUser);

    std::shared_ptr<IZQNotifier> notifier_;
    std::shared_ptr<const ChatUser> localUser_;
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
    ChatRoomId roomId_;
    std::shared_ptr<ChatMessage> chatMessage_;
};
