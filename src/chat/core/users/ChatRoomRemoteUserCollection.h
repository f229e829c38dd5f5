#pragma once

#include <memory>
#include <vector>

#include "src/chat/core/observable/ObserverCollection.h"
#include "src/chat/core/users/IChatRoomRemoteUserCollectionListener.h"

class ChatRoomUser;
class ChatUser;
class ChatUserRepository;
class IChatUserInfo;

// The remote users of a transient room: who is in it (in order of entry), who left, who is invited,
// and who wrote last. The local user's uuid is ignored by every operation. A uuid is never both
// subscribed and invited or previous. Used on the main thread; listeners through the observer
// collection.
class ChatRoomRemoteUserCollection {
public:
    using Listener = IChatRoomRemoteUserCollectionListener;
    using Registration = KestrolanLP::observable::ObserverRegistration<Listener>;

    // Rejects a null repository ("chatUserRepository").
    ChatRoomRemoteUserCollection(std::shared_ptr<ChatUserRepository> repository, int localUuid);

    void subscribeUser(const std::shared_ptr<const IChatUserInfo>& info);
    void desubscribeUser(int uuid);
    void addPendingInviteWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info);
    void addMessageActivityWithUserInfo(const std::shared_ptr<const IChatUserInfo>& info);
    // subscribeUser then addMessageActivityWithUserInfo, with one update of the repository's user:
    // what a pushed message does for its sender.
    void subscribeUserWithMessageActivity(const std::shared_ptr<const IChatUserInfo>& info);
    // The same for a sender known as a user: when the repository holds this very user its
    // details are already there, and nothing is described or written back; otherwise as above.
    void subscribeUserWithMessageActivity(const std::shared_ptr<const ChatUser>& user);
    void onInviteSent(int uuid);
    void onInviteFailed(int uuid);

    bool isSubscribed(int uuid) const;
    std::shared_ptr<ChatRoomUser> getSubscribedUser(int uuid) const;
    // A copy, members in the room first, then by name.
    std::vector<std::shared_ptr<const ChatRoomUser>> getSubscribedUsers() const;
    std::size_t getSubscribedUserCount() const { return subscribed_.size(); }
    bool isRoomEmpty() const { return subscribed_.empty(); }
    bool hasMessageActivity() const { return !activity_.empty(); }
    bool hasPendingInvites() const { return !invites_.empty(); }
    bool hasPreviousUsers() const { return !previousUsers_.empty(); }
    const std::vector<int>& pendingInvites() const { return invites_; }

    std::shared_ptr<const ChatUser> getLastUserToEnter() const;
    std::shared_ptr<const ChatUser> getLastUserToLeave() const;
    std::shared_ptr<const ChatUser> getLastUserToSendMessage() const;
    std::shared_ptr<const ChatUser> getLastInvitedUser() const;

    bool isGroupChat() const;
    bool isOneToOneWithUser(int uuid) const;

    std::shared_ptr<Registration> registerRetainedListener(const std::shared_ptr<Listener>& listener);
    // The one listener that owns this collection (its room, which holds the collection as a
    // member and so outlives every call): called first for every event, before the registered
    // listeners, through a plain pointer. Null for none.
    void setOwner(Listener* owner) { owner_ = owner; }

private:
    void subscribe(int uuid, const std::shared_ptr<const ChatUser>& user);
    void addMessageActivity(int uuid, const std::shared_ptr<const ChatUser>& user);
    std::shared_ptr<const ChatUser> lastOf(const std::vector<int>& list) const;
    void notify(void (Listener::*event)(const std::shared_ptr<const ChatUser>&),
                const std::shared_ptr<const ChatUser>& user);

    std::shared_ptr<ChatUserRepository> repository_;
    int localUuid_;
    std::vector<int> activity_;
    // The repository's user of the latest message activity. The repository never removes or
    // replaces a user, so this pointer stays its entry: a sender seen again, and the room asking
    // who wrote last, need no look-up.
    std::shared_ptr<const ChatUser> lastSender_;
    std::vector<int> previousUsers_;
    std::vector<int> invites_;
    std::vector<std::shared_ptr<ChatRoomUser>> subscribed_;
    // The uuids of subscribed_, in the same order: telling a member needs no walk through its
    // entry and user (every pushed message asks).
    std::vector<int> subscribedUuids_;
    Listener* owner_ = nullptr;
    std::shared_ptr<KestrolanLP::observable::ObserverCollection<Listener>> observers_;
};
