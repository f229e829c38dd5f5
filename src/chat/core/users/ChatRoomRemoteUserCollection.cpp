#include "src/chat/core/users/ChatRoomRemoteUserCollection.h"

#include <algorithm>

#include "src/chat/core/Requires.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserInfo.h"
#include "src/chat/core/users/ChatUserRepository.h"
#include "src/chat/core/users/IChatUserInfo.h"

namespace {

bool holdsUuid(const std::vector<int>& list, int uuid) { return std::find(list.begin(), list.end(), uuid) != list.end(); }

void eraseUuid(std::vector<int>& list, int uuid) { list.erase(std::remove(list.begin(), list.end(), uuid), list.end()); }

}  // namespace

ChatRoomRemoteUserCollection::ChatRoomRemoteUserCollection(std::shared_ptr<ChatUserRepository> repository, int localUuid)
    : repository_(std::move(repository)),
      localUuid_(localUuid),
      observers_(KestrolanLP::observable::ObserverCollection<Listener>::create()) {
    Requires::notNull(repository_, "chatUserRepository");
}

void ChatRoomRemoteUserCollection::notify(void (Listener::*event)(const std::shared_ptr<const ChatUser>&),
                                          const std::shared_ptr<const ChatUser>& user) {
    if (owner_) (owner_->*event)(user);
    observers_->notifyObservers([&](const std::shared_ptr<Listener>& listener) { ((*listener).*event)(user); });
}

void ChatRoomRemoteUserCollection::subscribeUser(const std::shared_ptr<const IChatUserInfo>& info) {
    Requires::notNull(info, "userInfo");
    subscribe(info->uuid(), info->addOrUpdateUser(repository_));
}

void ChatRoomRemoteUserCollection::subscribe(int uuid, const std::shared_ptr<const ChatUser>& user) {
    if (uuid == localUuid_ || isSubscribed(uuid)) return;
    eraseUuid(previousUsers_, uuid);
    eraseUuid(invites_, uuid);
    subscribed_.push_back(std::make_shared<ChatRoomUser>(user, true));
    subscribedUuids_.push_back(user->uuid());
    notify(&Listener::onUserSubscribed, user);
}

void ChatRoomRemoteUserCollection::subscribeUserWithMessageActivity(const std::shared_ptr<const IChatUserInfo>& info) {
    Requires::notNull(info, "userInfo");
    const int uuid = info->uuid();
    std::shared_ptr<const ChatUser> user = info->addOrUpdateUser(repository_);
    subscribe(uuid, user);
    addMessageActivity(uuid, user);
}

void ChatRoomRemoteUserCollection::subscribeUserWithMessageActivity(const std::shared_ptr<const ChatUser>& user) {
    Requires::notNull(user, "user");
    const int uuid = user->uuid();
    // The latest writer again is the repository's user already: it is used as it stands, without
    // a copy of its reference (two atomic counts on every message).
    if (lastSender_ != user) {
        std::shared_ptr<const ChatUser> held;
        if (!repository_->tryGetUser(uuid, &held) || held != user) {
            subscribeUserWithMessageActivity(ChatUserInfo::describe(*user, true));
            return;
        }
    }
    subscribe(uuid, user);
    addMessageActivity(uuid, user);
}

void ChatRoomRemoteUserCollection::desubscribeUser(int uuid) {
    Requires::notEqual(uuid, 0, "uuid");
    if (uuid == localUuid_ || !isSubscribed(uuid)) return;
    std::shared_ptr<const ChatUser> user;
    if (!repository_->tryGetUser(uuid, &user)) return;
    eraseUuid(previousUsers_, uuid);
    eraseUuid(invites_, uuid);
    eraseUuid(activity_, uuid);
    previousUsers_.push_back(uuid);
    subscribed_.erase(std::remove_if(subscribed_.begin(), subscribed_.end(),
                                     [uuid](const auto& entry) { return entry->user()->uuid() == uuid; }),
                      subscribed_.end());
    eraseUuid(subscribedUuids_, uuid);
    notify(&Listener::onUserDesubscribed, user);
}

void ChatRoomRemoteUserCollection::addPendingInviteWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info) {
    Requires::notNull(info, "userInfo");
    std::shared_ptr<const ChatUser> user = info->addOrUpdateUser(repository_);
    const int uuid = info->uuid();
    if (uuid == localUuid_ || isSubscribed(uuid) || holdsUuid(invites_, uuid)) return;
    invites_.push_back(uuid);
    notify(&Listener::onUserInvitePending, user);
}

