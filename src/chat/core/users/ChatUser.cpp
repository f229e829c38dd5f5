/*
 * Holds a user's identity and presence and passes presence changes on to its listeners. Each
 * factory demands the one text it is given and leaves the other empty. The constructor itself
 * checks just the uuid.
 */
#include "src/chat/core/users/ChatUser.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/users/IChatUserListener.h"

ChatUser::ChatUser(int uuid, std::string name, std::string spdl, ChatUserStatus::Value status)
    : uuid_(uuid), name_(std::move(name)), spdl_(std::move(spdl)), status_(status) {
    Requires::notEqual(uuid_, 0, "uuid");
}

std::shared_ptr<ChatUser> ChatUser::createWithName(int uuid, const std::string& name, ChatUserStatus::Value status) {
    Requires::notEmpty(name, "name");
    return std::make_shared<ChatUser>(uuid, name, std::string(), status);
}

std::shared_ptr<ChatUser> ChatUser::createWithSpdl(int uuid, const std::string& spdl, ChatUserStatus::Value status) {
    Requires::notEmpty(spdl, "spdl");
    return std::make_shared<ChatUser>(uuid, std::string(), spdl, status);
}

void ChatUser::setName(const std::string& name) {
    Requires::notEmpty(name, "name");
    name_ = name;
}

void ChatUser::setStatus(ChatUserStatus::Value status) {
    if (status == status_) return;
    // Stored before the listeners run, so one that reads status() sees the new value, and one that
    // sets the same value again returns at the check above.
    status_ = status;
    notifyListeners([status](const std::shared_ptr<IChatUserListener>& listener) { listener->onStatusChanged(status); });
}

void ChatUser::notifyListeners(const std::function<void(const std::shared_ptr<IChatUserListener>&)>& function) const {
    // The copy lets a listener add or remove listeners during its call without upsetting the loop;
    // one removed midway is still called in this round.
    const auto copy = listeners_;
    for (const auto& listener : copy) function(listener);
}

bool ChatUser::operator==(const ChatUser& other) const {
    return uuid_ == other.uuid_ && name_ == other.name_ && spdl_ == other.spdl_ && status_ == other.status_;
}
