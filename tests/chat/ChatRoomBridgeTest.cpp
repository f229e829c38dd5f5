/*
 * Checks that events raised on a chat room reach a screen object through a bridge registered as
 * the room's listener. Targets record what they are told as text, and the tests compare that
 * record after driving the room. Strings arrive as valid UTF-8 whatever bytes the room was given,
 * and delivery ends when the bridge is removed or its target is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/chat/core/rooms/ChatRoomListenerProtocol.h"
#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/CocoaTransientChatRoomListener.h"
#include "src/chat/core/rooms/TransientChatRoomListenerProtocol.h"
#include "tests/chat/ChatTestSupport.h"

// The bridges from rooms to screen objects.

namespace {

using chat_test::ChatFixture;

// Answers only two events.
class ReceivedOnlyTarget : public ChatRoomListenerProtocol {
public:
    std::vector<std::string> seen;
    void onMessageReceived(std::shared_ptr<ChatMessage> message) override { seen.push_back("received " + message->text()); }
    void onTitleChanged(const std::string& title) override { seen.push_back("title " + title); }
};

class InviteTarget : public TransientChatRoomListenerProtocol {
public:
    std::vector<std::string> seen;
    void onUsersInvited(const UserInfos& users) override { seen.push_back("invited " + std::to_string(users.size())); }
    void onInviteFailed(int uuid, const std::string& message) override {
        seen.push_back("failed " + std::to_string(uuid) + " " + message);
    }
};

class ChatRoomBridgeTest : public ChatFixture {};

TEST_F(ChatRoomBridgeTest, ForwardsWhatTheTargetAnswersAsUtf8AndStopsWhenRemoved) {
    auto room = persistentRoom();
    auto target = std::make_shared<ReceivedOnlyTarget>();
    auto bridge = CocoaChatRoomListener::create(target);
    room->addChatRoomListener(bridge);
    room->incrementUnreadCount();  // not answered: nothing, no failure
    room->newPushMessage(pushed(user(2, "Ann"), "hi", 1));
    // C3 A9 is a well-formed é and passes unchanged. FF can never occur in UTF-8, so it arrives as
    // U+FFFD, the bytes EF BF BD.
    room->setRoomTitle(std::string("Caf\xC3\xA9 \xFF!"));
    EXPECT_EQ(target->seen, (std::vector<std::string>{"received hi", "title Café \xEF\xBF\xBD!"}));

    room->removeChatRoomListener(bridge);
    room->setRoomTitle("Other");
    EXPECT_EQ(target->seen.size(), 2u);

    // A target gone before the bridge was removed is skipped: the bridge does not keep it alive,
    // and the next event finds it gone instead of calling through a dangling pointer.
    room->addChatRoomListener(bridge);
    // Watches the target without owning it; a shared copy here would keep it alive and defeat the
    // check.
    const std::weak_ptr<ReceivedOnlyTarget> watched = target;
    target.reset();
    EXPECT_TRUE(watched.expired());
    room->setRoomTitle("Third");
    EXPECT_TRUE(watched.expired());
}

TEST_F(ChatRoomBridgeTest, TransientBridgeHandsOverTheRoomsLists) {
    auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-1"), info(2, "Ann"));
    // Names the same uuid 2 as the line above, and the invitation still counts one user.
    room->subscribe(info(2, "Ann"));
    auto target = std::make_shared<InviteTarget>();
    room->addTransientChatRoomListener(CocoaTransientChatRoomListener::create(target));
    room->onCreated({});
    // C0 is not legal in UTF-8 either, so the replacement applies to failure messages as well as
    // titles.
    room->onInviteFailed(5, "no \xC0");
    EXPECT_EQ(target->seen, (std::vector<std::string>{"invited 1", "failed 5 no \xEF\xBF\xBD"}));
}

}  // namespace
