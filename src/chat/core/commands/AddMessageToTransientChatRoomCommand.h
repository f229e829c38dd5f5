#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class ChatMessage;
class ChatUser;
class IChatRoom;
class IChatRoomFactory;
class IZQNotifier;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// A pushed message into its transient room, made (active and acknowledged) when it is the first
// of a new chat. Notices: a new chat first, then the new message; none for the local user's own
// texts, none for a message the room already holds.
class AddMessageToTransientChatRoomCommand : public ExceptionLoggingCommand {
public:
    AddMessageToTransientChatRoomCommand(std::shared_ptr<IZQNotifier> notifier,
                                         std::shared_ptr<const ChatUser> localUser,
                                         std::shared_ptr<IChatRoomFactory> chatRoomFactory,
                                         std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                         ChatRoomId roomId, std::shared_ptr<ChatMessage> chatMessage,
                                         std::shared_ptr<const ChatUser> sender);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<TransientChatRoom> findOrCreateChatRoom();
    void fireNewChatRoomNotification(const std::shared_ptr<TransientChatRoom>& room);
    void fireNewChatMessageNotification(const std::shared_ptr<TransientChatRoom>& room);

    std::shared_ptr<IZQNotifier> notifier_;
    std::shared_ptr<const ChatUser> localUser_;
    std::shared_ptr<IChatRoomFactory> chatRoomFactory_;
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    std::shared_ptr<ChatMessage> chatMessage_;
    std::shared_ptr<const ChatUser> sender_;
};
