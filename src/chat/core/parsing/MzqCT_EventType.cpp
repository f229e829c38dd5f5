#include "src/chat/core/parsing/MzqCT_EventType.h"

#include <array>
#include <stdexcept>

namespace MzqCT {

const std::string& EventType::asString(ENUMID id) {
    static const std::array<std::string, 6> names{"ENTER", "LEAVE", "TEXT", "REMOVE_USER", "INVITE_USER",
                                                  "NEWS_ATTACHMENT"};
    if (id < ENTER || id > NEWS_ATTACHMENT)
        throw std::runtime_error("Invalid enumId value for EventType passed to asString()");
    return names[static_cast<std::size_t>(id) - 1];
}

const std::string& ChatHistoryType::asString(ENUMID id) {
    static const std::array<std::string, 2> names{"INTERACTIVE", "INITIAL"};
    if (id < INTERACTIVE || id > INITIAL)
        throw std::runtime_error("Invalid enumId value for ChatHistoryType passed to asString()");
    return names[static_cast<std::size_t>(id) - 1];
}

}  // namespace MzqCT
