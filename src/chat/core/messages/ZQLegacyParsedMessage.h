#pragma once

#include <string>

#include "src/chat/core/rooms/ChatRoomId.h"

// A chat text of the older pushes, converted: the displayable body and the author tag's value.
struct ZQLegacyParsedMessage {
    ZQLegacyParsedMessage(std::string header, std::string body, std::string user, ChatRoomId room)
        : header(std::move(header)), body(std::move(body)), user(std::move(user)), room(std::move(room)) {}
    std::string header;  // always empty
    std::string body;
    std::string user;
    ChatRoomId room;  // always "<NULL>"
};
