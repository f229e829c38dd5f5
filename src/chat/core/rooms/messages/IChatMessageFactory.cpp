/*
 * Sorts history events into message types, several kinds sharing one, and throws for a kind it has
 * no case for.
 */
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"

#include <stdexcept>

IChatMessageFactory::MessageType::Value IChatMessageFactory::MessageType::fromEventType(
    MzqCT::EventType::ENUMID eventType) {
    using MzqCT::EventType;
    switch (eventType) {
        case EventType::ENTER: return UserEntered;
        case EventType::LEAVE: return UserLeft;
        case EventType::TEXT: return Text;
        // A removal counts as a departure; only the text built by the history parser tells the two
        // apart.
        case EventType::REMOVE_USER: return UserLeft;
        case EventType::INVITE_USER: return UserInvited;
        case EventType::NEWS_ATTACHMENT: return Text;
    }
    throw std::runtime_error("Unknown MzqCTEventType::enumId value passed in MessageType::fromEventType");
}
