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

// Users were added to a transient room; some invitations may have failed.
// A room the transient collection no longer holds is left alone.
class TransientChatUsersAddedCommand : public ExceptionLoggingCommand {
public:
    TransientChatUsersAddedCommand(std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                                   ChatRoomId roomId, std::vector<std::shared_ptr<const IChatUserInfo>> invitedUsers,
                                   std::vector<std::shared_ptr<const IChatUserInfo>> failedUsers);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    std::vector<std::shared_ptr<const IChatUserInfo>> invitedUsers_;
    std::vector<std::shared_ptr<const IChatUserInfo>> failedUsers_;
};
