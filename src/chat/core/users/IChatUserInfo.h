#pragma once

#include <memory>
#include <string>

#include "src/shell/core/ChatUserStatus.h"
#include "src/transport/commands/queue/Interface.h"

class ChatUser;
class ChatUserRepository;

// A user as a reply or push describes it, before it is entered into the user repository.
class IChatUserInfo : public Interface<IChatUserInfo> {
public:
    ~IChatUserInfo() override = default;
    // Enters the described user into the repository (or updates it) and returns the repository's user.
    virtual std::shared_ptr<ChatUser> addOrUpdateUser(const std::shared_ptr<ChatUserRepository>& repository) const = 0;
    virtual int uuid() const = 0;
    virtual ChatUserStatus::Value status() const = 0;
    // Whether the user is at present in the room.
    virtual bool inRoom() const = 0;
    virtual std::string name() const = 0;
};
