/*
 * Pairs a shared user with one room's in-room flag, forwards listener calls to that user, and
 * supplies the ordering for sorting members.
 */
#include "src/chat/core/users/ChatRoomUser.h"

#include "src/chat/core/users/ChatUser.h"

ChatRoomUser::ChatRoomUser(std::shared_ptr<const ChatUser> user, bool inRoom) : user_(std::move(user)), inRoom_(inRoom) {}

void ChatRoomUser::addUserStatusListener(const std::shared_ptr<IChatUserListener>& listener) const {
    user_->addListener(listener);
}

void ChatRoomUser::removeUserStatusListener(const std::shared_ptr<IChatUserListener>& listener) const {
    user_->removeListener(listener);
}

bool ChatRoomUser::compareByInRoomAndName(const std::shared_ptr<const ChatRoomUser>& a,
                                          const std::shared_ptr<const ChatRoomUser>& b) {
    // Differing flags settle the order at once: an in-room "Zoe" precedes an absent "Adam". With
    // equal flags "Zoe" still precedes "adam", as 'Z' is 90 and 'a' is 97.
    if (a->inRoom() != b->inRoom()) return a->inRoom();
    // std::string compares as unsigned bytes, the shorter first on a common prefix.
    return a->user()->name() < b->user()->name();
}
