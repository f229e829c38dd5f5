#pragma once

#include <memory>
#include <string>
#include <vector>

class ChatUser;
class IChatUserInfo;

// What a screen object answers of a transient room's own events, through
// CocoaTransientChatRoomListener. Every method does nothing by default. The user lists are the
// room's own, valid only during the call: a target that keeps one copies it.
class TransientChatRoomListenerProtocol {
public:
    using UserInfos = std::vector<std::shared_ptr<const IChatUserInfo>>;

    virtual ~TransientChatRoomListenerProtocol() = default;
    virtual void onClosed() {}
    virtual void onActivated() {}
    virtual void onUserInvitePending(std::shared_ptr<const ChatUser> /*user*/) {}
    virtual void onUserInvited(std::shared_ptr<const ChatUser> /*user*/) {}
    virtual void onUsersInvited(const UserInfos& /*users*/) {}
    virtual void onInviteFailed(int /*uuid*/, const std::string& /*errorMessage*/) {}
    virtual void onInvitesFailed(const UserInfos& /*users*/) {}
    virtual void onAcknowledged() {}
    virtual void onAllInvitesFailed() {}
    virtual void onCancelled() {}
};
