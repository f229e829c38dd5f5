#pragma once

#include <memory>
#include <vector>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class ChatUser;
class IChatRoom;
class IChatUserInfo;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// The service created a room this device asked for: the pending room takes the service's id and
// users, becomes active, and its first message is confirmed with the service's time (re-filed in
// the transcript, whose order depends on it).
class TransientChatCreatedCommand : public ExceptionLoggingCommand {
public:
    TransientChatCreatedCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                ChatRoomId pendingRoomId, ChatRoomId newRoomId,
                                std::vector<std::shared_ptr<const IChatUserInfo>> usersInRoom,
                                std::vector<std::shared_ptr<const IChatUserInfo>> otherUsers, long messageTime);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId pendingRoomId_;
    ChatRoomId newRoomId_;
    std::vector<std::shared_ptr<const IChatUserInfo>> usersInRoom_;
    std::vector<std::shared_ptr<const IChatUserInfo>> otherUsers_;
    long messageTime_;
};
