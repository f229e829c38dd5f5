#pragma once

#include <memory>

#include "src/chat/core/users/IChatUserInfo.h"

// The common part of the user descriptions: uuid (never 0), status, in-room flag.
class ChatUserInfo : public IChatUserInfo {
public:
    // Rejects uuid 0 (ArgumentInvalidException "uuid").
    ChatUserInfo(int uuid, ChatUserStatus::Value status, bool inRoom);

    int uuid() const override { return uuid_; }
    ChatUserStatus::Value status() const override { return status_; }
    bool inRoom() const override { return inRoom_; }

    // The description of a user the model already holds: by name when it has one, else by its
    // address-book entry (a user made from the address book has no name yet).
    static std::shared_ptr<const IChatUserInfo> describe(const ChatUser& user, bool inRoom);

private:
    int uuid_;
    ChatUserStatus::Value status_;
    bool inRoom_;
};
