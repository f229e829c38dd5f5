#include "src/chat/core/rooms/ChatRoomId.h"

#include <algorithm>

#include "src/chat/core/Requires.h"

namespace {

unsigned char upperByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

}  // namespace

ChatRoomId::ChatRoomId(std::string roomId) : id_(std::move(roomId)) {
    Requires::notEmpty(id_, "roomId");
    static const std::string kFileShare = "CHAT-FS:";
    const auto at = id_.find(kFileShare);
    if (at != std::string::npos) id_.replace(at, kFileShare.size(), "CHAT-fs:");
}

std::string ChatRoomId::upperCaseStr() const {
    std::string upper = id_;
    for (char& c : upper) c = static_cast<char>(upperByte(c));
    return upper;
}

bool ChatRoomId::isPersistentRoomId(const std::string& text) {
    static const char kPrefix[] = "PCHAT-";
    if (text.size() < 6) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        if (upperByte(text[i]) != static_cast<unsigned char>(kPrefix[i])) return false;
    }
    return true;
}

bool ChatRoomId::operator==(const ChatRoomId& other) const {
    if (id_.size() != other.id_.size()) return false;
    for (std::size_t i = 0; i < id_.size(); ++i) {
        if (upperByte(id_[i]) != upperByte(other.id_[i])) return false;
    }
    return true;
}

bool ChatRoomId::operator<(const ChatRoomId& other) const {
    const std::size_t common = std::min(id_.size(), other.id_.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char a = upperByte(id_[i]);
        const unsigned char b = upperByte(other.id_[i]);
        if (a != b) return a < b;
    }
    return id_.size() < other.id_.size();
}
