/*
 * Tells a transient room that the invitation of one user went out. Nobody is subscribed here: the
 * room gets the uuid alone, and just if the lookup still finds it.
 */
#include "src/chat/core/commands/TransientChatInviteSentCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

TransientChatInviteSentCommand::TransientChatInviteSentCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms, ChatRoomId roomId, int uuid)
    : transientChatRooms_(std::move(transientChatRooms)), roomId_(std::move(roomId)), uuid_(std::move(uuid)) {
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void TransientChatInviteSentCommand::processWithLoggedExceptions() {
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    room->onInviteSent(uuid_);
}
