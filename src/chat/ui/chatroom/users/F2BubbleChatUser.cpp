/*
 * Wraps one room participant for a bubble. The constructor reads the present status and registers
 * a listener; later changes arrive through that listener in setStatus, which tells the "status"
 * observers.
 */
#include "src/chat/ui/chatroom/users/F2BubbleChatUser.h"

#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"

void ChatUserListener::onStatusChanged(ChatUserStatus::Value status) {
    if (owner_) owner_->setStatus(status);
}

F2BubbleChatUser::F2BubbleChatUser(std::shared_ptr<const ChatRoomUser> user) : user_(std::move(user)) {
    if (!user_) return;
    // Written straight to the field, as nothing can observe the object yet; a participant without
    // a user starts at 0.
    status_ = user_->user() ? user_->user()->status() : 0;
    listener_ = std::make_shared<ChatUserListener>(this);
    user_->addUserStatusListener(listener_);
}

F2BubbleChatUser::~F2BubbleChatUser() {
    if (user_ && listener_) user_->removeUserStatusListener(listener_);
}

std::string F2BubbleChatUser::name() const { return user_ && user_->user() ? user_->user()->name() : std::string(); }
int F2BubbleChatUser::uuid() const { return user_ && user_->user() ? user_->user()->uuid() : 0; }
bool F2BubbleChatUser::inRoom() const { return user_ && user_->inRoom(); }

void F2BubbleChatUser::setStatus(int status) {
    // Kept before the overwrite so that observers get both values.
    const int old = status_;
    status_ = status;
    observable_.didChangeValueForKey("status", platform::Value(old), platform::Value(status));
}
