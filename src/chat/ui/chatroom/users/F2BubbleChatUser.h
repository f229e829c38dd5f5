#pragma once

#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/chat/core/users/IChatUserListener.h"

class ChatRoomUser;
class F2BubbleChatUser;

// Reports one participant's presence changes to its bubble user, which it holds without owning
// (the bubble user detaches it before going away).
class ChatUserListener : public IChatUserListener {
public:
    explicit ChatUserListener(F2BubbleChatUser* owner) : owner_(owner) {}
    void onStatusChanged(ChatUserStatus::Value status) override;

private:
    F2BubbleChatUser* owner_;
};

// One participant behind a bubble: its name, id, in-room flag and the presence status it follows
// ("status" is observable). Main thread.
class F2BubbleChatUser {
public:
    explicit F2BubbleChatUser(std::shared_ptr<const ChatRoomUser> user);
    ~F2BubbleChatUser();
    F2BubbleChatUser(const F2BubbleChatUser&) = delete;
    F2BubbleChatUser& operator=(const F2BubbleChatUser&) = delete;

    std::string name() const;
    int uuid() const;
    bool inRoom() const;
    int status() const { return status_; }
    void setStatus(int status);
    const std::shared_ptr<const ChatRoomUser>& chatRoomUser() const { return user_; }
    platform::KeyValueObservable& keyValueObservable() { return observable_; }

private:
    std::shared_ptr<const ChatRoomUser> user_;
    std::shared_ptr<IChatUserListener> listener_;
    int status_ = 0;
    platform::KeyValueObservable observable_;
};
