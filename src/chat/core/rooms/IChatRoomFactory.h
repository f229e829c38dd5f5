#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/transport/commands/queue/Interface.h"

class ChatRoomId;
class ChatUser;
class IChatUserInfo;
class TransientChatRoom;

// Builds the rooms of a chat session with the services every room shares.
class IChatRoomFactory : public Interface<IChatRoomFactory> {
public:
    ~IChatRoomFactory() override = default;
    virtual std::shared_ptr<const ChatUser> getCurrentUser() = 0;
    virtual std::shared_ptr<PersistentChatRoom> createPersistentChatRoom(const ChatRoomId& roomId,
                                                                         const std::string& title,
                                                                         PersistentChatRoom::Colour colour) = 0;
    virtual std::shared_ptr<TransientChatRoom> createTransientChatRoom(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser) = 0;
    virtual std::shared_ptr<TransientChatRoom> createTransientChatRoomWithBanner(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser,
        const std::string& banner) = 0;
    virtual std::shared_ptr<TransientChatRoom> createPendingTransientChatRoom(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitedUser) = 0;
    // `uuids`: the mail engine's unsigned 32-bit user ids, as the invite picker hands them over.
    virtual std::shared_ptr<TransientChatRoom> createPendingTransientChatRoom(const ChatRoomId& roomId,
                                                                              const std::vector<std::uint32_t>& uuids,
                                                                              const std::vector<std::string>& spdls) = 0;
    virtual std::shared_ptr<TransientChatRoom> createExistingTransientChatRoom(
        const ChatRoomId& roomId, const std::shared_ptr<const IChatUserInfo>& invitingUser) = 0;
};
