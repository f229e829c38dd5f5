/*
 * Holds an ad-hoc chat's state, its primary user and its remote users, and declares the operations
 * that change them. The factories return a shared room built from the same collaborators, a room
 * id and one user, which can be left out only for an uninitiated room. The queries with bodies
 * here read the fields at the moment of the call and change nothing. Events of the user collection
 * enter through a nested listener that points back to the room, while observers of the room itself
 * are kept in a separate set.
 */
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/chat/core/rooms/ChatRoom.h"
#include "src/chat/core/users/ChatRoomRemoteUserCollection.h"

// Forward declarations are enough for these types because they appear here only inside shared_ptr.
// The user collection's header has to be included, since remoteUsers_ is held by value and its
// size must be known.
class ChatUserRepository;
class ITransientChatRoomListener;
template <typename T>
class IChatRoomCollection;

// An ad-hoc chat: one-to-one or a group of invited users. Prepared on the device (Uninitiated, a
// pending "CHAT-" id), active once the service knows it, closed on the device. A room someone else
// invited the local user to stays unacknowledged until accepted.
class TransientChatRoom : public ChatRoom<TransientChatRoom> {
public:
    // The enum sits inside a struct so that its names stay qualified, as in RoomState::Active, and
    // the type itself is RoomState::Value.
    struct RoomState {
        enum Value { Uninitiated, Active, Closed };
    };
    // Passed to the constructor only; this class has no field of the type, so the choice can't be
    // asked for later.
    enum RoomCreationAcknowledgementBehaviour { EvaluateFromInitiator, AlwaysAcknowledged };
    using UserInfos = std::vector<std::shared_ptr<const IChatUserInfo>>;

    static std::shared_ptr<TransientChatRoom> createActiveRoom(
        std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
        std::shared_ptr<ChatUserRepository> repository, std::shared_ptr<IZQSettingsProvider> settingsProvider,
        std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IChatMessageFactory> messageFactory,
        const ChatRoomId& roomId, std::shared_ptr<const ChatUser> initiator);
    // Takes exactly the same parameters as createActiveRoom, so the compiler can't notice when one
    // is called in place of the other.
    static std::shared_ptr<TransientChatRoom> createExistingActiveRoom(
        std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
        std::shared_ptr<ChatUserRepository> repository, std::shared_ptr<IZQSettingsProvider> settingsProvider,
        std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IChatMessageFactory> messageFactory,
        const ChatRoomId& roomId, std::shared_ptr<const ChatUser> initiator);
    // Without a primary user the room is titled "New Chat" and addressed to the local user until
    // its users are known.
    static std::shared_ptr<TransientChatRoom> createUninitiatedRoom(
        std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
        std::shared_ptr<ChatUserRepository> repository, std::shared_ptr<IZQSettingsProvider> settingsProvider,
        std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IChatMessageFactory> messageFactory,
        const ChatRoomId& roomId, std::shared_ptr<const ChatUser> primaryUser = nullptr);

    // Must stay public for std::make_shared to be able to build a room. The starting state is the
    // caller's choice.
    TransientChatRoom(std::shared_ptr<IZQSessionRequester> requester, std::shared_ptr<const ChatUser> localUser,
                      std::shared_ptr<ChatUserRepository> repository,
                      std::shared_ptr<IZQSettingsProvider> settingsProvider,
                      std::shared_ptr<ICommandQueuer> commandQueue,
                      std::shared_ptr<IChatMessageFactory> messageFactory, const ChatRoomId& roomId,
                      std::shared_ptr<const ChatUser> user, RoomState::Value state,
                      RoomCreationAcknowledgementBehaviour behaviour);
    ~TransientChatRoom() override;

    // IChatRoom
    std::vector<std::shared_ptr<const ChatRoomUser>> subscribedUsers() const override;
    long lastActivityTime() const override;
    // Declaring this overload hides every inherited updateUsers; the using-declaration below makes
    // the others callable on this class again.
    void updateUsers(const UserInfos& users, UserUpdateMode mode) override;
    using IChatRoom::updateUsers;
    bool newPushMessage(const std::shared_ptr<ChatMessage>& message) override;
    void sendMessage(const std::shared_ptr<ChatMessage>& message, const std::shared_ptr<SessionId>& sessionId) override;
    void onMessageSent(const std::shared_ptr<ChatMessage>& message) override;
    void fetchLatestHistory(bool userInitiated) override;
    int destinationUserId() const override;
    // The same test as isUninitiated(), but a non-const virtual, so a const room can be asked only
    // through isUninitiated().
    bool isRoomUninitiated() override { return state_ == RoomState::Uninitiated; }

    virtual std::vector<std::shared_ptr<const ChatRoomUser>> subscribedUsersWithoutPrimaryUser() const;
    virtual void inviteOutstanding();
    virtual void desubscribe(int uuid);

