#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/chat/core/ArgumentNullException.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/session/ZQSessionFreshnessListener.h"
#include "src/chat/core/users/ChatRoomRemoteUserCollection.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "tests/chat/ChatTestSupport.h"

// The room and message factories, a transient room's remote users, the freshness signal.

namespace {

using chat_test::ChatFixture;

class ChatFactoriesTest : public ChatFixture {};

TEST_F(ChatFactoriesTest, MessagesAreNumberedInCallOrderWithTheirFixedTexts) {
    auto ann = user(2, "Ann");
    std::vector<std::shared_ptr<ChatMessage>> made = {
        messageFactory->createUserWasInvitedMessage(ann),
        messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "hi"),
        messageFactory->createChatAcknowledgeSilentMessage(ann, 5, 7),
        messageFactory->createDesubscribedMessage(ann),
        messageFactory->createChatAcknowledgeMessage(ann, 5, 7),
    };
    std::vector<std::string> seen;
    for (const auto& m : made) {
        seen.push_back(std::to_string(m->id()) + " " + std::to_string(m->type()) + " " + m->senderName() + ": " +
                       m->text() + " " + std::to_string(m->state()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1 8 Ann: has been invited 0", "2 5 Me: hi 0",
                                              "3 7 Ann: has received your chat text 1", "4 4 Ann: has left the room 0",
                                              "5 6 Ann: acknowledged the chat request 1"}));
    settings->mobileTag = true;
    EXPECT_EQ(messageFactory->createChatMessageForCurrentUser(5, "x")->senderName(), "Me [Mobile]");
    EXPECT_EQ(localUser->name(), "Me");
}

