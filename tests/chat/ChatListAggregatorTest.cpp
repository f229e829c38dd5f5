// The "Open Chats" widget's rows: one flat list over the chat list, newest activity first, and
// the texts of each row.

#include <gtest/gtest.h>

#include "src/chat/app/F2ZQChatListAggregator.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"

namespace chat_test {
namespace {

class Updates : public F2ZQChatListAggregatorDelegate {
public:
    void didUpdateChatList() override { ++count; }
    int count = 0;
};

class ChatListAggregatorTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        transient = std::make_shared<ChatRoomCollection<TransientChatRoom>>(queuer);
        persistent = std::make_shared<ChatRoomCollection<PersistentChatRoom>>(queuer);
        list = std::make_shared<F2ChatListModel>(transient, persistent, std::make_shared<Orders>());
    }
    void make() {
        aggregator = F2ZQChatListAggregator::create(list);
        aggregator->setDelegate(updates);
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < aggregator->chatCount(); ++i) out.push_back(aggregator->chatAtIndex(i)->title());
        return out;
    }
    std::shared_ptr<TransientChatRoom> open(const std::string& id, int uuid, const std::string& name) {
        auto room = roomFactory->createTransientChatRoom(ChatRoomId(id), info(uuid, name));
        transient->addChatRoom(room);
        return room;
    }

    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient;
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent;
    std::shared_ptr<F2ChatListModel> list;
    std::shared_ptr<Updates> updates = std::make_shared<Updates>();
    std::shared_ptr<F2ZQChatListAggregator> aggregator;
};

TEST_F(ChatListAggregatorTest, RowsFollowTheListAndTheNewestActivity) {
    make();
    EXPECT_EQ(aggregator->chatCount(), 0u);
    EXPECT_FALSE(aggregator->chatAtIndex(0));

    auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    persistent->addChatRoom(rates);
    EXPECT_EQ(updates->count, 1);
    auto ann = open("CHAT-ANN", 1001, "Ann Lee");
    auto bob = open("CHAT-BOB", 1002, "Bob Stone");
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "hello", static_cast<long>(kStart) + 10));
    rates->newPushMessage(pushed(user(1003, "Cara"), "bid", static_cast<long>(kStart) + 20));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Rates Desk", "Ann Lee", "Bob Stone"}));

    // A message in an older room moves it up; an unread change alone is told once.
    const int before = updates->count;
    bob->newPushMessage(pushed(user(1002, "Bob Stone"), "ping", static_cast<long>(kStart) + 30));
    EXPECT_EQ(titles().front(), "Bob Stone");
    EXPECT_GT(updates->count, before);
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "again", static_cast<long>(kStart) + 5));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Bob Stone", "Rates Desk", "Ann Lee"}));
    const int beforeUnread = updates->count;
    ann->incrementUnreadCount();
    EXPECT_EQ(updates->count, beforeUnread + 1);

    // The list's removal event takes the row; one for a room without a row still tells once.
    const int beforeRemoval = updates->count;
    transient->removeChatRoom(bob);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Rates Desk", "Ann Lee"}));
    EXPECT_GE(updates->count, beforeRemoval + 1);
    const int beforeUnknown = updates->count;
    aggregator->didRemoveTransientChatRoom(roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ZED"), info(9, "Zed")));
    EXPECT_EQ(updates->count, beforeUnknown + 1);
    EXPECT_EQ(aggregator->chatCount(), 2u);

    // Another order keeps arrival order.
    aggregator->setSortOrder(F2ChatListSortOrderByNameAlphabetically);
    open("CHAT-EVE", 1005, "Eve");
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "late", static_cast<long>(kStart) + 99));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Rates Desk", "Ann Lee", "Eve"}));
}

TEST_F(ChatListAggregatorTest, RowTextsBadgesPresenceAndInvitations) {
    auto ann = open("CHAT-ANN", 1001, "Ann Lee");
    auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    persistent->addChatRoom(rates);
    make();
    auto row = [&](const std::string& title) {
        for (std::size_t i = 0; i < aggregator->chatCount(); ++i) {
            const auto r = aggregator->chatAtIndex(i);
            if (r->genericChatRroom()->roomTitle() == title) return r;
        }
        return std::shared_ptr<F2ZQWidgetChatModel>();
    };
    const auto annRow = row("Ann Lee");
    const auto ratesRow = row("Rates Desk");
    ASSERT_TRUE(annRow && ratesRow);
    EXPECT_TRUE(annRow->invitation());
    EXPECT_FALSE(ratesRow->invitation());
    EXPECT_EQ(annRow->presenceStatus(), ChatUserStatus::Online);
    EXPECT_EQ(ratesRow->presenceStatus(), ChatUserStatus::Unknown);
    EXPECT_EQ(annRow->detailText(), "");
    EXPECT_EQ(annRow->date(), "");
    EXPECT_EQ(ratesRow->detailText(), "");

    // Participants of a quiet persistent room.
    rates->updateUsers({info(1003, "Cara")}, IChatRoom::RefreshDetails);
    EXPECT_EQ(ratesRow->detailText(), "1 Participant");
    rates->updateUsers({info(1003, "Cara"), info(1004, "Dan")}, IChatRoom::RefreshDetails);
    EXPECT_EQ(ratesRow->detailText(), "2 Participants");

    // Message texts on one line; only one trailing line feed goes.
    const struct {
        const char* text;
        const char* shown;
    } texts[] = {{"one\n", "one"}, {"one\ntwo", "one / two"}, {"end\n\n", "end / "}, {"<b>x</b>", "<b>x</b>"}};
    long t = static_cast<long>(kStart);
    for (const auto& c : texts) {
        ann->newPushMessage(pushed(user(1001, "Ann Lee"), c.text, ++t));
        EXPECT_EQ(annRow->detailText(), c.shown) << c.text;
    }
    EXPECT_EQ(annRow->date(), F2ZQWidgetChatModel::relativeDateStringWithTime(t));

    // A second person adds " & 1 more".
    ann->updateUsers({info(1001, "Ann Lee"), info(1002, "Bob Stone")}, IChatRoom::RefreshDetails);
    EXPECT_EQ(annRow->title(), "Ann Lee & 1 more");
    ann->updateUsers({info(1001, "Ann Lee"), info(1002, "Bob Stone"), info(1004, "Dan")}, IChatRoom::RefreshDetails);
    EXPECT_EQ(annRow->title(), "Ann Lee & 2 more");
    EXPECT_EQ(ratesRow->title(), "Rates Desk");

    // Badges: none, 99, "99+".
    ann->resetUnreadCount();
    EXPECT_FALSE(annRow->unreadMessages());
    for (int i = 0; i < 99; ++i) ann->incrementUnreadCount();
    EXPECT_EQ(annRow->unreadMessages(), std::optional<std::string>("99"));
    ann->incrementUnreadCount();
    EXPECT_EQ(annRow->unreadMessages(), std::optional<std::string>("99+"));

    ann->acknowledge();
    EXPECT_FALSE(annRow->invitation());
}

