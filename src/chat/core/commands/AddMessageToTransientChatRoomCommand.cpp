#include "src/chat/core/commands/AddMessageToTransientChatRoomCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

AddMessageToTransientChatRoomCommand::AddMessageToTransientChatRoomCommand(std::shared_ptr<const Session> session,
                                                                           ChatRoomId roomId,
                                                                           std::shared_ptr<ChatMessage> chatMessage,
                                                                           std::shared_ptr<const ChatUser> sender)
    : session_(std::move(session)),
      chatMessage_(std::move(chatMessage)),
      sender_(std::move(sender)),
      roomId_(std::move(roomId)) {
    Requires::notNull(session_, "session");
    Requires::notNull(session_->notifier, "notifier");
    Requires::notNull(session_->localUser, "localUser");
    Requires::notNull(session_->chatRoomFactory, "chatRoomFactory");
    Requires::notNull(session_->transientChatRooms, "transientChatRooms");
    Requires::notNull(chatMessage_, "chatMessage");
    Requires::notNull(sender_, "sender");
}

void AddMessageToTransientChatRoomCommand::processWithLoggedExceptions() {
    auto room = findOrCreateChatRoom();
    if (!room->newPushMessage(chatMessage_)) return;  // a repeat announces nothing
    fireNewChatMessageNotification(room);
}

std::shared_ptr<TransientChatRoom> AddMessageToTransientChatRoomCommand::findOrCreateChatRoom() {
    if (auto room = session_->transientChatRooms->findChatRoom(roomId_)) return room;
    auto room = session_->chatRoomFactory->createExistingTransientChatRoom(roomId_, ChatUserInfo::describe(*sender_, true));
    room->requestQueryRoomDetails(false);
    session_->transientChatRooms->addChatRoom(room);
    fireNewChatRoomNotification(room);
    return room;
}

void AddMessageToTransientChatRoomCommand::fireNewChatRoomNotification(const std::shared_ptr<TransientChatRoom>& room) {
    if (!chat_commands::isLocalUser(sender_.get(), *session_->localUser) && room->isActive())
        session_->notifier->onNewChatReceived(room, sender_);
}

void AddMessageToTransientChatRoomCommand::fireNewChatMessageNotification(
    const std::shared_ptr<TransientChatRoom>& room) {
    if (!chat_commands::isLocalUser(sender_.get(), *session_->localUser) && room->isAcknowledged()) {
        session_->notifier->onNewMessageReceived(room, chatMessage_);
    }
}
