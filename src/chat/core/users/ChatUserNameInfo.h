#pragma once

#include <string>

#include "src/chat/core/users/ChatUserInfo.h"

// A user described by display name and firm name.
class ChatUserNameInfo : public ChatUserInfo {
public:
    // Rejects uuid 0 ("uuid"), then an empty name ("name").
    ChatUserNameInfo(int uuid, std::string name, std::string customerName, ChatUserStatus::Value status, bool inRoom);

    std::shared_ptr<ChatUser> addOrUpdateUser(const std::shared_ptr<ChatUserRepository>& repository) const override;
    std::string name() const override { return name_; }
    const std::string& customerName() const { return customerName_; }

private:
    std::string name_;
    std::string customerName_;
};
