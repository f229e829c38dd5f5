/*
 * Declares one command for both typing signals, so the sender of the signal need not know which
 * kind of room the id belongs to.
 */
#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"

class IChatRoom;
class PersistentChatRoom;
class TransientChatRoom;
template <typename T>
class IChatRoomCollection;

// A participant started or stopped typing; a persistent room under the id is asked first.
class TypingNotificationCommand : public ExceptionLoggingCommand {
public:
    TypingNotificationCommand(std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms,
                              std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms,
                              ChatRoomId roomId, std::string typingText, bool started);

protected:
    void processWithLoggedExceptions() override;

private:
    // Both collections are required at construction, since a miss in this one leads straight to a
    // call on the other.
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistentChatRooms_;
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transientChatRooms_;
    ChatRoomId roomId_;
    std::string typingText_;
    // True ends in onStartTyping, false in onStopTyping, with the same text.
    bool started_;
};
