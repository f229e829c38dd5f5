#include "src/chat/core/commands/MakeChatRoomNonCopyableCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"

MakeChatRoomNonCopyableCommand::MakeChatRoomNonCopyableCommand(
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms, ChatRoomId roomId)
    : persistentChatRooms_(std::move(persistentChatRooms)), roomId_(std::move(roomId)) {
    Requires::notNull(persistentChatRooms_, "persistentChatRooms");
}

void MakeChatRoomNonCopyableCommand::processWithLoggedExceptions() {
    if (auto room = persistentChatRooms_->findChatRoom(roomId_)) room->makeChatNonCopyable();
}
