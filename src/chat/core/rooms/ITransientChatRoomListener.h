#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/transport/commands/queue/Interface.h"

class ChatUser;
class IChatUserInfo;

// The events only transient rooms have. Every operation does nothing by default.
class ITransientChatRoomListener : public Interface<ITransientChatRoomListener> {
public:
    using UserInfos = std::vector<std::shared_ptr<const IChatUserInfo>>;

    ~ITransientChatRoomListener() override = default;
    virtual void onClosed() {}
    virtual void onActivated() {}
    virtual void onUserInvitePending(const std::shared_ptr<const ChatUser>& /*user*/) {}
    virtual void onUserInvited(const std::shared_ptr<const ChatUser>& /*user*/) {}
    virtual void onUsersInvited(const UserInfos& /*users*/) {}
    virtual void onInviteFailed(int /*uuid*/, const std::string& /*message*/) {}
    virtual void onInvitesFailed(const UserInfos& /*users*/) {}
    virtual void onAcknowledged() {}
    virtual void onAllInvitesFailed() {}
    virtual void onCancelled() {}
};