    // Queries
    bool isUninitiated() const { return state_ == RoomState::Uninitiated; }
    bool isActive() const { return state_ == RoomState::Active; }
    bool isClosed() const { return state_ == RoomState::Closed; }
    bool isAcknowledged() const { return acknowledged_; }
    RoomState::Value state() const { return state_; }
    // Returns its own shared_ptr, so the user a caller got stays valid after the room moves to
    // another primary user.
    std::shared_ptr<const ChatUser> primaryUser() const { return primaryUser_; }
    std::shared_ptr<const ChatUser> evaluateInitiator() const;
    // Evaluates the initiator anew on each call, whereas primaryUser() gives the stored pointer;
    // the two may differ until the stored one is updated.
    std::shared_ptr<const ChatUser> evaluatePrimaryUser() const { return evaluateInitiator(); }
    std::size_t subscribedUserCount() const { return remoteUsers_.getSubscribedUserCount(); }
    std::shared_ptr<const ChatRoomUser> getSubscribedUser(int uuid) const;
    // A reference to the room's own collection: it is valid only while the room lives, and later
    // changes show through it.
    const ChatRoomRemoteUserCollection& remoteUsers() const { return remoteUsers_; }
    std::string additionalUsersText() const;
    bool isEligibleForTransferToUser(int uuid, bool initiatedOnly);

    // Server-driven
    void onCreated(const UserInfos& failed);
    void onInviteSent(int uuid);
    void onInviteSuccess(const UserInfos& added, const UserInfos& failed);
    void onInviteFailed(int uuid, const std::string& message);
    void onAllInvitesFailed(const std::string& message);
    void setAcknowledged();
    void setIgnored() {}
    void closeLocally();
    void subscribe(const std::shared_ptr<const IChatUserInfo>& info);
    void addPendingInviteWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info);
    bool tryTransfer(const std::shared_ptr<const ChatUser>& user, const ChatRoomId& newId,
                     const std::shared_ptr<IChatRoomCollection<TransientChatRoom>>& collection);
    // The other room is taken by const reference: it is the source, and this room is the one that
    // changes.
    void mergeWith(const TransientChatRoom& refreshed);
    void activateIfNotActive();

    // User operations
    void inviteWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info);
    void acknowledge();
    void ignore();
    void close();
    void cancel();

    void addTransientChatRoomListener(const std::shared_ptr<ITransientChatRoomListener>& listener);
    void removeTransientChatRoomListener(const std::shared_ptr<ITransientChatRoomListener>& listener);

protected:
    void doFetchHistory(bool latest, bool userInitiated) override;

private:
    // Being nested, the listener may call the room's private methods, so the reactions to user
    // events need not become part of the room's public interface.
    class ChatRoomUsersListener : public IChatRoomRemoteUserCollectionListener {
    public:
        explicit ChatRoomUsersListener(TransientChatRoom* room) : room_(room) {}
        void onUserSubscribed(const std::shared_ptr<const ChatUser>& user) override;
        void onUserDesubscribed(const std::shared_ptr<const ChatUser>& user) override;
        void onUserInvitePending(const std::shared_ptr<const ChatUser>& user) override;
        void onUserInvited(const std::shared_ptr<const ChatUser>& user) override;
        void onUserInviteFailed(const std::shared_ptr<const ChatUser>& user) override;
        void onUserMessageActivity(const std::shared_ptr<const ChatUser>& user) override;

    private:
        // Not owning. The listener is a member of the room, so a shared_ptr here would be a cycle
        // that keeps the room alive for good. A copied listener would still point at the first
        // room.
        TransientChatRoom* room_;
    };

    // The function is handed a listener, so the caller picks the event and captures its arguments
    // in a lambda.
    void notifyTransientChatRoomListeners(const std::function<void(const std::shared_ptr<ITransientChatRoomListener>&)>& f);
    void notifyUsersChanged();
    void updatePrimaryUser();
    void setPrimaryUser(const std::shared_ptr<const ChatUser>& user);
    void updateRoomTitle();
    std::string createRoomTitle() const;
    // The title a room with this initiator shows (its name, else its spdl, else unknown).
    static const std::string& roomTitleFor(const ChatUser* initiator);

    std::shared_ptr<const ChatUser> primaryUser_;
    // Members are built in declaration order and destroyed in reverse, so the listener exists
    // before the collection is constructed and is still there while the collection is destroyed.
    // Swapping the two declarations would lose both guarantees. The room is still under
    // construction here, and only its address is stored.
    ChatRoomUsersListener usersListener_{this};  // the owner of remoteUsers_, declared before it
    ChatRoomRemoteUserCollection remoteUsers_;
    // Ordered by pointer: adding the same listener twice keeps one entry, and iteration follows
    // addresses, not the order of registration. The set shares ownership, so a listener stays
    // alive until it is removed or the room goes.
    std::set<std::shared_ptr<ITransientChatRoomListener>> transientListeners_;
    // Kept apart from state_, because an active room may still be unacknowledged; code that
    // depends on both has to test both.
    bool acknowledged_ = false;
    // Has no default value, so each constructor must set it before a query reads it.
    RoomState::Value state_;
    bool creationCarriedFirstMessage_ = false;
};
