/*
 * Abstract sink for the events a person should notice: new messages, new chats and an interrupted
 * session. It also takes the id of the room on screen, which can be cleared again and asked about.
 */
#pragma once

#include <memory>

#include "src/transport/commands/queue/Interface.h"

// Forward declarations are enough here, since the interface names these types only by reference or
// inside shared_ptr.
class ChatMessage;
class ChatRoomId;
class ChatUser;
class PersistentChatRoom;
class TransientChatRoom;

// Where the chat core reports what a person should notice (new texts, new chats).
class IZQNotifier : public Interface<IZQNotifier> {
public:
    ~IZQNotifier() override = default;
    virtual void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                      const std::shared_ptr<const ChatMessage>& message) = 0;
    // The static type of the room pointer picks the overload; a shared_ptr to a common base
    // converts to neither.
    virtual void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                      const std::shared_ptr<const ChatMessage>& message) = 0;
    virtual void onNewChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                   const std::shared_ptr<const ChatUser>& inviter) = 0;
    virtual void onZQSessionInterrupted() = 0;
    virtual void onCurrentViewedRoomChanged(const ChatRoomId& roomId) = 0;
    virtual void clearCurrentViewedRoom() = 0;
    virtual bool isCurrentlyViewingAnyRoom() = 0;
    virtual void clearAllNotifications() = 0;
};
