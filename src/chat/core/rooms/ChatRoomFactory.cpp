/*
 * Builds persistent and transient chat rooms, handing each the same six shared collaborators so
 * that callers pass just what differs per room. Where a person is given as an IChatUserInfo, the
 * order is fixed: put the user into the repository, build the room with the returned user, then
 * attach the info to the room by subscribing or by a pending invite. The rooms are returned
 * without being put into a collection, which is left to the caller.
 */
#include "src/chat/core/rooms/ChatRoomFactory.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/users/IChatUserInfo.h"

ChatRoomFactory::ChatRoomFactory(std::shared_ptr<IZQSessionRequester> requester,
                                 std::shared_ptr<const ChatUser> currentUser,
                                 std::shared_ptr<IZQSettingsProvider> settingsProvider,
                                 std::shared_ptr<ICommandQueuer> commandQueue,
                                 std::shared_ptr<ChatUserRepository> chatUserRepository,
                                 std::shared_ptr<IChatMessageFactory> chatMessageFactory)
    : requester_(std::move(requester)),
      currentUser_(std::move(currentUser)),
      settingsProvider_(std::move(settingsProvider)),
      commandQueue_(std::move(commandQueue)),
      chatUserRepository_(std::move(chatUserRepository)),
      chatMessageFactory_(std::move(chatMessageFactory)) {
    // The members are checked, not the parameters, which are null after the moves above.
    Requires::notNull(requester_, "requester");
    Requires::notNull(currentUser_, "currentUser");
    Requires::notNull(settingsProvider_, "settingsProvider");
    Requires::notNull(commandQueue_, "commandQueue");
    Requires::notNull(chatUserRepository_, "chatUserRepository");
    Requires::notNull(chatMessageFactory_, "chatMessageFactory");
}

std::shared_ptr<PersistentChatRoom> ChatRoomFactory::createPersistentChatRoom(const ChatRoomId& roomId,
                                                                              const std::string& title,
                                                                              PersistentChatRoom::Colour colour) {
    // Checked first, so that an empty title is caught before a room is built.
    Requires::notEmpty(title, "roomTitle");
    return std::make_shared<PersistentChatRoom>(requester_, currentUser_, chatUserRepository_, settingsProvider_,
                                                commandQueue_, chatMessageFactory_, roomId, title, colour);
}

std::shared_ptr<TransientChatRoom> ChatRoomFactory::createTransientChatRoom(
    const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser) {
    Requires::notNull(invitingUser, "invitingUser");
    // Has to precede the room, whose creation takes this user rather than the info object.
    auto user = invitingUser->addOrUpdateUser(chatUserRepository_);
    auto room = TransientChatRoom::createActiveRoom(requester_, currentUser_, chatUserRepository_, settingsProvider_,
                                                    commandQueue_, chatMessageFactory_, roomId, user);
    room->subscribe(invitingUser);
    return room;
}

std::shared_ptr<TransientChatRoom> ChatRoomFactory::createTransientChatRoomWithBanner(
    const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser, const std::string& banner) {
    // The null check on invitingUser happens inside this call, and the banner is set once the room
    // is already subscribed.
    auto room = createTransientChatRoom(roomId, invitingUser);
    room->setBannerText(banner);
    return room;
}

std::shared_ptr<TransientChatRoom> ChatRoomFactory::createPendingTransientChatRoom(
    const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitedUser) {
    Requires::notNull(invitedUser, "invitedUserInfo");
    auto user = invitedUser->addOrUpdateUser(chatUserRepository_);
    auto room = TransientChatRoom::createUninitiatedRoom(requester_, currentUser_, chatUserRepository_,
                                                         settingsProvider_, commandQueue_, chatMessageFactory_, roomId,
                                                         user);
    // The room starts uninitiated, so the invited user is recorded as a pending invite, where the
    // active variants subscribe to the user info.
    room->addPendingInviteWithUserInfo(invitedUser);
    return room;
}

// Takes bare ids and strings, so this overload makes no repository call of its own. With both
// lists empty, no invitee is added.
std::shared_ptr<TransientChatRoom> ChatRoomFactory::createPendingTransientChatRoom(
    const ChatRoomId& roomId, const std::vector<std::uint32_t>& uuids, const std::vector<std::string>& spdls) {
    auto room = TransientChatRoom::createUninitiatedRoom(requester_, currentUser_, chatUserRepository_,
                                                         settingsProvider_, commandQueue_, chatMessageFactory_, roomId);
    // The cast picks the int overload of addInvitee. Ids above 2147483647 turn negative:
    // 4294967295 is passed as -1.
    for (std::uint32_t uuid : uuids) room->addInvitee(static_cast<int>(uuid));
    for (const auto& spdl : spdls) room->addInvitee(spdl);
    return room;
}

std::shared_ptr<TransientChatRoom> ChatRoomFactory::createExistingTransientChatRoom(
    const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser) {
    Requires::notNull(invitingUser, "invitingUser");
    auto user = invitingUser->addOrUpdateUser(chatUserRepository_);
    // The steps match createTransientChatRoom; the difference is that the room comes from
    // createExistingActiveRoom.
    auto room = TransientChatRoom::createExistingActiveRoom(requester_, currentUser_, chatUserRepository_,
                                                            settingsProvider_, commandQueue_, chatMessageFactory_,
                                                            roomId, user);
    room->subscribe(invitingUser);
    return room;
}
