#pragma once

// What the chat commands' sources share: the model headers they call and two small rules.

#include <string>

#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/IChatRoomCollection.h"
#include "src/chat/core/rooms/IChatRoomFactory.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserInfo.h"

namespace chat_commands {

// A failure the service gave no text for still reaches its listener: the heartbeat must hear its
// outcome to send the next one, a pending message must settle, a history spinner must stop.
inline std::string errorTextOrUnknown(const std::string& text) { return text.empty() ? "Unknown error" : text; }

// Whether `user` is the local user (users are compared by uuid, never by object).
inline bool isLocalUser(const ChatUser* user, const ChatUser& localUser) {
    return user != nullptr && user->uuid() == localUser.uuid();
}

// Whether the room's transcript already holds this message (a push delivered again).

}  // namespace chat_commands
