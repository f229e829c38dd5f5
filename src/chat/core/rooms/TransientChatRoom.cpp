#include "src/chat/core/rooms/TransientChatRoom.h"

#include <algorithm>

#include "src/chat/core/Requires.h"
#include "src/chat/core/rooms/ChatRoomImpl.h"
#include "src/chat/core/rooms/IChatRoomCollection.h"
#include "src/chat/core/rooms/ITransientChatRoomListener.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUserInfo.h"

template class ChatRoom<TransientChatRoom>;

namespace {

const char kNewChatTitle[] = "New Chat";
const char kUnknownUserTitle[] = "UNKNOWN USER";

}  // namespace

std::shared_ptr<TransientChatRoom> TransientChatRoom::createActiveRoom(
    std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<ChatUserRepository> repository, std::shared_ptr<IZQSettingsProvider> settingsProvider,
    std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IChatMessageFactory> messageFactory,
    const ChatRoomId& roomId, std::shared_ptr<const ChatUser> initiator) {
    return std::make_shared<TransientChatRoom>(std::move(requester), std::move(localUser), std::move(repository),
                                               std::move(settingsProvider), std::move(commandQueue),
                                               std::move(messageFactory), roomId, std::move(initiator),
                                               RoomState::Active, EvaluateFromInitiator);
}

std::shared_ptr<TransientChatRoom> TransientChatRoom::createExistingActiveRoom(
    std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<ChatUserRepository> repository, std::shared_ptr<IZQSettingsProvider> settingsProvider,
    std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IChatMessageFactory> messageFactory,
    const ChatRoomId& roomId, std::shared_ptr<const ChatUser> initiator) {
    return std::make_shared<TransientChatRoom>(std::move(requester), std::move(localUser), std::move(repository),
                                               std::move(settingsProvider), std::move(commandQueue),
                                               std::move(messageFactory), roomId, std::move(initiator),
                                               RoomState::Active, AlwaysAcknowledged);
}

std::shared_ptr<TransientChatRoom> TransientChatRoom::createUninitiatedRoom(
    std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
    std::shared_ptr<ChatUserRepository> repository, std::shared_ptr<IZQSettingsProvider> settingsProvider,
    std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IChatMessageFactory> messageFactory,
    const ChatRoomId& roomId, std::shared_ptr<const ChatUser> primaryUser) {
    return std::make_shared<TransientChatRoom>(std::move(requester), std::move(localUser), std::move(repository),
                                               std::move(settingsProvider), std::move(commandQueue),
                                               std::move(messageFactory), roomId, std::move(primaryUser),
                                               RoomState::Uninitiated, EvaluateFromInitiator);
}

TransientChatRoom::TransientChatRoom(std::shared_ptr<IZQSessionRequester> requester,
                                     std::shared_ptr<const ChatUser> localUser,
                                     std::shared_ptr<ChatUserRepository> repository,
                                     std::shared_ptr<IZQSettingsProvider> settingsProvider,
                                     std::shared_ptr<ICommandQueuer> commandQueue,
                                     std::shared_ptr<IChatMessageFactory> messageFactory, const ChatRoomId& roomId,
                                     std::shared_ptr<const ChatUser> user, RoomState::Value state,
                                     RoomCreationAcknowledgementBehaviour behaviour)
    : ChatRoom(std::move(requester), localUser, std::move(settingsProvider), std::move(commandQueue),
               std::move(messageFactory), roomId, user ? user->name() : std::string(kNewChatTitle)),
      primaryUser_(user ? user : localUser),
      remoteUsers_(std::move(repository), localUser ? localUser->uuid() : 0),
      state_(state) {
    // Every pushed message tells the room of its sender's activity: the room hears its own users
    // directly, without a weak reference locked and a notification lock per event.
    remoteUsers_.setOwner(&usersListener_);
    chatTranscript()->setOwnerKind(0);
    acknowledged_ = behaviour == AlwaysAcknowledged || state == RoomState::Uninitiated ||
                    (user && localUser && user->uuid() == localUser->uuid());
}

TransientChatRoom::~TransientChatRoom() { remoteUsers_.setOwner(nullptr); }

void TransientChatRoom::notifyTransientChatRoomListeners(
    const std::function<void(const std::shared_ptr<ITransientChatRoomListener>&)>& f) {
    const auto copy = transientListeners_;
    for (const auto& listener : copy) f(listener);
}

void TransientChatRoom::addTransientChatRoomListener(const std::shared_ptr<ITransientChatRoomListener>& listener) {
    if (listener) transientListeners_.insert(listener);
}

void TransientChatRoom::removeTransientChatRoomListener(const std::shared_ptr<ITransientChatRoomListener>& listener) {
    transientListeners_.erase(listener);
}

