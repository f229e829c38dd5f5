/*
 * Hands each event of a transient room to a weakly held target, or drops it when the target is
 * gone. Each handler locks the pointer for itself, and the strong reference lasts for the call, so
 * the target cannot be destroyed in the middle of its own method.
 */
#include "src/chat/core/rooms/CocoaTransientChatRoomListener.h"

#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/TransientChatRoomListenerProtocol.h"

// Takes a strong pointer but keeps a weak one, so the caller has to own the target.
std::shared_ptr<CocoaTransientChatRoomListener> CocoaTransientChatRoomListener::create(
    const std::shared_ptr<TransientChatRoomListenerProtocol>& target) {
    return std::make_shared<CocoaTransientChatRoomListener>(target);
}

CocoaTransientChatRoomListener::CocoaTransientChatRoomListener(std::weak_ptr<TransientChatRoomListenerProtocol> target)
    : target_(std::move(target)) {}

void CocoaTransientChatRoomListener::onClosed() {
    if (auto t = target_.lock()) t->onClosed();
}
void CocoaTransientChatRoomListener::onActivated() {
    if (auto t = target_.lock()) t->onActivated();
}
void CocoaTransientChatRoomListener::onUserInvitePending(const std::shared_ptr<const ChatUser>& user) {
    if (auto t = target_.lock()) t->onUserInvitePending(user);
}
void CocoaTransientChatRoomListener::onUserInvited(const std::shared_ptr<const ChatUser>& user) {
    if (auto t = target_.lock()) t->onUserInvited(user);
}
// The list goes on as received; names within it are not converted here.
void CocoaTransientChatRoomListener::onUsersInvited(const UserInfos& users) {
    if (auto t = target_.lock()) t->onUsersInvited(users);
}
// The one text among these events, given the same UTF-8 repair as the other bridge uses, and only
// when there is a target to receive it.
void CocoaTransientChatRoomListener::onInviteFailed(int uuid, const std::string& message) {
    if (auto t = target_.lock()) t->onInviteFailed(uuid, CocoaChatRoomListener::platformText(message));
}
void CocoaTransientChatRoomListener::onInvitesFailed(const UserInfos& users) {
    if (auto t = target_.lock()) t->onInvitesFailed(users);
}
void CocoaTransientChatRoomListener::onAcknowledged() {
    if (auto t = target_.lock()) t->onAcknowledged();
}
void CocoaTransientChatRoomListener::onAllInvitesFailed() {
    if (auto t = target_.lock()) t->onAllInvitesFailed();
}
void CocoaTransientChatRoomListener::onCancelled() {
    if (auto t = target_.lock()) t->onCancelled();
}
