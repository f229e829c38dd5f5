#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/chat/core/ArgumentNullException.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/session/SessionId.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "tests/chat/ChatTestSupport.h"

// Ad-hoc rooms: their life cycle, invitations, title, transfer and merge.

namespace {

using chat_test::ChatFixture;
using chat_test::RecordingRoomListener;
using chat_test::RecordingTransientListener;

class TransientChatRoomTest : public ChatFixture {
protected:
    void listen(const std::shared_ptr<TransientChatRoom>& room) {
        roomEvents = std::make_shared<RecordingRoomListener>();
        transientEvents = std::make_shared<RecordingTransientListener>();
        room->addChatRoomListener(roomEvents);
        room->addTransientChatRoomListener(transientEvents);
    }
    // The room listener's events, then the transient listener's.
    std::vector<std::string> takeAll() {
        auto all = std::exchange(roomEvents->events, {});
        for (auto& e : std::exchange(transientEvents->events, {})) all.push_back(e);
        return all;
    }
    std::vector<std::string> takeCalls() { return std::exchange(requester->calls, {}); }
    std::shared_ptr<TransientChatRoom> invitation() {  // someone else invited the local user
        return roomFactory->createTransientChatRoom(ChatRoomId("CH-1"), info(2, "Ann"));
    }
    std::shared_ptr<TransientChatRoom> pendingRoom() {
        return roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-9"), info(2, "Ann"));
    }

    std::shared_ptr<RecordingRoomListener> roomEvents;
    std::shared_ptr<RecordingTransientListener> transientEvents;
    std::shared_ptr<SessionId> session = std::make_shared<SessionId>(1);
};

// The state table: each row starts from a fresh room of one kind and applies one operation.
TEST_F(TransientChatRoomTest, StateTable) {
    struct Row {
        const char* what;
        std::function<std::shared_ptr<TransientChatRoom>()> make;
        std::function<void(TransientChatRoom&)> act;
        TransientChatRoom::RoomState::Value state;
        std::vector<std::string> calls;
        std::vector<std::string> events;
    };
    auto active = [this] { return roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-1"), info(2, "Ann")); };
    auto closed = [this] {
        auto room = pendingRoom();
        room->closeLocally();
        return room;
    };
    const std::vector<Row> rows = {
        {"close uninitiated", [this] { return pendingRoom(); }, [](auto& r) { r.close(); },
         TransientChatRoom::RoomState::Closed, {}, {"closed", "t.closed"}},
        {"close closed", closed, [](auto& r) { r.close(); }, TransientChatRoom::RoomState::Closed, {}, {}},
        {"close active acknowledged", active, [](auto& r) { r.close(); }, TransientChatRoom::RoomState::Closed,
         {"desubscribeFromTransientChatRoom CH-1"}, {"closed", "t.closed"}},
        {"close unacknowledged invitation", [this] { return invitation(); }, [](auto& r) { r.close(); },
         TransientChatRoom::RoomState::Closed, {"ignoreChatInvite CH-1", "desubscribeFromTransientChatRoom CH-1"},
         {"closed", "t.closed"}},
        {"ignore acknowledged", active, [](auto& r) { r.ignore(); }, TransientChatRoom::RoomState::Active, {}, {}},
        {"cancel", [this] { return pendingRoom(); }, [](auto& r) { r.cancel(); },
         TransientChatRoom::RoomState::Uninitiated, {}, {"t.cancelled"}},
        {"acknowledge twice", [this] { return invitation(); },
         [](auto& r) {
             r.acknowledge();
             r.acknowledge();
         },
         TransientChatRoom::RoomState::Active, {"acknowledgeChatInvite CH-1"}, {"t.acknowledged"}},
        {"sent reopens a closed room", closed, [this](auto& r) { r.onMessageSent(pushed(localUser, "x", 1)); },
         TransientChatRoom::RoomState::Active, {}, {"sent x", "t.activated"}},
        {"own push acknowledges", [this] { return invitation(); },
         [this](auto& r) { r.newPushMessage(pushed(localUser, "x", 1)); }, TransientChatRoom::RoomState::Active, {},
         {"received x", "t.acknowledged"}},
    };
    for (const auto& row : rows) {
        auto room = row.make();
        listen(room);
        takeCalls();
        row.act(*room);
        EXPECT_EQ(room->state(), row.state) << row.what;
        EXPECT_EQ(takeCalls(), row.calls) << row.what;
        EXPECT_EQ(takeAll(), row.events) << row.what;
    }
}

TEST_F(TransientChatRoomTest, AcknowledgementFollowsTheInitiator) {
    EXPECT_FALSE(invitation()->isAcknowledged());
    EXPECT_TRUE(pendingRoom()->isAcknowledged());
    EXPECT_TRUE(roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-2"), info(2, "Ann"))->isAcknowledged());
    EXPECT_TRUE(roomFactory->createTransientChatRoom(ChatRoomId("CH-3"), info(1, "Me"))->isAcknowledged());
}

TEST_F(TransientChatRoomTest, CreationFlowWithTheBeingPreparedResend) {
    auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-9"), std::vector<std::uint32_t>{2, 3},
                                                            std::vector<std::string>{"bob@x"});
    EXPECT_EQ(room->roomTitle(), "New Chat");
    listen(room);
    auto first = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "hello");
    room->sendMessage(first, session);
    room->sendMessage(first, session);  // every send while uninitiated asks again
    EXPECT_TRUE(room->messages().empty());
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"createTransientChatRoom hello [2,3] [bob@x]",
                                                     "createTransientChatRoom hello [2,3] [bob@x]"}));
    room->subscribe(info(2, "Ann"));
    room->onCreated({info(3, "Cy")});
    EXPECT_TRUE(room->isActive());
    takeAll();
    // The screen sends the same text again: recorded, not sent.
    room->sendMessage(first, session);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_EQ(takeAll(), (std::vector<std::string>{"received hello", "pending hello"}));
    auto second = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "again");
    room->sendMessage(second, session);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"sendTextMessage 2 again"}));
    EXPECT_TRUE(room->getUuidInvitees().empty());
    EXPECT_TRUE(room->getSpdlInvitees().empty());
}