void TransientChatRoom::notifyUsersChanged() {
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onUsersChanged(); });
}

std::vector<std::shared_ptr<const ChatRoomUser>> TransientChatRoom::subscribedUsers() const {
    return remoteUsers_.getSubscribedUsers();
}

std::shared_ptr<const ChatRoomUser> TransientChatRoom::getSubscribedUser(int uuid) const {
    return remoteUsers_.getSubscribedUser(uuid);
}

std::vector<std::shared_ptr<const ChatRoomUser>> TransientChatRoom::subscribedUsersWithoutPrimaryUser() const {
    const auto initiator = evaluateInitiator();
    if (!initiator) return {};
    auto users = remoteUsers_.getSubscribedUsers();
    const auto found = std::find_if(users.begin(), users.end(),
                                    [&](const auto& entry) { return entry->user()->uuid() == initiator->uuid(); });
    if (found != users.end()) users.erase(found);
    return users;
}

int TransientChatRoom::destinationUserId() const { return primaryUser_ ? primaryUser_->uuid() : 0; }

long TransientChatRoom::lastActivityTime() const {
    const auto message = findLastMessageFromRemoteUser();
    return message ? message->time() : creationTime();
}

std::shared_ptr<const ChatUser> TransientChatRoom::evaluateInitiator() const {
    if (remoteUsers_.isRoomEmpty()) {
        if (remoteUsers_.hasPreviousUsers()) return remoteUsers_.getLastUserToLeave();
        if (remoteUsers_.hasPendingInvites()) return remoteUsers_.getLastInvitedUser();
        return localUser();
    }
    if (remoteUsers_.hasMessageActivity()) {
        if (auto sender = remoteUsers_.getLastUserToSendMessage()) return sender;
    }
    return remoteUsers_.getLastUserToEnter();
}

void TransientChatRoom::updatePrimaryUser() { setPrimaryUser(evaluateInitiator()); }

void TransientChatRoom::setPrimaryUser(const std::shared_ptr<const ChatUser>& user) {
    if (!user) return;
    if (primaryUser_ && (user == primaryUser_ || *user == *primaryUser_)) return;
    if (localUser() && *user == *localUser()) return;
    primaryUser_ = user;
    updateRoomTitle();
}

std::string TransientChatRoom::createRoomTitle() const { return roomTitleFor(evaluateInitiator().get()); }

const std::string& TransientChatRoom::roomTitleFor(const ChatUser* initiator) {
    static const std::string unknown = kUnknownUserTitle;
    if (initiator && !initiator->name().empty()) return initiator->name();
    if (initiator && !initiator->spdl().empty()) return initiator->spdl();
    return unknown;
}

void TransientChatRoom::updateRoomTitle() { setRoomTitle(createRoomTitle()); }

std::string TransientChatRoom::additionalUsersText() const {
    const long others = static_cast<long>(remoteUsers_.getSubscribedUserCount()) - 1;
    if (others <= 0) return std::string();
    return "and " + std::to_string(others) + " other" + (others > 1 ? "s" : "");
}

bool TransientChatRoom::isEligibleForTransferToUser(int uuid, bool initiatedOnly) {
    if (isRefreshInProgress() || state_ == RoomState::Closed) return false;
    const bool oneToOne = remoteUsers_.isOneToOneWithUser(uuid);
    if (initiatedOnly) return oneToOne && state_ != RoomState::Uninitiated;
    if (oneToOne) return true;
    if (state_ != RoomState::Active) {
        const auto invitees = getUuidInvitees();
        return invitees.size() == 1 && invitees.front() == uuid;
    }
    return false;
}

void TransientChatRoom::sendMessage(const std::shared_ptr<ChatMessage>& message,
                                    const std::shared_ptr<SessionId>& sessionId) {
    platform::assertMainThread("TransientChatRoom::sendMessage");
    if (!message) return;
    if (state_ == RoomState::Uninitiated) {
        auto requester = lockRequester();
        if (!requester) return;
        const bool mobileTag = settingsProvider() && settingsProvider()->isMobileTagEnabled();
        requester->createTransientChatRoom(shared_from_this(), message->text(), getUuidInvitees(), getSpdlInvitees(),
                                           mobileTag);
        creationCarriedFirstMessage_ = true;
        return;
    }
    if (creationCarriedFirstMessage_) {
        // The creation request carried this text already: record it without sending it again.
        newMessage(message);
        notifyChatRoomListeners([&](IChatRoomListener* l) { l->onMessagePending(message); });
        creationCarriedFirstMessage_ = false;
        return;
    }
    ChatRoom::sendMessage(message, sessionId);
    clearUUidInvitees();
    clearSpdlInvitees();
}

