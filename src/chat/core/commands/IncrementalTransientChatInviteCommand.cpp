#include "src/chat/core/commands/IncrementalTransientChatInviteCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

IncrementalTransientChatInviteCommand::IncrementalTransientChatInviteCommand(
    std::shared_ptr<IZQNotifier> notifier, std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<IChatRoomFactory> chatRoomFactory,
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId,
    std::shared_ptr<const ChatUser> sender)
    : notifier_(std::move(notifier)),
      localUser_(std::move(localUser)),
      chatRoomFactory_(std::move(chatRoomFactory)),
      transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      sender_(std::move(sender)) {
    Requires::notNull(notifier_, "notifier");
    Requires::notNull(localUser_, "localUser");
    Requires::notNull(chatRoomFactory_, "chatRoomFactory");
    Requires::notNull(transientChatRooms_, "transientChatRooms");
    Requires::notNull(sender_, "sender");
}

void IncrementalTransientChatInviteCommand::processWithLoggedExceptions() {
    auto room = chatRoomFactory_->createTransientChatRoom(roomId_, ChatUserInfo::describe(*sender_, true));
    room->requestQueryRoomDetails(false);
    transientChatRooms_->addChatRoom(room);
    fireNewChatRoomNotification(room);
}

void IncrementalTransientChatInviteCommand::fireNewChatRoomNotification(
    const std::shared_ptr<TransientChatRoom>& room) {
    if (!chat_commands::isLocalUser(sender_.get(), *localUser_) && room->isActive())
        notifier_->onNewChatReceived(room, sender_);
}
