#pragma once

#include <memory>
#include <string>

#include "src/chat/core/rooms/ITransientChatRoomListener.h"

class TransientChatRoomListenerProtocol;

// Forwards a transient room's own events to one screen object, held weakly (a target gone before
// the bridge was removed is skipped). No lock: transient events come on the main thread only.
class CocoaTransientChatRoomListener : public ITransientChatRoomListener {
public:
    static std::shared_ptr<CocoaTransientChatRoomListener> create(
        const std::shared_ptr<TransientChatRoomListenerProtocol>& target);
    explicit CocoaTransientChatRoomListener(std::weak_ptr<TransientChatRoomListenerProtocol> target);

    void onClosed() override;
    void onActivated() override;
    void onUserInvitePending(const std::shared_ptr<const ChatUser>& user) override;
    void onUserInvited(const std::shared_ptr<const ChatUser>& user) override;
    void onUsersInvited(const UserInfos& users) override;
    void onInviteFailed(int uuid, const std::string& message) override;
    void onInvitesFailed(const UserInfos& users) override;
    void onAcknowledged() override;
    void onAllInvitesFailed() override;
    void onCancelled() override;

private:
    std::weak_ptr<TransientChatRoomListenerProtocol> target_;
};
