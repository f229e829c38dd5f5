#pragma once

#include <string>

#include "src/chat/core/users/ChatUserInfo.h"

// A user described by its entry in the local user's address book (it has no display name yet).
class ChatUserSpdlInfo : public ChatUserInfo {
public:
    // Rejects uuid 0 ("uuid"), then an empty entry ("spdl").
    ChatUserSpdlInfo(int uuid, std::string spdl, ChatUserStatus::Value status, bool inRoom);

    std::shared_ptr<ChatUser> addOrUpdateUser(const std::shared_ptr<ChatUserRepository>& repository) const override;
    std::string name() const override { return std::string(); }
    const std::string& spdl() const { return spdl_; }

private:
    std::string spdl_;
};
