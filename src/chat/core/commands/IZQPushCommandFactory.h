/*
 * Declares one creation method for each kind of push, and all of them return the command as a
 * shared ICommand, so the caller can queue it without knowing its class. Rooms are named by id and
 * not by object, which leaves finding the room to the command. Notifier, room collections and
 * local user are not parameters, so an implementation has to supply them to the commands that need
 * them.
 */
#pragma once

#include <memory>
#include <string>

#include "src/transport/commands/queue/Interface.h"

class ChatMessage;
class ChatRoomId;
class ChatUser;
class ICommand;

// Turns every decoded push of the chat service into one command for the main thread. Callable from
// the connection's thread: it only builds objects. A refused argument throws, and no command
// exists then.
class IZQPushCommandFactory : public Interface<IZQPushCommandFactory> {
public:
    using Command = std::shared_ptr<ICommand>;

    ~IZQPushCommandFactory() override = default;
    // Takes no sender, unlike the transient counterpart: the author has to come from the message
    // itself.
    virtual Command createAddMessageToPersistentChatRoomCommand(const ChatRoomId& roomId,
                                                                std::shared_ptr<ChatMessage> message) = 0;
    // Carries no message, so this invitation by itself adds no text to a room.
    virtual Command createIncrementalTransientChatInviteCommand(const ChatRoomId& roomId,
                                                                std::shared_ptr<const ChatUser> sender) = 0;
    virtual Command createSoloTransientChatInviteCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message,
                                                         std::shared_ptr<const ChatUser> sender) = 0;
    // Differs from the overload above only by a non-const string reference: callers must pass a
    // string variable, and an implementation may change it.
    virtual Command createSoloTransientChatInviteCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message,
                                                         std::shared_ptr<const ChatUser> sender,
                                                         std::string& forwardingText) = 0;
    virtual Command createTransientChatIgnoreCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> message,
                                                     std::shared_ptr<const ChatUser> sender) = 0;
    // The sender is given beside the message; AddMessageToTransientChatRoomCommand refuses a null
    // one.
    virtual Command createAddMessageToTransientChatRoomCommand(const ChatRoomId& roomId,
                                                               std::shared_ptr<ChatMessage> message,
                                                               std::shared_ptr<const ChatUser> sender) = 0;
    // No uuid is passed, as the user concerned is the local one.
    virtual Command createLocalUserAckRemotelyCommand(const ChatRoomId& roomId) = 0;
    virtual Command createSubscribeUserToChatRoomCommand(const ChatRoomId& roomId, int uuid, const std::string& name) = 0;
    // One method covers both kinds of room; DesubscribeUserFromChatRoomCommand tells them apart by
    // the id.
    virtual Command createDesubscribeUserFromChatRoomCommand(const ChatRoomId& roomId, int uuid) = 0;
    virtual Command createMakeChatRoomNonCopyableCommand(const ChatRoomId& roomId) = 0;
    virtual Command createMarkAllRoomsAsMightBeStaleCommand() = 0;
    // Start and stop share this method, and `started` alone separates them.
    virtual Command createTypingNotificationCommand(const ChatRoomId& roomId, const std::string& typingText,
                                                    bool started) = 0;
};
