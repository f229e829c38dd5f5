/*
 * Declares the interface through which chat messages are built, so that callers such as the
 * history parser need only a forward declaration of the message class. Callers choose a message
 * type, passed as a plain int, and give the author and text where the method asks for them.
 * Methods that take a time are for events dated elsewhere; the others leave the moment to the
 * implementation.
 */
#pragma once

#include <memory>
#include <string>

#include "src/chat/core/parsing/MzqCT_EventType.h"
#include "src/transport/commands/queue/Interface.h"

class ChatMessage;
class ChatUser;

// Makes every chat message, numbering them. Used from several threads.
class IChatMessageFactory : public Interface<IChatMessageFactory> {
public:
    struct MessageType {
        // fromEventType yields only 2 to 5. The values from 6 up have no history event that maps
        // to them.
        enum Value {
            UserInvited = 2,
            UserEntered = 3,
            UserLeft = 4,
            Text = 5,
            Acknowledged = 6,
            Received = 7,
            Invitation = 8,
        };
        // The type of the message a history event becomes. Throws std::runtime_error for a kind it does not know.
        static Value fromEventType(MzqCT::EventType::ENUMID eventType);
    };

    ~IChatMessageFactory() override = default;
    // Now, pending.
    virtual std::shared_ptr<ChatMessage> createChatMessage(int type, const std::shared_ptr<const ChatUser>& user,
                                                           const std::string& senderName, const std::string& text) = 0;
    // Takes no author: the implementation has to supply the current user and the sender name
    // itself.
    virtual std::shared_ptr<ChatMessage> createChatMessageForCurrentUser(int type, const std::string& text) = 0;
    // At the given time, sent.
    virtual std::shared_ptr<ChatMessage> createPreviouslySentChatMessage(int type,
                                                                         const std::shared_ptr<const ChatUser>& user,
                                                                         const std::string& senderName,
                                                                         const std::string& text, long time,
                                                                         long milliseconds) = 0;
    virtual std::shared_ptr<ChatMessage> createUserWasInvitedMessage(const std::shared_ptr<const ChatUser>& user) = 0;
    // The time comes in two parts, as in createPreviouslySentChatMessage, where the history parser
    // passes 1700000000123 ms as 1700000000 seconds and 123 milliseconds.
    virtual std::shared_ptr<ChatMessage> createUserIgnoredChatMessage(const std::shared_ptr<const ChatUser>& user,
                                                                      const std::string& text, long time,
                                                                      long milliseconds) = 0;
    virtual std::shared_ptr<ChatMessage> createDesubscribedMessage(const std::shared_ptr<const ChatUser>& user) = 0;
    // Unlike createDesubscribedMessage, this takes a time, so the message can be filed at the
    // moment of the acknowledgement and not at the moment it is built.
    virtual std::shared_ptr<ChatMessage> createChatAcknowledgeMessage(const std::shared_ptr<const ChatUser>& user,
                                                                      long time, long milliseconds) = 0;
    virtual std::shared_ptr<ChatMessage> createChatAcknowledgeSilentMessage(const std::shared_ptr<const ChatUser>& user,
                                                                            long time, long milliseconds) = 0;
};
