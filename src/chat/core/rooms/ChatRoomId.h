#pragma once

#include <cstddef>
#include <string>

// The id of a chat room. Ids are equal and ordered without regard to the case of ASCII letters;
// the folded (upper-case) form is made once with the id, so comparing two ids is a plain
// comparison of bytes (every pushed message looks its room up by id).
// "PCHAT-" begins the ids of persistent rooms, "CHAT-" those of transient rooms not yet known to
// the service.
class ChatRoomId {
public:
    // Rejects an empty text (ArgumentEmptyException "roomId"); the first "CHAT-FS:" becomes
    // "CHAT-fs:", nothing else changes.
    explicit ChatRoomId(std::string roomId);

    const std::string& str() const { return id_; }
    const std::string& upperCaseStr() const { return folded_; }

    bool isPersistentRoomId() const { return isPersistentRoomId(id_); }
    static bool isPersistentRoomId(const std::string& text);

    bool operator==(const ChatRoomId& other) const { return folded_ == other.folded_; }
    bool operator!=(const ChatRoomId& other) const { return !(*this == other); }
    bool operator<(const ChatRoomId& other) const { return folded_ < other.folded_; }

    // Hashes alike exactly the ids that are equal; made with the id.
    std::size_t hash() const { return hash_; }
    struct Hash {
        std::size_t operator()(const ChatRoomId& id) const { return id.hash_; }
    };

private:
    std::string id_;
    std::string folded_;  // id_ with ASCII letters in upper case
    std::size_t hash_ = 0;  // of folded_
};