TEST_F(TransientChatRoomTest, CreatedAndInviteOutcomes) {
    auto room = pendingRoom();
    room->subscribe(info(2, "Ann"));
    listen(room);
    room->onCreated({});
    room->onInviteSuccess({}, {info(4, "Dee")});
    room->onAllInvitesFailed("all gone");
    EXPECT_EQ(takeAll(), (std::vector<std::string>{"t.activated", "t.usersInvited 1", "t.usersInvited 0",
                                                   "t.invitesFailed 1", "t.allInvitesFailed"}));

    room->inviteWithUserInfo(info(5, "Eve"));
    room->onInviteSent(5);
    repository->addOrUpdateWithName(6, "Fay", "", ChatUserStatus::Unknown);
    room->onInviteSent(6);  // known, never invited: nothing
    room->onInviteFailed(5, "refused");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"sendTransientChatInvite 5 CHAT-9"}));
    const auto events = takeAll();
    EXPECT_EQ(std::count(events.begin(), events.end(), "t.invitePending 5"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "received has been invited"), 1);
    EXPECT_EQ(events.back(), "t.inviteFailed 5 refused");
    EXPECT_FALSE(room->remoteUsers().hasPendingInvites());
    EXPECT_THROW(room->inviteWithUserInfo(nullptr), ArgumentNullException);

    room->addInvitee(7);
    room->addInvitee(std::string("g@x"));
    room->inviteOutstanding();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"inviteTransientChatUsers [7] [g@x] CHAT-9"}));
    EXPECT_TRUE(room->getUuidInvitees().empty());
}

