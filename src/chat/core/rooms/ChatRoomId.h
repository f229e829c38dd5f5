#pragma once

#include <string>

// The id of a chat room. Ids are equal and ordered without regard to the case of ASCII letters.
// "PCHAT-" begins the ids of persistent rooms, "CHAT-" those of transient rooms not yet known to
// the service.
class ChatRoomId {
public:
    // Rejects an empty text (ArgumentEmptyException "roomId"); the first "CHAT-FS:" becomes
    // "CHAT-fs:", nothing else changes.
    explicit ChatRoomId(std::string roomId);

    const std::string& str() const { return id_; }
    std::string upperCaseStr() const;

    bool isPersistentRoomId() const { return isPersistentRoomId(id_); }
    static bool isPersistentRoomId(const std::string& text);

    bool operator==(const ChatRoomId& other) const;
    bool operator!=(const ChatRoomId& other) const { return !(*this == other); }
    bool operator<(const ChatRoomId& other) const;

private:
    std::string id_;
};
