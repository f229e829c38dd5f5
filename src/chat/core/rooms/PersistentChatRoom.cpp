#include "src/chat/core/rooms/PersistentChatRoom.h"

#include <algorithm>

#include "src/chat/core/rooms/ChatRoomImpl.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/IChatUserInfo.h"

template class ChatRoom<PersistentChatRoom>;

PersistentChatRoom::PersistentChatRoom(std::shared_ptr<IZQSessionRequester> requester,
                                       std::shared_ptr<const ChatUser> localUser,
                                       std::shared_ptr<ChatUserRepository> repository,
                                       std::shared_ptr<IZQSettingsProvider> settingsProvider,
                                       std::shared_ptr<ICommandQueuer> commandQueue,
                                       std::shared_ptr<IChatMessageFactory> messageFactory, const ChatRoomId& roomId,
                                       const std::string& title, Colour colour)
    : ChatRoom(std::move(requester), std::move(localUser), std::move(settingsProvider), std::move(commandQueue),
               std::move(messageFactory), roomId, title),
      colour_(colour),
      repository_(std::move(repository)) {
    chatTranscript()->setOwnerKind(1);
}

PersistentChatRoom::~PersistentChatRoom() = default;

std::vector<std::shared_ptr<const ChatRoomUser>> PersistentChatRoom::subscribedUsers() const {
    return std::vector<std::shared_ptr<const ChatRoomUser>>(users_.begin(), users_.end());
}

long PersistentChatRoom::lastActivityTime() const {
    const auto message = findLastMessageFromRemoteUser();
    return message ? message->time() : 0;
}

void PersistentChatRoom::addUser(const std::shared_ptr<const IChatUserInfo>& info) {
    std::shared_ptr<const ChatUser> user = info->addOrUpdateUser(repository_);
    const int uuid = info->uuid();
    const bool listed = std::any_of(users_.begin(), users_.end(),
                                    [uuid](const auto& entry) { return entry->user()->uuid() == uuid; });
    if (!listed) users_.push_back(std::make_shared<ChatRoomUser>(user, true));
}

void PersistentChatRoom::sortUsers() {
    std::stable_sort(users_.begin(), users_.end(),
                     [](const std::shared_ptr<ChatRoomUser>& a, const std::shared_ptr<ChatRoomUser>& b) {
                         return ChatRoomUser::compareByInRoomAndName(a, b);
                     });
}

void PersistentChatRoom::subscribe(const std::shared_ptr<const IChatUserInfo>& info) {
    if (!info) return;
    addUser(info);
    sortUsers();
}

void PersistentChatRoom::updateRoomDetails(const std::shared_ptr<const IChatUserInfo>& info) {
    if (!info) return;
    for (const auto& entry : users_) {
        if (entry->user()->uuid() == info->uuid()) {
            entry->setInRoom(info->inRoom());
            return;
        }
    }
}

void PersistentChatRoom::updateUsers(const std::vector<std::shared_ptr<const IChatUserInfo>>& users,
                                     UserUpdateMode mode) {
    for (const auto& info : users) {
        if (info) addUser(info);
    }
    if (mode == RefreshDetails) {
        for (const auto& info : users) updateRoomDetails(info);
    }
    sortUsers();
    endRefreshDetails(mode);
}

void PersistentChatRoom::doFetchHistory(bool latest, bool userInitiated) { doFetchHistory(latest, userInitiated, nullptr); }

void PersistentChatRoom::doFetchHistory(bool latest, bool userInitiated, const long* time) {
    if (auto requester = lockRequester()) {
        requester->requestPersistentChatHistory(shared_from_this(), chatTranscript(), latest, userInitiated, time);
    }
}

void PersistentChatRoom::prefetchHistoryIfNeverPrefetched(long time, bool latest) {
    if (!chatTranscript()->historyToken().empty()) return;
    if (prefetchLimiter_.hasOutstandingRequest(Prefetch, false)) return;
    prefetchLimiter_.addOutstandingRequest(Prefetch);
    doFetchHistory(latest, false, &time);
}
