/*
 * Builds the rooms of one session, persistent and transient, from six shared collaborators that
 * the constructor takes and the object then keeps. A caller supplies only what differs from room
 * to room: the id, and the title and colour or the users concerned. The transient forms differ in
 * who is named, an inviting user or the users invited, and all of them return the room under
 * shared ownership.
 */
#pragma once

#include <memory>

#include "src/chat/core/rooms/IChatRoomFactory.h"

// Named only inside shared_ptr here, so declarations are enough; code that uses their members must
// include their headers.
class ChatUserRepository;
class ICommandQueuer;
class IChatMessageFactory;
class IZQSessionRequester;
class IZQSettingsProvider;

// The room factory of one chat session: every room gets the same requester, local user,
// settings, command queue, user repository and message factory.
class ChatRoomFactory : public IChatRoomFactory {
public:
    // Rejects a null argument, checked in order ("requester", "currentUser", "settingsProvider",
    // "commandQueue", "chatUserRepository", "chatMessageFactory").
    ChatRoomFactory(std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> currentUser,
                    std::shared_ptr<IZQSettingsProvider> settingsProvider, std::shared_ptr<ICommandQueuer> commandQueue,
                    std::shared_ptr<ChatUserRepository> chatUserRepository,
                    std::shared_ptr<IChatMessageFactory> chatMessageFactory);

    // Never null once construction has succeeded, since the constructor rejects a null user.
    std::shared_ptr<const ChatUser> getCurrentUser() override { return currentUser_; }
    std::shared_ptr<PersistentChatRoom> createPersistentChatRoom(const ChatRoomId& roomId, const std::string& title,
                                                                 PersistentChatRoom::Colour colour) override;
    std::shared_ptr<TransientChatRoom> createTransientChatRoom(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser) override;
    std::shared_ptr<TransientChatRoom> createTransientChatRoomWithBanner(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser,
        const std::string& banner) override;
    // The two pending forms are overloads told apart by their arguments: this one takes a single
    // invited user, the other takes two lists.
    std::shared_ptr<TransientChatRoom> createPendingTransientChatRoom(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitedUser) override;
    std::shared_ptr<TransientChatRoom> createPendingTransientChatRoom(const ChatRoomId& roomId,
                                                                      const std::vector<std::uint32_t>& uuids,
                                                                      const std::vector<std::string>& spdls) override;
    std::shared_ptr<TransientChatRoom> createExistingTransientChatRoom(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser) override;

private:
    // A strong reference: the factory keeps the requester alive for as long as it lives itself,
    // whatever the rooms hold.
    std::shared_ptr<IZQSessionRequester> requester_;
    std::shared_ptr<const ChatUser> currentUser_;
    std::shared_ptr<IZQSettingsProvider> settingsProvider_;
    std::shared_ptr<ICommandQueuer> commandQueue_;
    std::shared_ptr<ChatUserRepository> chatUserRepository_;
    std::shared_ptr<IChatMessageFactory> chatMessageFactory_;
};
