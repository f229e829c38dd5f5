/*
 * Routes a typing signal to whichever room holds the id, persistent or transient, and picks the
 * start or stop call by the flag. If neither collection knows the id, the signal is dropped.
 */
#include "src/chat/core/commands/TypingNotificationCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

TypingNotificationCommand::TypingNotificationCommand(
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId,
    std::string typingText, bool started)
    : persistentChatRooms_(std::move(persistentChatRooms)),
      transientChatRooms_(std::move(transientChatRooms)),
      roomId_(std::move(roomId)),
      typingText_(std::move(typingText)),
      started_(std::move(started)) {
    Requires::notNull(persistentChatRooms_, "persistentChatRooms");
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void TypingNotificationCommand::processWithLoggedExceptions() {
    // Typed as the common base on purpose: auto would fix the variable to the persistent type, and
    // the transient result below could not be assigned to it.
    std::shared_ptr<IChatRoom> room = persistentChatRooms_->findChatRoom(roomId_);
    if (!room) room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    if (started_) {
        room->onStartTyping(typingText_);
    } else {
        room->onStopTyping(typingText_);
    }
}