void TransientChatRoom::onMessageSent(const std::shared_ptr<ChatMessage>& message) {
    activateIfNotActive();
    ChatRoom::onMessageSent(message);
}

void TransientChatRoom::activateIfNotActive() {
    if (state_ == RoomState::Active) return;
    state_ = RoomState::Active;
    notifyTransientChatRoomListeners([](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onActivated(); });
}

void TransientChatRoom::onCreated(const UserInfos& failed) {
    state_ = RoomState::Active;
    notifyTransientChatRoomListeners([](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onActivated(); });
    if (!remoteUsers_.isRoomEmpty()) {
        UserInfos invited;
        for (const auto& entry : remoteUsers_.getSubscribedUsers()) {
            invited.push_back(ChatUserInfo::describe(*entry->user(), true));
        }
        notifyTransientChatRoomListeners(
            [&](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onUsersInvited(invited); });
    }
    if (!failed.empty()) {
        notifyTransientChatRoomListeners(
            [&](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onInvitesFailed(failed); });
    }
}

void TransientChatRoom::onInviteSuccess(const UserInfos& added, const UserInfos& failed) {
    notifyTransientChatRoomListeners(
        [&](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onUsersInvited(added); });
    if (!failed.empty()) {
        notifyTransientChatRoomListeners(
            [&](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onInvitesFailed(failed); });
    }
}

void TransientChatRoom::onInviteSent(int uuid) { remoteUsers_.onInviteSent(uuid); }

void TransientChatRoom::onInviteFailed(int uuid, const std::string& message) {
    remoteUsers_.onInviteFailed(uuid);
    notifyTransientChatRoomListeners(
        [&](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onInviteFailed(uuid, message); });
}

void TransientChatRoom::onAllInvitesFailed(const std::string& /*message*/) {
    notifyTransientChatRoomListeners(
        [](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onAllInvitesFailed(); });
}

void TransientChatRoom::setAcknowledged() {
    if (acknowledged_) return;
    acknowledged_ = true;
    notifyTransientChatRoomListeners([](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onAcknowledged(); });
}

void TransientChatRoom::closeLocally() {
    if (state_ == RoomState::Closed) return;
    state_ = RoomState::Closed;
    notifyChatRoomListeners([](IChatRoomListener* l) { l->onClosed(); });
    notifyTransientChatRoomListeners([](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onClosed(); });
}

void TransientChatRoom::subscribe(const std::shared_ptr<const IChatUserInfo>& info) { remoteUsers_.subscribeUser(info); }

void TransientChatRoom::desubscribe(int uuid) { remoteUsers_.desubscribeUser(uuid); }

void TransientChatRoom::addPendingInviteWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info) {
    remoteUsers_.addPendingInviteWithUserInfo(info);
}

void TransientChatRoom::updateUsers(const UserInfos& users, UserUpdateMode mode) {
    for (const auto& info : users) {
        if (info) subscribe(info);
    }
    endRefreshDetails(mode);
}

bool TransientChatRoom::newPushMessage(const std::shared_ptr<ChatMessage>& message) {
    if (!ChatRoom::newPushMessage(message)) return false;  // a repeat changes nothing
    const auto& sender = message->user();
    if (!sender) return true;
    remoteUsers_.subscribeUserWithMessageActivity(sender);
    const auto& local = heldLocalUser();
    if (local && sender->uuid() == local->uuid()) setAcknowledged();
    return true;
}

bool TransientChatRoom::tryTransfer(const std::shared_ptr<const ChatUser>& user, const ChatRoomId& newId,
                                    const std::shared_ptr<IChatRoomCollection<TransientChatRoom>>& collection) {
    if (!user || !collection || !isEligibleForTransferToUser(user->uuid(), false)) return false;
    const auto self = shared_from_this();  // the collection may hold the last other reference
    // Another room already filed under the new id: re-filing this one there would fail after it
    // left the collection, and the chat would vanish from the user's list.
    if (const auto holder = collection->findChatRoom(newId); holder && holder != self) return false;
    collection->removeChatRoom(self);
    setRoomIdForCollection(newId);
    collection->addChatRoom(self);
    remoteUsers_.subscribeUser(ChatUserInfo::describe(*user, true));
    return true;
}

void TransientChatRoom::mergeWith(const TransientChatRoom& refreshed) {
    if (refreshed.isAcknowledged()) acknowledge();
    const auto theirs = refreshed.remoteUsers_.getSubscribedUsers();
    for (const auto& entry : theirs) {
        if (!remoteUsers_.isSubscribed(entry->user()->uuid())) {
            remoteUsers_.subscribeUser(ChatUserInfo::describe(*entry->user(), true));
        }
    }
    for (const auto& entry : remoteUsers_.getSubscribedUsers()) {
        if (!refreshed.remoteUsers_.isSubscribed(entry->user()->uuid())) {
            remoteUsers_.desubscribeUser(entry->user()->uuid());
        }
    }
    ChatRoom::mergeWith(refreshed);
}

