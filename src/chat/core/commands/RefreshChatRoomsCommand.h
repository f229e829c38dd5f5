#pragma once

#include <memory>
#include <vector>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IChatRoom;
class IFetchChatRoomsCallback;
class PersistentChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// Merges a fetched room list into both collections, keeping the room objects that exist
// (screens and listeners are attached to them), then reports completion. Transient rooms the list
// lacks stay; persistent rooms it lacks are removed.
class RefreshChatRoomsCommand : public ExceptionLoggingCommand {
public:
    RefreshChatRoomsCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                            std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                            std::vector<std::shared_ptr<TransientChatRoom>> newTransientRooms,
                            std::vector<std::shared_ptr<PersistentChatRoom>> newPersistentRooms,
                            std::shared_ptr<IFetchChatRoomsCallback> callback);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
    std::vector<std::shared_ptr<TransientChatRoom>> newTransientRooms_;
    std::vector<std::shared_ptr<PersistentChatRoom>> newPersistentRooms_;
    std::shared_ptr<IFetchChatRoomsCallback> callback_;
};