// A persistent room that counts the room listeners it holds.
class ListenedRoom : public PersistentChatRoom {
public:
    using PersistentChatRoom::PersistentChatRoom;
    void addChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) override {
        ++held;
        PersistentChatRoom::addChatRoomListener(listener);
    }
    void removeChatRoomListener(const std::shared_ptr<IChatRoomListener>& listener) override {
        --held;
        PersistentChatRoom::removeChatRoomListener(listener);
    }
    int held = 0;
};

TEST_F(ChatListAggregatorTest, LeavesEveryRoomWhenItGoes) {
    auto ann = open("CHAT-ANN", 1001, "Ann Lee");
    auto desk = std::make_shared<ListenedRoom>(requester, localUser, repository, settings, queuer, messageFactory,
                                               ChatRoomId("PCHAT-DESK"), "Desk", PersistentChatRoom::Colour{});
    persistent->addChatRoom(desk);
    const int before = desk->held;  // the collection's own
    make();
    EXPECT_EQ(desk->held, before + 1);
    std::weak_ptr<F2ZQChatListAggregator> gone = aggregator;
    aggregator.reset();
    EXPECT_TRUE(gone.expired());
    // It took its listener back from the room, events after it went reach nobody, and the list no
    // longer knows it.
    EXPECT_EQ(desk->held, before);
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "hello", static_cast<long>(kStart) + 1));
    open("CHAT-BOB", 1002, "Bob Stone");
    EXPECT_EQ(updates->count, 0);
}

// Changing the order while a sort is still owed: rows stand as they were sorted at the change, and
// later activity moves nothing; the same order again changes nothing.
TEST_F(ChatListAggregatorTest, AnotherOrderKeepsTheRowsAsTheyStoodAtTheChange) {
    auto ann = open("CHAT-ANN", 1001, "Ann Lee");
    auto bob = open("CHAT-BOB", 1002, "Bob Stone");
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "a", static_cast<long>(kStart) + 10));
    bob->newPushMessage(pushed(user(1002, "Bob Stone"), "b", static_cast<long>(kStart) + 20));
    make();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Bob Stone", "Ann Lee"}));
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "c", static_cast<long>(kStart) + 30));  // no read after it
    aggregator->setSortOrder(F2ChatListSortOrderByNameAlphabetically);
    bob->newPushMessage(pushed(user(1002, "Bob Stone"), "d", static_cast<long>(kStart) + 40));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Ann Lee", "Bob Stone"}));

    const int before = updates->count;
    aggregator->setSortOrder(F2ChatListSortOrderByNameAlphabetically);
    EXPECT_EQ(updates->count, before);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Ann Lee", "Bob Stone"}));
    // Back to newest activity first: sorted again at once.
    aggregator->setSortOrder(F2ChatListSortOrderByActivityNewestFirst);
    EXPECT_EQ(aggregator->sortOrder(), F2ChatListSortOrderByActivityNewestFirst);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Bob Stone", "Ann Lee"}));
}

// Another chat list: the rows come from it, and the old list and its rooms tell nothing more.
TEST_F(ChatListAggregatorTest, AnotherListReplacesTheRowsAndLeavesTheOldOne) {
    auto ann = open("CHAT-ANN", 1001, "Ann Lee");
    make();
    EXPECT_EQ(aggregator->delegate(), updates);
    EXPECT_EQ(aggregator->chatList(), list);
    auto otherPersistent = std::make_shared<ChatRoomCollection<PersistentChatRoom>>(queuer);
    auto other = std::make_shared<F2ChatListModel>(std::make_shared<ChatRoomCollection<TransientChatRoom>>(queuer),
                                                   otherPersistent, std::make_shared<Orders>());
    auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    otherPersistent->addChatRoom(rates);
    aggregator->setChatList(other);
    EXPECT_EQ(aggregator->chatList(), other);
    EXPECT_EQ(titles(), std::vector<std::string>{"Rates Desk"});

    const int before = updates->count;
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "hello", static_cast<long>(kStart) + 1));
    open("CHAT-BOB", 1002, "Bob Stone");
    EXPECT_EQ(updates->count, before);
    EXPECT_EQ(titles(), std::vector<std::string>{"Rates Desk"});
    rates->newPushMessage(pushed(user(1003, "Cara"), "bid", static_cast<long>(kStart) + 2));
    EXPECT_GT(updates->count, before);
}

}  // namespace
}  // namespace chat_test
