/*
 * Describes a user by name and passes that description to the repository, which creates or updates
 * the user.
 */
#include "src/chat/core/users/ChatUserNameInfo.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/users/ChatUserRepository.h"

ChatUserNameInfo::ChatUserNameInfo(int uuid, std::string name, std::string customerName, ChatUserStatus::Value status,
                                   bool inRoom)
    : ChatUserInfo(uuid, status, inRoom), name_(std::move(name)), customerName_(std::move(customerName)) {
    // Checks the member because the parameter has already been moved from.
    Requires::notEmpty(name_, "name");
}

std::shared_ptr<ChatUser> ChatUserNameInfo::addOrUpdateUser(const std::shared_ptr<ChatUserRepository>& repository) const {
    return repository->addOrUpdateWithName(uuid(), name_, customerName_, status());
}
