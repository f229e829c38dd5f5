/*
 * Makes the three forms of a room id together, in the constructor: the text, its upper-case form
 * and the hash of that form. The comparisons and the hash read the folded form, so "chat-a" and
 * "CHAT-A" are one key.
 */
#include "src/chat/core/rooms/ChatRoomId.h"

#include <algorithm>
#include <functional>

#include "src/chat/core/Requires.h"

namespace {

// Works on unsigned values, so bytes of 0x80 and above pass unchanged and UTF-8 sequences stay
// whole, whatever the locale.
unsigned char upperByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

}  // namespace

ChatRoomId::ChatRoomId(std::string roomId) : id_(std::move(roomId)) {
    Requires::notEmpty(id_, "roomId");
    static const std::string kFileShare = "CHAT-FS:";
    // The search minds case, and the rewrite must come before folding. "CHAT-FS:7" is kept as
    // "CHAT-fs:7" but folds back to "CHAT-FS:7", so it still equals the id it was given as.
    const auto at = id_.find(kFileShare);
    if (at != std::string::npos) id_.replace(at, kFileShare.size(), "CHAT-fs:");
    folded_ = id_;
    for (char& c : folded_) c = static_cast<char>(upperByte(c));
    hash_ = std::hash<std::string>{}(folded_);
}

bool ChatRoomId::isPersistentRoomId(const std::string& text) {
    static const char kPrefix[] = "PCHAT-";
    // Keeps the loop inside the text; "PCHAT" is too short, while "pchat-1" passes.
    if (text.size() < 6) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        if (upperByte(text[i]) != static_cast<unsigned char>(kPrefix[i])) return false;
    }
    return true;
}
