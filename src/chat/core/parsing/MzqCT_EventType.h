#pragma once

#include <string>

namespace MzqCT {

// The kinds of history event a request asks for.
struct EventType {
    enum ENUMID { ENTER = 1, LEAVE = 2, TEXT = 3, REMOVE_USER = 4, INVITE_USER = 5, NEWS_ATTACHMENT = 6 };
    // Throws std::runtime_error "Invalid enumId value for EventType passed to asString()".
    static const std::string& asString(ENUMID id);
};

// Whether a history request is the user's or the first fetch of a room.
struct ChatHistoryType {
    enum ENUMID { INTERACTIVE = 1, INITIAL = 2 };
    // Throws std::runtime_error "Invalid enumId value for ChatHistoryType passed to asString()".
    static const std::string& asString(ENUMID id);
};

}  // namespace MzqCT
