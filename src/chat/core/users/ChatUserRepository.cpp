#include "src/chat/core/users/ChatUserRepository.h"

#include <mutex>

#include "src/chat/core/Requires.h"
#include "src/chat/core/users/ChatUser.h"

std::shared_ptr<ChatUser> ChatUserRepository::addOrUpdateWithName(int uuid, const std::string& name,
                                                                   const std::string& customerName,
                                                                   ChatUserStatus::Value status) {
    std::lock_guard guard(mutex_);
    const auto found = users_.find(uuid);
    if (found == users_.end()) {
        auto user = ChatUser::createWithName(uuid, name, status);
        // The firm's name of a newly met user is kept too: the list shows it from the first reply.
        user->setCustomerName(customerName);
        addUser(user);
        return user;
    }
    const auto& user = found->second;
    user->setName(name);
    // A pushed message or a solo invitation describes its sender by name alone: an empty firm name
    // there means "not told", not "none", so it never wipes the one a room's details gave.
    if (!customerName.empty()) user->setCustomerName(customerName);
    if (status != ChatUserStatus::Unknown) user->setStatus(status);
    return user;
}

std::shared_ptr<ChatUser> ChatUserRepository::addOrUpdateWithSpdl(int uuid, const std::string& spdl,
                                                                   ChatUserStatus::Value status) {
    std::lock_guard guard(mutex_);
    const auto found = users_.find(uuid);
    if (found == users_.end()) {
        auto user = ChatUser::createWithSpdl(uuid, spdl, status);
        addUser(user);
        return user;
    }
    const auto& user = found->second;
    user->setSpdl(spdl);
    if (status != ChatUserStatus::Unknown) user->setStatus(status);
    return user;
}

void ChatUserRepository::addUser(const std::shared_ptr<ChatUser>& user) {
    std::lock_guard guard(mutex_);
    users_.emplace(user->uuid(), user);
}

bool ChatUserRepository::tryGetUser(int uuid, std::shared_ptr<const ChatUser>* outUser) const {
    Requires::notNull(outUser, "outUser");
    std::lock_guard guard(mutex_);
    const auto found = users_.find(uuid);
    if (found == users_.end()) return false;
    *outUser = found->second;
    return true;
}
