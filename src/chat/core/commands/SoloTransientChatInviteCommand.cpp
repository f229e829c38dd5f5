#include "src/chat/core/commands/SoloTransientChatInviteCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

SoloTransientChatInviteCommand::SoloTransientChatInviteCommand(
    std::shared_ptr<IZQNotifier> notifier, std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<IChatRoomFactory> chatRoomFactory,
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId,
    std::shared_ptr<ChatMessage> chatMessage, std::shared_ptr<const ChatUser> sender, std::string forwardingText)
    : notifier_(std::move(notifier)),
      localUser_(std::move(localUser)),
      chatRoomFactory_(std::move(chatRoomFactory)),
      transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      chatMessage_(std::move(chatMessage)),
      sender_(std::move(sender)),
      forwardingText_(std::move(forwardingText)) {
    Requires::notNull(notifier_, "notifier");
    Requires::notNull(localUser_, "localUser");
    Requires::notNull(chatRoomFactory_, "chatRoomFactory");
    Requires::notNull(transientChatRooms_, "transientChatRooms");
    Requires::notNull(chatMessage_, "chatMessage");
    Requires::notNull(sender_, "sender");
}

void SoloTransientChatInviteCommand::processWithLoggedExceptions() {
    auto room = findOrCreateChatRoom();
    if (!room->newPushMessage(chatMessage_)) return;  // a repeat announces nothing
    fireNewChatMessageNotification(room);
}

std::shared_ptr<TransientChatRoom> SoloTransientChatInviteCommand::findOrCreateChatRoom() {
    if (auto room = findTransferrableChatRoom()) return room;
    const auto info = ChatUserInfo::describe(*sender_, true);
    auto room = forwardingText_.empty()
                    ? chatRoomFactory_->createTransientChatRoom(roomId_, info)
                    : chatRoomFactory_->createTransientChatRoomWithBanner(roomId_, info, forwardingText_);
    room->requestQueryRoomDetails(false);
    transientChatRooms_->addChatRoom(room);
    fireNewChatRoomNotification(room);
    return room;
}

std::shared_ptr<TransientChatRoom> SoloTransientChatInviteCommand::findTransferrableChatRoom() {
    // A snapshot: a room that accepts re-files itself in the collection.
    for (const auto& room : transientChatRooms_->getChatRooms()) {
        if (room->tryTransfer(sender_, roomId_, transientChatRooms_)) return room;
    }
    return nullptr;
}

void SoloTransientChatInviteCommand::fireNewChatRoomNotification(const std::shared_ptr<TransientChatRoom>& room) {
    if (!chat_commands::isLocalUser(sender_.get(), *localUser_) && room->isActive())
        notifier_->onNewChatReceived(room, sender_);
}

void SoloTransientChatInviteCommand::fireNewChatMessageNotification(const std::shared_ptr<TransientChatRoom>& room) {
    if (!chat_commands::isLocalUser(sender_.get(), *localUser_) && room->isAcknowledged()) {
        notifier_->onNewMessageReceived(room, chatMessage_);
    }
}
