#pragma once

#include <memory>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IChatRoom;
class IZQNotifier;
class PersistentChatRoom;
class TransientChatRoom;
class ZQSessionFreshness;
template <typename T>
class IChatRoomCollection;

// The service says every room may be out of date: every room is marked, then the notifier and the
// session hear it.
class MarkAllRoomsAsMightBeStaleCommand : public ExceptionLoggingCommand {
public:
    MarkAllRoomsAsMightBeStaleCommand(std::shared_ptr<ZQSessionFreshness> sessionFreshness,
                                      std::shared_ptr<IZQNotifier> notifier,
                                      std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                      std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<ZQSessionFreshness> sessionFreshness_;
    std::shared_ptr<IZQNotifier> notifier_;
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
};