void TransientChatRoom::inviteWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info) {
    Requires::notNull(info, "userInfo");
    auto requester = lockRequester();
    if (!requester) return;
    requester->sendTransientChatInvite(info->uuid(), roomId());
    addPendingInviteWithUserInfo(info);
}

void TransientChatRoom::inviteOutstanding() {
    auto requester = lockRequester();
    if (!requester) return;
    requester->inviteTransientChatUsers(getUuidInvitees(), getSpdlInvitees(), roomId());
    clearUUidInvitees();
    clearSpdlInvitees();
}

void TransientChatRoom::acknowledge() {
    if (acknowledged_) return;
    if (auto requester = lockRequester()) requester->acknowledgeChatInvite(roomId());
    setAcknowledged();
}

void TransientChatRoom::ignore() {
    if (acknowledged_ || state_ == RoomState::Closed) return;
    if (auto requester = lockRequester()) {
        requester->ignoreChatInvite(roomId());
        requester->desubscribeFromTransientChatRoom(roomId());
    }
    closeLocally();
}

void TransientChatRoom::close() {
    if (state_ == RoomState::Closed) return;
    if (state_ == RoomState::Active) {
        if (acknowledged_) {
            if (auto requester = lockRequester()) requester->desubscribeFromTransientChatRoom(roomId());
        } else {
            ignore();
        }
    }
    closeLocally();
}

void TransientChatRoom::cancel() {
    notifyTransientChatRoomListeners([](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onCancelled(); });
}

void TransientChatRoom::fetchLatestHistory(bool userInitiated) {
    if (state_ == RoomState::Active) ChatRoom::fetchLatestHistory(userInitiated);
}

void TransientChatRoom::doFetchHistory(bool latest, bool userInitiated) {
    auto requester = lockRequester();
    if (!requester) return;
    if (remoteUsers_.isGroupChat()) {
        requester->requestGroupTransientChatHistory(shared_from_this(), chatTranscript(), latest, userInitiated);
    } else {
        requester->requestOneOnOneChatHistory(shared_from_this(), chatTranscript(), latest, userInitiated);
    }
}

void TransientChatRoom::ChatRoomUsersListener::onUserSubscribed(const std::shared_ptr<const ChatUser>& /*user*/) {
    room_->updatePrimaryUser();
    room_->updateRoomTitle();
    room_->notifyUsersChanged();
}

void TransientChatRoom::ChatRoomUsersListener::onUserDesubscribed(const std::shared_ptr<const ChatUser>& user) {
    room_->updatePrimaryUser();
    room_->updateRoomTitle();
    if (auto factory = room_->chatMessageFactory()) room_->newMessage(factory->createDesubscribedMessage(user));
    room_->notifyUsersChanged();
}

void TransientChatRoom::ChatRoomUsersListener::onUserInvitePending(const std::shared_ptr<const ChatUser>& user) {
    room_->updatePrimaryUser();
    room_->updateRoomTitle();
    room_->notifyUsersChanged();
    room_->notifyTransientChatRoomListeners(
        [&](const std::shared_ptr<ITransientChatRoomListener>& l) { l->onUserInvitePending(user); });
}

void TransientChatRoom::ChatRoomUsersListener::onUserInvited(const std::shared_ptr<const ChatUser>& user) {
    room_->updatePrimaryUser();
    room_->updateRoomTitle();
    room_->notifyUsersChanged();
    if (auto factory = room_->chatMessageFactory()) room_->newMessage(factory->createUserWasInvitedMessage(user));
}

void TransientChatRoom::ChatRoomUsersListener::onUserInviteFailed(const std::shared_ptr<const ChatUser>& /*user*/) {
    room_->updatePrimaryUser();
    room_->updateRoomTitle();
    room_->notifyUsersChanged();
}

void TransientChatRoom::ChatRoomUsersListener::onUserMessageActivity(const std::shared_ptr<const ChatUser>& user) {
    // updatePrimaryUser then updateRoomTitle, the initiator found once (every pushed message
    // comes here). The room hears this first, just after the collection recorded the user as the
    // latest writer: with anyone in the room that writer is the initiator, and it need not be
    // worked out again (nor its reference copied).
    if (user && !room_->remoteUsers_.isRoomEmpty()) {
        room_->setPrimaryUser(user);
        room_->setRoomTitle(roomTitleFor(user.get()));
        return;
    }
    const auto initiator = room_->evaluateInitiator();
    room_->setPrimaryUser(initiator);
    room_->setRoomTitle(roomTitleFor(initiator.get()));
}
