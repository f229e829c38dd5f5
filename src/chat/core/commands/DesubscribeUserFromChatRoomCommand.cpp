/*
 * Picks the collection by the kind of room id, then acts on the room found there. A room that is
 * not found leaves everything as it was, so a repeated departure does no harm.
 */
#include "src/chat/core/commands/DesubscribeUserFromChatRoomCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

DesubscribeUserFromChatRoomCommand::DesubscribeUserFromChatRoomCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms, int localUuid, ChatRoomId roomId,
    int uuid)
    : transientChatRooms_(std::move(transientChatRooms)),
      persistentChatRooms_(std::move(persistentChatRooms)),
      localUuid_(std::move(localUuid)),
      roomId_(std::move(roomId)),
      uuid_(std::move(uuid)) {
    // Only the transient collection is required; a null persistent one is accepted here and
    // handled when the command runs.
    Requires::notNull(transientChatRooms_, "transientChatRooms");
}

void DesubscribeUserFromChatRoomCommand::processWithLoggedExceptions() {
    if (roomId_.isPersistentRoomId()) {
        if (!persistentChatRooms_) return;
        if (auto room = persistentChatRooms_->findChatRoom(roomId_)) persistentChatRooms_->removeChatRoom(room);
        return;
    }
    auto room = transientChatRooms_->findChatRoom(roomId_);
    if (!room) return;
    // With localUuid_ 7, a departure of 7 closes the whole room, while a departure of 9 only takes
    // 9 out of it.
    if (uuid_ == localUuid_) {
        // Closed while still registered; the local pointer keeps the room alive through the
        // removal.
        room->closeLocally();
        transientChatRooms_->removeChatRoom(room);
    } else {
        room->desubscribe(uuid_);
    }
}
