#pragma once

#include <memory>
#include <string>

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

// Someone opened a one-to-one chat with the local user. A room this device already has with that
// person (a pending one, or an older one-to-one) takes the new id; otherwise a room is made (with
// the forwarding text as banner when the chat was forwarded). Then the message, and the notices of
// a new chat and a new message.
class SoloTransientChatInviteCommand : public ExceptionLoggingCommand {
public:
    SoloTransientChatInviteCommand(std::shared_ptr<IZQNotifier> notifier, std::shared_ptr<const ChatUser> localUser,
                                   std::shared_ptr<IChatRoomFactory> chatRoomFactory,
                                   std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                   ChatRoomId roomId, std::shared_ptr<ChatMessage> chatMessage,
                                   std::shared_ptr<const ChatUser> sender, std::string forwardingText);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<TransientChatRoom> findOrCreateChatRoom();
    std::shared_ptr<TransientChatRoom> findTransferrableChatRoom();
    void fireNewChatRoomNotification(const std::shared_ptr<TransientChatRoom>& room);
    void fireNewChatMessageNotification(const std::shared_ptr<TransientChatRoom>& room);

    std::shared_ptr<IZQNotifier> notifier_;
    std::shared_ptr<const ChatUser> localUser_;
    std::shared_ptr<IChatRoomFactory> chatRoomFactory_;
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    std::shared_ptr<ChatMessage> chatMessage_;
    std::shared_ptr<const ChatUser> sender_;
    std::string forwardingText_;
};