TEST_F(ChatFactoriesTest, RoomFactoryChecksAndBuilds) {
    const std::vector<std::pair<std::function<void()>, std::string>> refusals = {
        // One service missing at a time: each is checked, under its own name.
        {[&] { ChatRoomFactory(nullptr, localUser, settings, queuer, repository, messageFactory); },
         "Argument is null: requester"},
        {[&] { ChatRoomFactory(requester, nullptr, settings, queuer, repository, messageFactory); },
         "Argument is null: currentUser"},
        {[&] { ChatRoomFactory(requester, localUser, nullptr, queuer, repository, messageFactory); },
         "Argument is null: settingsProvider"},
        {[&] { ChatRoomFactory(requester, localUser, settings, nullptr, repository, messageFactory); },
         "Argument is null: commandQueue"},
        {[&] { ChatRoomFactory(requester, localUser, settings, queuer, nullptr, messageFactory); },
         "Argument is null: chatUserRepository"},
        {[&] { ChatRoomFactory(requester, localUser, settings, queuer, repository, nullptr); },
         "Argument is null: chatMessageFactory"},
        // Several missing: the first in argument order is named.
        {[&] { ChatRoomFactory(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }, "Argument is null: requester"},
        {[&] { ChatRoomFactory(requester, localUser, nullptr, nullptr, nullptr, nullptr); },
         "Argument is null: settingsProvider"},
        {[&] { roomFactory->createTransientChatRoom(ChatRoomId("CH-1"), nullptr); }, "Argument is null: invitingUser"},
        {[&] { roomFactory->createPendingTransientChatRoom(ChatRoomId("CH-1"), std::shared_ptr<const IChatUserInfo>()); },
         "Argument is null: invitedUserInfo"},
        {[&] { roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-1"), nullptr); },
         "Argument is null: invitingUser"},
    };
    for (const auto& [make, message] : refusals) {
        try {
            make();
            ADD_FAILURE() << message;
        } catch (const ArgumentNullException& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    auto lists = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-1"), std::vector<std::uint32_t>{4, 5},
                                                             std::vector<std::string>{"x@y"});
    EXPECT_EQ(lists->getUuidInvitees(), (std::vector<int>{4, 5}));
    EXPECT_EQ(lists->getSpdlInvitees(), (std::vector<std::string>{"x@y"}));
    EXPECT_TRUE(lists->isUninitiated());
    auto banner = roomFactory->createTransientChatRoomWithBanner(ChatRoomId("CH-2"), info(2, "Ann"), "forwarded");
    EXPECT_EQ(banner->bannerText(), "forwarded");
    EXPECT_NE(banner->getSubscribedUser(2), nullptr);
    auto pending = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-3"), info(2, "Ann"));
    EXPECT_EQ(pending->remoteUsers().pendingInvites(), (std::vector<int>{2}));
    EXPECT_EQ(pending->roomTitle(), "Ann");
}

class RemoteUserEvents : public IChatRoomRemoteUserCollectionListener {
public:
    std::vector<std::string> events;
    void onUserSubscribed(const std::shared_ptr<const ChatUser>& u) override { add("subscribed", u); }
    void onUserDesubscribed(const std::shared_ptr<const ChatUser>& u) override { add("desubscribed", u); }
    void onUserInvitePending(const std::shared_ptr<const ChatUser>& u) override { add("pending", u); }
    void onUserInvited(const std::shared_ptr<const ChatUser>& u) override { add("invited", u); }
    void onUserInviteFailed(const std::shared_ptr<const ChatUser>& u) override { add("failed", u); }
    void onUserMessageActivity(const std::shared_ptr<const ChatUser>& u) override { add("activity", u); }

private:
    void add(const char* what, const std::shared_ptr<const ChatUser>& u) {
        events.push_back(std::string(what) + " " + std::to_string(u->uuid()));
    }
};

TEST_F(ChatFactoriesTest, RemoteUsersKeepEachUuidInOnePlace) {
    ChatRoomRemoteUserCollection users(repository, chat_test::kLocalUuid);
    auto events = std::make_shared<RemoteUserEvents>();
    auto registration = users.registerRetainedListener(events);
    users.addPendingInviteWithUserInfo(info(2, "Ann"));
    EXPECT_TRUE(users.isOneToOneWithUser(2));  // no one in the room, one invitation
    users.subscribeUser(info(3, "Bob"));
    EXPECT_TRUE(users.isGroupChat());  // one subscribed plus one pending
    users.desubscribeUser(3);
    users.addPendingInviteWithUserInfo(info(3, "Bob"));
    users.subscribeUser(info(3, "Bob"));  // leaves previous users and invites
    users.subscribeUser(info(3, "Bob"));  // already: nothing
    users.subscribeUser(info(chat_test::kLocalUuid, "Me"));  // the local user: nothing
    repository->addOrUpdateWithName(9, "Ivy", "", ChatUserStatus::Unknown);
    users.onInviteSent(9);                // known, never invited: nothing
    users.onInviteFailed(2);
    users.addMessageActivityWithUserInfo(info(3, "Bob"));
    EXPECT_EQ(events->events, (std::vector<std::string>{"pending 2", "subscribed 3", "desubscribed 3", "pending 3",
                                                        "subscribed 3", "failed 2", "activity 3"}));
    EXPECT_FALSE(users.hasPendingInvites());
    EXPECT_FALSE(users.hasPreviousUsers());
    EXPECT_EQ(users.getLastUserToSendMessage()->uuid(), 3);
    EXPECT_THROW(users.desubscribeUser(0), std::invalid_argument);
}

TEST_F(ChatFactoriesTest, RemoteUsersKnowWhoWroteLastThroughRepeatsAndDepartures) {
    ChatRoomRemoteUserCollection users(repository, chat_test::kLocalUuid);
    for (int uuid : {2, 3, 4}) users.subscribeUserWithMessageActivity(info(uuid, "U" + std::to_string(uuid)));
    for (int uuid : {2, 3, 3, 4, 2, 2}) users.addMessageActivityWithUserInfo(info(uuid, "U" + std::to_string(uuid)));
    EXPECT_EQ(users.getLastUserToSendMessage()->uuid(), 2);
    users.desubscribeUser(2);  // the writers before: 4, then 3
    EXPECT_EQ(users.getLastUserToSendMessage()->uuid(), 4);
    users.desubscribeUser(4);
    EXPECT_EQ(users.getLastUserToSendMessage()->uuid(), 3);
    EXPECT_FALSE(users.isSubscribed(2));
    EXPECT_TRUE(users.isSubscribed(3));
    EXPECT_FALSE(users.isSubscribed(4));
    users.subscribeUserWithMessageActivity(info(2, "U2"));  // back, and writing again
    EXPECT_TRUE(users.isSubscribed(2));
    EXPECT_EQ(users.getSubscribedUserCount(), 2U);
    EXPECT_EQ(users.getLastUserToSendMessage()->uuid(), 2);
}

// Each notice walks the listeners as they were when it began: a listener that drops itself and
// the next one does not stop either from hearing this notice, and one registered meanwhile first
// hears the next notice.
TEST(ZQSessionFreshnessTest, ANoticeReachesTheListenersItStartedWith) {
    struct Listener : ZQSessionFreshnessListener {
        std::vector<std::string>* log = nullptr;
        std::string name;
        std::function<void()> onNotice;
        void hear() {
            log->push_back(name);
            if (onNotice) onNotice();
        }
        void onSessionMarkedAsMightBeStale() override { hear(); }
        void onSignOutDueToMultipleSignIn() override { hear(); }
    };
    const struct {
        const char* notice;
        void (ZQSessionFreshness::*notify)();
    } cases[] = {
        {"stale", &ZQSessionFreshness::notifyMarkedAsMightBeStale},
        {"signed out", &ZQSessionFreshness::notifySignedOutDueToMultipleSignIn},
    };
    for (const auto& k : cases) {
        ZQSessionFreshness freshness;
        (freshness.*k.notify)();  // nobody listens: nothing happens
        std::vector<std::string> log;
        // Held in one array, so the set's pointer order is a, b, c.
        std::array<Listener, 3> listeners;
        Listener late;
        for (auto* l : {&listeners[0], &listeners[1], &listeners[2], &late}) l->log = &log;
        listeners[0].name = "a";
        listeners[1].name = "b";
        listeners[2].name = "c";
        late.name = "late";
        listeners[0].onNotice = [&] {
            freshness.removeListener(&listeners[0]);
            freshness.removeListener(&listeners[1]);
        };
        listeners[2].onNotice = [&] { freshness.addListener(&late); };
        for (auto& l : listeners) freshness.addListener(&l);

        (freshness.*k.notify)();
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"})) << k.notice;
        log.clear();
        (freshness.*k.notify)();
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (std::vector<std::string>{"c", "late"})) << k.notice;
    }
}

// Messages the service sent keep its time; milliseconds outside one second are brought to its
// nearest end, never wrapped, so the message keeps its place among the others of that second.
TEST_F(ChatFactoriesTest, ServiceMillisecondsStayWithinTheSecond) {
    const auto ann = user(2, "Ann");
    const std::vector<std::pair<long, unsigned int>> cases = {{-1, 0}, {-100000, 0}, {0, 0}, {250, 250},
                                                              {999, 999}, {1000, 999}, {123456, 999}};
    for (const auto& [given, kept] : cases) {
        const auto message = messageFactory->createUserIgnoredChatMessage(ann, "ignored", 500, given);
        EXPECT_EQ(message->milliseconds(), kept) << given;
        EXPECT_EQ(message->time(), 500) << given;
        EXPECT_EQ(message->type(), IChatMessageFactory::MessageType::Text) << given;
        EXPECT_EQ(message->text(), "ignored") << given;
        EXPECT_EQ(message->state(), ChatMessageState::Sent) << given;
    }
}

}  // namespace
