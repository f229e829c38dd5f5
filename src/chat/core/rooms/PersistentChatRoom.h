#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "src/chat/core/rooms/ChatRoom.h"

class ChatUserRepository;

// A standing room the service keeps for a group of members ("PCHAT-" ids), with its member list
// (members in the room first, then by name) and a history prefetch.
class PersistentChatRoom : public ChatRoom<PersistentChatRoom> {
public:
    enum RequestType { Prefetch = 0 };
    struct Colour {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
    };

    PersistentChatRoom(std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
                       std::shared_ptr<ChatUserRepository> repository,
                       std::shared_ptr<IZQSettingsProvider> settingsProvider,
                       std::shared_ptr<ICommandQueuer> commandQueue,
                       std::shared_ptr<IChatMessageFactory> messageFactory, const ChatRoomId& roomId,
                       const std::string& title, Colour colour);
    ~PersistentChatRoom() override;

    std::vector<std::shared_ptr<const ChatRoomUser>> subscribedUsers() const override;
    long lastActivityTime() const override;
    void updateUsers(const std::vector<std::shared_ptr<const IChatUserInfo>>& users, UserUpdateMode mode) override;
    using IChatRoom::updateUsers;
    int destinationUserId() const override { return 0; }

    virtual void prefetchHistoryIfNeverPrefetched(long time, bool latest);
    virtual void subscribe(const std::shared_ptr<const IChatUserInfo>& info);
    virtual void updateRoomDetails(const std::shared_ptr<const IChatUserInfo>& info);

    Colour summaryColour() const { return colour_; }
    // A refreshed room list brings the colour the service now gives the room.
    void setSummaryColour(Colour colour) { colour_ = colour; }

protected:
    void doFetchHistory(bool latest, bool userInitiated) override;
    void doFetchHistory(bool latest, bool userInitiated, const long* time);

private:
    void addUser(const std::shared_ptr<const IChatUserInfo>& info);
    void sortUsers();

    RequestLimiter<RequestType> prefetchLimiter_;
    Colour colour_;
    std::vector<std::shared_ptr<ChatRoomUser>> users_;
    std::shared_ptr<ChatUserRepository> repository_;
};
