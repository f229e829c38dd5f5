/*
 * Carries an address-book description into the repository through the entry-based update, which
 * leaves a known user's name untouched.
 */
#include "src/chat/core/users/ChatUserSpdlInfo.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/users/ChatUserRepository.h"

ChatUserSpdlInfo::ChatUserSpdlInfo(int uuid, std::string spdl, ChatUserStatus::Value status, bool inRoom)
    : ChatUserInfo(uuid, status, inRoom), spdl_(std::move(spdl)) {
    // The parameter was moved into the member, so the member is checked.
    Requires::notEmpty(spdl_, "spdl");
}

std::shared_ptr<ChatUser> ChatUserSpdlInfo::addOrUpdateUser(const std::shared_ptr<ChatUserRepository>& repository) const {
    return repository->addOrUpdateWithSpdl(uuid(), spdl_, status());
}
