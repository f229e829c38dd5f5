/*
 * Keeps a copy of a room's participants and tells observers when it changes. Each maker builds the
 * model and then calls start, which registers with the room and takes the first list through the
 * virtual roomUsers. From then on the room's onUsersChanged event replaces the list and announces
 * the count.
 */
#include "src/chat/ui/chatroom/users/F2ChatUserListModel.h"

#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"

std::shared_ptr<F2ChatUserListModel> F2ChatUserListModel::create(std::shared_ptr<IChatRoom> room) {
    auto model = std::make_shared<F2ChatUserListModel>(std::move(room));
    model->start();
    return model;
}

F2ChatUserListModel::F2ChatUserListModel(std::shared_ptr<IChatRoom> room) : room_(std::move(room)) {}

F2ChatUserListModel::~F2ChatUserListModel() {
    if (room_ && listener_) room_->removeChatRoomListener(listener_);
}

// Kept out of the constructor for two reasons: shared_from_this works only once a shared_ptr owns
// the model, and a virtual call made during base construction would miss the transient override of
// roomUsers. Without a room the list stays empty.
void F2ChatUserListModel::start() {
    if (!room_) return;
    listener_ = CocoaChatRoomListener::create(std::static_pointer_cast<ChatRoomListenerProtocol>(shared_from_this()));
    room_->addChatRoomListener(listener_);
    users_ = roomUsers();
    setUserCount(users_.size());
}

std::vector<std::shared_ptr<const ChatRoomUser>> F2ChatUserListModel::roomUsers() const {
    return room_ ? room_->subscribedUsers() : std::vector<std::shared_ptr<const ChatRoomUser>>{};
}

// Walks the list itself, not a copy, so the block must not cause the list to be replaced.
void F2ChatUserListModel::forEachUser(const std::function<void(const std::shared_ptr<const ChatRoomUser>&)>& block) const {
    for (const auto& user : users_) block(user);
}

void F2ChatUserListModel::setUserCount(std::size_t count) {
    userCount_ = count;
    // Told even when the number stays: the bubbles are redrawn for a changed list.
    observable_.didChangeValueForKey("userCount", platform::Value(), platform::Value(static_cast<double>(count)));
}

// Tells no observer; onUsersChanged announces the count afterwards.
void F2ChatUserListModel::copyUsersVector() { users_ = roomUsers(); }

void F2ChatUserListModel::onUsersChanged() {
    // The list is replaced before the count is told, so an observer that calls forEachUser from
    // its callback sees the new participants.
    copyUsersVector();
    setUserCount(users_.size());
}

std::shared_ptr<F2PersistentChatUserListModel> F2PersistentChatUserListModel::create(std::shared_ptr<PersistentChatRoom> room) {
    auto model = std::make_shared<F2PersistentChatUserListModel>(std::move(room));
    model->start();
    return model;
}

F2PersistentChatUserListModel::F2PersistentChatUserListModel(std::shared_ptr<PersistentChatRoom> room)
    : F2ChatUserListModel(std::move(room)) {}

std::shared_ptr<F2TransientChatUserListModel> F2TransientChatUserListModel::create(std::shared_ptr<TransientChatRoom> room) {
    auto model = std::make_shared<F2TransientChatUserListModel>(std::move(room));
    model->start();
    return model;
}

// The base takes a copy of the pointer and is initialised first, so moving from the parameter
// afterwards is fine.
F2TransientChatUserListModel::F2TransientChatUserListModel(std::shared_ptr<TransientChatRoom> room)
    : F2ChatUserListModel(room), transientChatRoom_(std::move(room)) {}

std::vector<std::shared_ptr<const ChatRoomUser>> F2TransientChatUserListModel::roomUsers() const {
    return transientChatRoom_ ? transientChatRoom_->subscribedUsersWithoutPrimaryUser()
                              : std::vector<std::shared_ptr<const ChatRoomUser>>{};
}
