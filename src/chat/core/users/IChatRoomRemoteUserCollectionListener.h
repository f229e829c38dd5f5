/*
 * Declares the callbacks that report changes among a room's remote users, each with the user
 * concerned.
 */
#pragma once

#include <memory>

#include "src/transport/commands/queue/Interface.h"

class ChatUser;

// The changes of a transient room's remote users.
class IChatRoomRemoteUserCollectionListener : public Interface<IChatRoomRemoteUserCollectionListener> {
public:
    ~IChatRoomRemoteUserCollectionListener() override = default;
    // All six events are pure virtual, so an implementer defines even those it ignores. The user
    // is constant, yet a callback may still add a status listener to it.
    virtual void onUserSubscribed(const std::shared_ptr<const ChatUser>& user) = 0;
    virtual void onUserDesubscribed(const std::shared_ptr<const ChatUser>& user) = 0;
    virtual void onUserInvitePending(const std::shared_ptr<const ChatUser>& user) = 0;
    virtual void onUserInvited(const std::shared_ptr<const ChatUser>& user) = 0;
    virtual void onUserInviteFailed(const std::shared_ptr<const ChatUser>& user) = 0;
    virtual void onUserMessageActivity(const std::shared_ptr<const ChatUser>& user) = 0;
};
