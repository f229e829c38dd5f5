#pragma once

#include <memory>

class ChatUser;
class IChatUserListener;

// A member of a room: the user and whether the user is at present in the room.
class ChatRoomUser {
public:
    ChatRoomUser(std::shared_ptr<const ChatUser> user, bool inRoom);

    const std::shared_ptr<const ChatUser>& user() const { return user_; }
    bool inRoom() const { return inRoom_; }
    void setInRoom(bool inRoom) { inRoom_ = inRoom; }

    // Follow the member's presence (the user's own listener set).
    void addUserStatusListener(const std::shared_ptr<IChatUserListener>& listener) const;
    void removeUserStatusListener(const std::shared_ptr<IChatUserListener>& listener) const;

    // Members in the room first, then by name, bytewise (case matters, no further tie-break).
    static bool compareByInRoomAndName(const std::shared_ptr<const ChatRoomUser>& a,
                                       const std::shared_ptr<const ChatRoomUser>& b);

private:
    std::shared_ptr<const ChatUser> user_;
    bool inRoom_;
};