void ChatRoomRemoteUserCollection::addMessageActivityWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info) {
    Requires::notNull(info, "userInfo");
    const int uuid = info->uuid();
    if (uuid == localUuid_) return;
    addMessageActivity(uuid, info->addOrUpdateUser(repository_));
}

void ChatRoomRemoteUserCollection::addMessageActivity(int uuid, const std::shared_ptr<const ChatUser>& user) {
    if (uuid == localUuid_) return;
    // The latest writer again (every message of a one-to-one chat): the list stays as it is.
    if (activity_.empty() || activity_.back() != uuid) {
        eraseUuid(activity_, uuid);
        activity_.push_back(uuid);
    }
    lastSender_ = user;
    notify(&Listener::onUserMessageActivity, user);
}

void ChatRoomRemoteUserCollection::onInviteSent(int uuid) {
    std::shared_ptr<const ChatUser> user;
    if (isSubscribed(uuid) || !holdsUuid(invites_, uuid) || !repository_->tryGetUser(uuid, &user)) return;
    notify(&Listener::onUserInvited, user);
}

void ChatRoomRemoteUserCollection::onInviteFailed(int uuid) {
    std::shared_ptr<const ChatUser> user;
    if (isSubscribed(uuid) || !holdsUuid(invites_, uuid) || !repository_->tryGetUser(uuid, &user)) return;
    eraseUuid(invites_, uuid);
    notify(&Listener::onUserInviteFailed, user);
}

bool ChatRoomRemoteUserCollection::isSubscribed(int uuid) const {
    return holdsUuid(subscribedUuids_, uuid);
}

std::shared_ptr<ChatRoomUser> ChatRoomRemoteUserCollection::getSubscribedUser(int uuid) const {
    for (const auto& entry : subscribed_) {
        if (entry->user()->uuid() == uuid) return entry;
    }
    return nullptr;
}

std::vector<std::shared_ptr<const ChatRoomUser>> ChatRoomRemoteUserCollection::getSubscribedUsers() const {
    std::vector<std::shared_ptr<const ChatRoomUser>> users(subscribed_.begin(), subscribed_.end());
    std::stable_sort(users.begin(), users.end(), ChatRoomUser::compareByInRoomAndName);
    return users;
}

std::shared_ptr<const ChatUser> ChatRoomRemoteUserCollection::lastOf(const std::vector<int>& list) const {
    std::shared_ptr<const ChatUser> user;
    if (list.empty() || !repository_->tryGetUser(list.back(), &user)) return nullptr;
    return user;
}

std::shared_ptr<const ChatUser> ChatRoomRemoteUserCollection::getLastUserToEnter() const {
    return subscribed_.empty() ? nullptr : subscribed_.back()->user();
}
std::shared_ptr<const ChatUser> ChatRoomRemoteUserCollection::getLastUserToLeave() const { return lastOf(previousUsers_); }
std::shared_ptr<const ChatUser> ChatRoomRemoteUserCollection::getLastUserToSendMessage() const {
    if (!activity_.empty() && lastSender_ && lastSender_->uuid() == activity_.back()) return lastSender_;
    return lastOf(activity_);
}
std::shared_ptr<const ChatUser> ChatRoomRemoteUserCollection::getLastInvitedUser() const { return lastOf(invites_); }

bool ChatRoomRemoteUserCollection::isGroupChat() const {
    return previousUsers_.size() + invites_.size() + subscribed_.size() > 1;
}

bool ChatRoomRemoteUserCollection::isOneToOneWithUser(int uuid) const {
    if (previousUsers_.size() >= 2) return false;
    if (subscribed_.size() == 1 && subscribed_.front()->user()->uuid() == uuid) return true;
    if (subscribed_.empty() && !previousUsers_.empty()) return previousUsers_.back() == uuid;
    if (!subscribed_.empty()) return false;
    return invites_.size() == 1 && invites_.front() == uuid;
}

std::shared_ptr<ChatRoomRemoteUserCollection::Registration> ChatRoomRemoteUserCollection::registerRetainedListener(
    const std::shared_ptr<Listener>& listener) {
    return observers_->registerRetainedObserver(listener);
}
