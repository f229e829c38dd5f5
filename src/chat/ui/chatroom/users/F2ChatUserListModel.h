#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"

class ChatRoomUser;
class CocoaChatRoomListener;
class IChatRoom;
class PersistentChatRoom;
class TransientChatRoom;

// The participants of a room as the bubbles show them.
class F2ChatUserListProtocol {
public:
    virtual ~F2ChatUserListProtocol() = default;
    virtual void forEachUser(const std::function<void(const std::shared_ptr<const ChatRoomUser>&)>& block) const = 0;
    virtual std::size_t userCount() const = 0;
    virtual void setUserCount(std::size_t count) = 0;
    // "userCount" is told after every change of the list, even when the number stays.
    virtual platform::KeyValueObservable& keyValueObservable() = 0;
};

// A room's participants, kept current through the room's events for the model's life. Made with
// `create` (the room's listener holds the model weakly). Main thread.
class F2ChatUserListModel : public F2ChatUserListProtocol,
                            public ChatRoomListenerProtocol,
                            public std::enable_shared_from_this<F2ChatUserListModel> {
public:
    static std::shared_ptr<F2ChatUserListModel> create(std::shared_ptr<IChatRoom> room);
    explicit F2ChatUserListModel(std::shared_ptr<IChatRoom> room);
    ~F2ChatUserListModel() override;
    F2ChatUserListModel(const F2ChatUserListModel&) = delete;
    F2ChatUserListModel& operator=(const F2ChatUserListModel&) = delete;

    void forEachUser(const std::function<void(const std::shared_ptr<const ChatRoomUser>&)>& block) const override;
    std::size_t userCount() const override { return userCount_; }
    void setUserCount(std::size_t count) override;
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }

    // The room's current participants replace the list.
    void copyUsersVector();
    void onUsersChanged() override;

protected:
    // Registers with the room and takes its list; the makers call it once the model is shared.
    void start();
    virtual std::vector<std::shared_ptr<const ChatRoomUser>> roomUsers() const;
    const std::shared_ptr<IChatRoom>& chatRoom() const { return room_; }

private:
    std::shared_ptr<IChatRoom> room_;
    std::shared_ptr<CocoaChatRoomListener> listener_;
    std::vector<std::shared_ptr<const ChatRoomUser>> users_;
    std::size_t userCount_ = 0;
    platform::KeyValueObservable observable_;
};

// A persistent room's subscribed users, all of them.
class F2PersistentChatUserListModel : public F2ChatUserListModel {
public:
    static std::shared_ptr<F2PersistentChatUserListModel> create(std::shared_ptr<PersistentChatRoom> room);
    explicit F2PersistentChatUserListModel(std::shared_ptr<PersistentChatRoom> room);
};

// A transient room's users other than its primary one.
class F2TransientChatUserListModel : public F2ChatUserListModel {
public:
    static std::shared_ptr<F2TransientChatUserListModel> create(std::shared_ptr<TransientChatRoom> room);
    explicit F2TransientChatUserListModel(std::shared_ptr<TransientChatRoom> room);

protected:
    std::vector<std::shared_ptr<const ChatRoomUser>> roomUsers() const override;

private:
    std::shared_ptr<TransientChatRoom> transientChatRoom_;
};
