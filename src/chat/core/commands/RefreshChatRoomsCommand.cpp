#include "src/chat/core/commands/RefreshChatRoomsCommand.h"

#include <set>

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IFetchChatRoomsCallback.h"

RefreshChatRoomsCommand::RefreshChatRoomsCommand(
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
    std::vector<std::shared_ptr<TransientChatRoom>> newTransientRooms,
    std::vector<std::shared_ptr<PersistentChatRoom>> newPersistentRooms,
    std::shared_ptr<IFetchChatRoomsCallback> callback)
    : transientChatRooms_(std::move(transientChatRooms)),
      persistentChatRooms_(std::move(persistentChatRooms)),
      newTransientRooms_(std::move(newTransientRooms)),
      newPersistentRooms_(std::move(newPersistentRooms)),
      callback_(std::move(callback)) {}

void RefreshChatRoomsCommand::processWithLoggedExceptions() {
    for (const auto& room : newTransientRooms_) {
        if (auto existing = transientChatRooms_->findChatRoom(room->roomId())) {
            existing->mergeWith(*room);
        } else {
            transientChatRooms_->addChatRoom(room);
        }
    }
    std::set<ChatRoomId> missing;
    for (const auto& room : persistentChatRooms_->getChatRooms()) missing.insert(room->roomId());
    for (const auto& room : newPersistentRooms_) {
        missing.erase(room->roomId());
        if (auto existing = persistentChatRooms_->findChatRoom(room->roomId())) {
            existing->setSummaryColour(room->summaryColour());
            existing->mergeWith(*room);
        } else {
            persistentChatRooms_->addChatRoom(room);
        }
    }
    for (const auto& id : missing) {
        if (auto room = persistentChatRooms_->findChatRoom(id)) persistentChatRooms_->removeChatRoom(room);
    }
    if (callback_) callback_->onFetchChatRoomsComplete();
}
