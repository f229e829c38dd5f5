#include "src/chat/core/commands/MarkAllRoomsAsMightBeStaleCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/ZQSessionFreshness.h"

MarkAllRoomsAsMightBeStaleCommand::MarkAllRoomsAsMightBeStaleCommand(
    std::shared_ptr<ZQSessionFreshness> sessionFreshness, std::shared_ptr<IZQNotifier> notifier,
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms)
    : sessionFreshness_(std::move(sessionFreshness)),
      notifier_(std::move(notifier)),
      transientChatRooms_(std::move(transientChatRooms)),
      persistentChatRooms_(std::move(persistentChatRooms)) {
    Requires::notNull(sessionFreshness_, "sessionFreshness");
    Requires::notNull(notifier_, "notifier");
    Requires::notNull(transientChatRooms_, "transientChatRooms");
    Requires::notNull(persistentChatRooms_, "persistentChatRooms");
}

void MarkAllRoomsAsMightBeStaleCommand::processWithLoggedExceptions() {
    transientChatRooms_->markRoomsAsMightBeStale();
    persistentChatRooms_->markRoomsAsMightBeStale();
    notifier_->onZQSessionInterrupted();
    sessionFreshness_->notifyMarkedAsMightBeStale();
}