TEST_F(TransientChatRoomTest, TitlePrimaryUserAndOthers) {
    auto room = invitation();
    EXPECT_EQ(room->roomTitle(), "Ann");
    EXPECT_EQ(room->additionalUsersText(), "");
    EXPECT_EQ(room->destinationUserId(), 2);
    room->subscribe(info(3, "Bob"));
    EXPECT_EQ(room->roomTitle(), "Bob");  // the last to enter
    EXPECT_EQ(room->additionalUsersText(), "and 1 other");
    room->newPushMessage(pushed(user(2, "Ann"), "hi", 5));
    EXPECT_EQ(room->roomTitle(), "Ann");  // the last to write
    EXPECT_EQ(room->destinationUserId(), 2);
    room->subscribe(info(4, "Cy"));
    room->subscribe(info(5, "Dee"));
    EXPECT_EQ(room->additionalUsersText(), "and 3 others");
    std::vector<int> others;
    for (const auto& member : room->subscribedUsersWithoutPrimaryUser()) others.push_back(member->user()->uuid());
    EXPECT_EQ(others, (std::vector<int>{3, 4, 5}));

    room->desubscribe(2);
    EXPECT_EQ(room->messages().back()->text(), "has left the room");

    // A user known only by address-book entry gives the room that entry as title.
    auto bySpdl = roomFactory->createTransientChatRoom(
        ChatRoomId("CH-5"), std::make_shared<ChatUserSpdlInfo>(8, "dee@x", ChatUserStatus::Online, true));
    EXPECT_EQ(bySpdl->roomTitle(), "dee@x");
}

TEST_F(TransientChatRoomTest, TransferEligibility) {
    auto oneToOne = invitation();  // Ann subscribed
    EXPECT_TRUE(oneToOne->isEligibleForTransferToUser(2, true));
    EXPECT_FALSE(oneToOne->isEligibleForTransferToUser(3, false));
    oneToOne->requestQueryRoomDetails(false);
    EXPECT_FALSE(oneToOne->isEligibleForTransferToUser(2, false));  // a details refresh is outstanding

    auto pending = pendingRoom();  // Ann invited, not subscribed
    EXPECT_TRUE(pending->isEligibleForTransferToUser(2, false));
    EXPECT_FALSE(pending->isEligibleForTransferToUser(2, true));
    auto byList = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-7"), std::vector<std::uint32_t>{4}, {});
    EXPECT_TRUE(byList->isEligibleForTransferToUser(4, false));
    byList->addInvitee(5);
    EXPECT_FALSE(byList->isEligibleForTransferToUser(4, false));
    pending->closeLocally();
    EXPECT_FALSE(pending->isEligibleForTransferToUser(2, false));
}

TEST_F(TransientChatRoomTest, TransferRefilesTheRoom) {
    auto collection = ChatRoomCollection<TransientChatRoom>::create(queuer);
    auto room = pendingRoom();
    collection->addChatRoom(room);
    EXPECT_FALSE(room->tryTransfer(user(3, "Bob"), ChatRoomId("CH-NEW"), collection));
    EXPECT_EQ(room->roomId().str(), "CHAT-9");
    EXPECT_TRUE(room->tryTransfer(user(2, "Ann"), ChatRoomId("CH-NEW"), collection));
    EXPECT_EQ(collection->findChatRoom(ChatRoomId("ch-new")), room);
    EXPECT_EQ(collection->findChatRoom(ChatRoomId("CHAT-9")), nullptr);
    EXPECT_TRUE(room->isUninitiated());
    EXPECT_NE(room->getSubscribedUser(2), nullptr);
}

TEST_F(TransientChatRoomTest, MergeTakesUsersAcknowledgementAndTitle) {
    auto room = invitation();
    room->subscribe(info(3, "Bob"));
    auto refreshed = roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-1"), info(2, "Ann"));
    refreshed->subscribe(info(4, "Cy"));
    // The reply's title is taken as it stands, not worked out again from the merged users.
    refreshed->setRoomTitle("Ann, Cy (desk)");
    listen(room);
    room->mergeWith(*refreshed);
    EXPECT_TRUE(room->isAcknowledged());
    EXPECT_NE(room->getSubscribedUser(4), nullptr);
    EXPECT_EQ(room->getSubscribedUser(3), nullptr);
    EXPECT_EQ(room->roomTitle(), "Ann, Cy (desk)");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"acknowledgeChatInvite CH-1"}));
}

TEST_F(TransientChatRoomTest, HistoryKindFollowsTheGroupTest) {
    auto room = invitation();
    room->fetchLatestHistory(true);
    room->subscribe(info(3, "Bob"));
    room->fetchMoreHistory(false);
    pendingRoom()->fetchLatestHistory(false);  // not active: nothing
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"requestOneOnOneChatHistory latest user",
                                                     "requestGroupTransientChatHistory latest"}));
}

}  // namespace
