/*
 * Drives a collection of persistent chat rooms and checks the events it sends, the order of its
 * views, its unread totals and its handling of bad arguments. A recorder registered as listener
 * appends every event to one shared log, which take returns and empties, so a test calls take
 * after its preparation and again after the step it examines. Rooms come from the fixture and time
 * from a virtual clock, which makes activity and creation order repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/chat/core/ArgumentNullException.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "tests/chat/ChatTestSupport.h"

// Room collections: events, re-keying, the six views, unread totals and listener changes during a
// delivery.

namespace {

using chat_test::ChatFixture;

// Turns events into short strings. It holds a bare pointer to the log, so the log must outlive
// every delivery; a non-empty name becomes a prefix, as in one:unread, which tells several
// recorders on one log apart.
class CollectionRecorder : public IChatRoomCollectionListener<PersistentChatRoom> {
public:
    explicit CollectionRecorder(std::vector<std::string>* log, std::string name = "") : log_(log), name_(std::move(name)) {}
    // Optional hook that lets a test change the listeners from inside a delivery. It runs after
    // the event is logged, so the log shows the event even if the hook removes this recorder.
    std::function<void()> onRemoved;
    void onChatRoomAdded(const std::shared_ptr<PersistentChatRoom>& room) override { add("added " + room->roomId().str()); }
    void onChatRoomRemoved(const std::shared_ptr<PersistentChatRoom>& room) override {
        add("removed " + room->roomId().str());
        if (onRemoved) onRemoved();
    }
    void onTotalUnreadMessageCountChanged() override { add("unread"); }
    // The flag says whether the activity can change the order of rooms; false is logged as typing.
    void onChatRoomActivityOccurred(bool resort) override { add(resort ? "activity" : "typing"); }
    void onSelectChatRoom(const std::shared_ptr<PersistentChatRoom>& room) override { add("select " + room->roomId().str()); }

private:
    void add(const std::string& event) { log_->push_back(name_.empty() ? event : name_ + ":" + event); }
    std::vector<std::string>* log_;
    std::string name_;
};

class ChatRoomCollectionTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        collection = ChatRoomCollection<PersistentChatRoom>::create(queuer);
        recorder = std::make_shared<CollectionRecorder>(&log);
        collection->addStateChangeListener(recorder);
    }
    // Leaves the log empty, so the next call returns just what happened since this one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    template <typename Rooms>
    static std::vector<std::string> titles(const Rooms& rooms) {
        std::vector<std::string> out;
        for (const auto& room : rooms) out.push_back(room->roomTitle());
        return out;
    }

    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> collection;
    std::vector<std::string> log;
    std::shared_ptr<CollectionRecorder> recorder;
};

// Adding reports one event, while removing reports the room and then the unread total, even when
// the room had nothing unread.
TEST_F(ChatRoomCollectionTest, AddRemoveRekeyAndClearEvents) {
    auto a = persistentRoom("PCHAT-a", "A");
    auto b = persistentRoom("PCHAT-b", "B");
    auto c = persistentRoom("PCHAT-c", "C");
    collection->addChatRoom(b);
    collection->addChatRoom(a);
    EXPECT_EQ(take(), (std::vector<std::string>{"added PCHAT-b", "added PCHAT-a"}));
    try {
        // Ids compare without regard to case, so pchat-A is the same key as PCHAT-a. The insert
        // throws and the room already held stays.
        collection->addChatRoom(persistentRoom("pchat-A", "dup"));
        ADD_FAILURE() << "accepted a duplicate";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Tried to insert duplicate instance of chat room into the chat room collection.");
    }
    EXPECT_EQ(collection->findChatRoom(ChatRoomId("pchat-A")), a);
    // For a room that is not held, this form returns false where removeChatRoom throws.
    EXPECT_FALSE(collection->removeChatRoomIfExists(c));
    try {
        collection->removeChatRoom(c);
        ADD_FAILURE() << "removed a room it does not hold";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Tried to remove a chat room that is not in the chat room collection.");
    }
    // Neither the refused insert nor the two failed removals may have told the listeners anything.
    EXPECT_TRUE(take().empty());

    // Re-keying is a removal under the old id followed by an insertion under the new one, since
    // the id decides the place in the collection. The removal must be announced while the room
    // still answers to PCHAT-b; the closing select lets a screen return to the room.
    collection->updateChatRoom(b, ChatRoomId("PCHAT-z"));
    EXPECT_EQ(take(), (std::vector<std::string>{"removed PCHAT-b", "unread", "added PCHAT-z", "select PCHAT-z"}));
    EXPECT_EQ(collection->findChatRoom(ChatRoomId("PCHAT-b")), nullptr);
    EXPECT_EQ(b->roomId().str(), "PCHAT-z");

    collection->addChatRoom(c);
    take();
    collection->clear();
    // Cleared in key order, a, c, z, and not in the order of insertion. Each removal carries its
    // own unread event.
    EXPECT_EQ(take(), (std::vector<std::string>{"removed PCHAT-a", "unread", "removed PCHAT-c", "unread",
                                                "removed PCHAT-z", "unread"}));
    a->incrementUnreadCount();  // no longer held: nothing reaches the listeners
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(collection->getCount(), 0);
}

TEST_F(ChatRoomCollectionTest, RoomEventsBecomeCollectionEvents) {
    auto room = persistentRoom();
    collection->addChatRoom(room);
    // Drops the added event, so what follows comes from the room alone.
    take();
    room->onStartTyping("Ann");
    room->newPushMessage(pushed(user(2, "Ann"), "hi", 10));
    room->markAsMightBeStale();
    room->setRoomTitle("New");
    EXPECT_EQ(take(), (std::vector<std::string>{"typing", "unread", "activity", "activity"}));
}

// Alpha and B tie at activity 100 and then sort by title, which is not reversed along with the
// time: Alpha precedes B in both activity views.
TEST_F(ChatRoomCollectionTest, SixViewsOnOneFixture) {
    struct Fixture {
        const char* title;
        long activity;
        long created;
    };
    // Creation times follow the virtual clock; activity is the latest remote message.
    const std::vector<Fixture> fixtures = {{"beta", 300, 0}, {"Alpha", 100, 0}, {"gamma", 0, 0}, {"B", 100, 0}};
    int n = 0;
    for (const auto& f : fixtures) {
        auto room = persistentRoom("PCHAT-" + std::to_string(n++), f.title);
        // An activity of 0 stands for a room without messages, which sorts as the oldest.
        if (f.activity) room->newPushMessage(pushed(user(2, "Ann"), "x", f.activity));
        collection->addChatRoom(room);
        // Moves time on after each room, so no two creation times are equal in this test.
        platform::Clock::advance(10);
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(titles(collection->getChatRoomsOrderedByNameAlphabetically()), (V{"Alpha", "B", "beta", "gamma"}));
    EXPECT_EQ(titles(collection->getChatRoomsOrderedByNameReverseAlphabetically()), (V{"gamma", "beta", "B", "Alpha"}));
    EXPECT_EQ(titles(collection->getChatRoomsOrderedByActivityNewestFirst()), (V{"beta", "Alpha", "B", "gamma"}));
    EXPECT_EQ(titles(collection->getChatRoomsOrderedByActivityOldestFirst()), (V{"gamma", "Alpha", "B", "beta"}));
    EXPECT_EQ(titles(collection->getChatRoomsOrderedByCreationTimeNewestFirst()), (V{"B", "gamma", "Alpha", "beta"}));
    // A const reference selects the const overloads, which the plain collection object would not.
    const auto& constView = *collection;
    EXPECT_EQ(titles(constView.getChatRoomsOrderedByCreationTimeOldestFirst()), (V{"beta", "Alpha", "gamma", "B"}));
    EXPECT_EQ(titles(constView.getChatRooms()), (V{"beta", "Alpha", "gamma", "B"}));  // key order
}

// Without messages both rooms tie on activity, and their titles tie when case is ignored. B then
// goes before b in either direction, although b was added first.
TEST_F(ChatRoomCollectionTest, TitlesEqualButForCaseSortCapitalsFirstOnEqualActivity) {
    auto lower = persistentRoom("PCHAT-1", "b");
    auto upper = persistentRoom("PCHAT-2", "B");
    collection->addChatRoom(lower);
    collection->addChatRoom(upper);
    EXPECT_EQ(titles(collection->getChatRoomsOrderedByActivityNewestFirst()), (std::vector<std::string>{"B", "b"}));
    EXPECT_EQ(titles(collection->getChatRoomsOrderedByActivityOldestFirst()), (std::vector<std::string>{"B", "b"}));
}

// The counts are raised before the rooms are added, so the totals have to be read from the rooms
// and cannot rest on events seen earlier: 0 + 2 + 5 = 7, in two rooms.
TEST_F(ChatRoomCollectionTest, UnreadTotals) {
    const std::vector<int> counts = {0, 2, 5};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        auto room = persistentRoom("PCHAT-" + std::to_string(i));
        for (int k = 0; k < counts[i]; ++k) room->incrementUnreadCount();
        collection->addChatRoom(room);
    }
    EXPECT_EQ(collection->getTotalUnreadMessageCount(), 7);
    EXPECT_EQ(collection->getRoomsWithUnreadMessagesCount(), 2);
    collection->markRoomsAsMightBeStale();
    for (const auto& room : collection->getChatRooms()) EXPECT_TRUE(room->mightBeStale());
}

TEST_F(ChatRoomCollectionTest, ListenerChangesDuringADelivery) {
    // Two listeners held by the collection alone; whichever hears the removal first removes both.
    // The other, already off the set and without an owner, must still hear that event and live
    // until the delivery ends (under ASan a call to a destroyed listener fails the test), and
    // neither hears the next one.
    auto first = std::make_shared<CollectionRecorder>(&log, "one");
    auto second = std::make_shared<CollectionRecorder>(&log, "two");
    collection->addStateChangeListener(first);
    // A second registration of the same listener has no effect, otherwise its removal event would
    // be counted twice below.
    collection->addStateChangeListener(first);  // once
    collection->addStateChangeListener(second);
    // Weak pointers, so that this list does not own the listeners and can later show whether they
    // were destroyed.
    const std::vector<std::weak_ptr<CollectionRecorder>> alive = {first, second};
    bool removed = false;
    // The flag makes the second call return at once, as both hooks may run in one delivery. Both
    // locals are captured by reference, so the removal has to happen before this test returns.
    const auto removeBoth = [&] {
        if (std::exchange(removed, true)) return;
        for (const auto& weak : alive) {
            if (auto held = weak.lock()) collection->removeStateChangeListener(held);
        }
    };
    first->onRemoved = removeBoth;
    second->onRemoved = removeBoth;
    // From here the collection holds the last owning pointers, so removing a listener could
    // destroy it in the middle of its own call.
    first.reset();
    second.reset();
    auto room = persistentRoom();
    collection->addChatRoom(room);
    take();
    collection->removeChatRoom(room);
    const auto events = take();
    // Counts events instead of comparing a sequence, because it is not fixed which of the two
    // listeners hears the removal first.
    for (const std::string name : {"one", "two"}) {
        EXPECT_EQ(std::count(events.begin(), events.end(), name + ":removed PCHAT-1"), 1) << name;
        EXPECT_EQ(std::count(events.begin(), events.end(), name + ":unread"), 0) << name;
    }
    // The fixture's unnamed recorder stays registered and still gets the unread event, which shows
    // that the event was sent and that the other two missed it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "unread"), 1);
    for (const auto& weak : alive) EXPECT_TRUE(weak.expired());
}

TEST_F(ChatRoomCollectionTest, NullArgumentsAreRefused) {
    EXPECT_THROW(ChatRoomCollection<PersistentChatRoom>::create(nullptr), ArgumentNullException);
    EXPECT_THROW(collection->addChatRoom(nullptr), ArgumentNullException);
    EXPECT_THROW(collection->removeStateChangeListener(nullptr), ArgumentNullException);
    // The message names the offending parameter, so this case checks the text as well as the type.
    try {
        collection->updateChatRoom(nullptr, ChatRoomId("x"));
        ADD_FAILURE();
    } catch (const ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "Argument is null: chatRoom");
    }
}

// Each view hands out the order of its comparator, on rooms that tie on activity or creation,
// differ only in letter case, or share a prefix.
TEST_F(ChatRoomCollectionTest, EveryViewFollowsItsComparator) {
    struct Fixture {
        const char* title;
        long activity;
        long createdStep;
    };
    // Counted from the first room, creation times are 0, 1, 1, 3, 4, 7, 7 and 9, because each step
    // is applied after its own room is made. Alpha ties with alpha and abc with abcd; activity
    // ties at 300, 100 and 0.
    const std::vector<Fixture> fixtures = {{"beta", 300, 1}, {"Alpha", 100, 0}, {"alpha", 100, 2}, {"gamma", 0, 1},
                                           {"B", 100, 3},    {"abc", 0, 0},     {"abcd", 300, 2},  {"_x", 50, 3}};
    int n = 0;
    for (const auto& f : fixtures) {
        auto room = persistentRoom("PCHAT-" + std::to_string(n++), f.title);
        if (f.activity) room->newPushMessage(pushed(user(2, "Ann"), "x", f.activity));
        platform::Clock::advance(f.createdStep);  // equal steps of 0 give equal creation times
        collection->addChatRoom(room);
    }
    using C = ChatRoomCollection<PersistentChatRoom>;
    using Rooms = C::ConstRooms;
    struct Case {
        const char* view;
        std::function<Rooms()> rooms;
        C::Comparator comparator;
    };
    const auto& constView = *collection;
    // Copies a list of mutable rooms into one of const rooms, so both overloads of a view fit the
    // same Case type.
    const auto mutableRooms = [](C::Rooms rooms) { return Rooms(rooms.begin(), rooms.end()); };
    const std::vector<Case> cases = {
        {"name", [&] { return mutableRooms(collection->getChatRoomsOrderedByNameAlphabetically()); }, &C::alphabeticalComparator},
        {"name const", [&] { return constView.getChatRoomsOrderedByNameAlphabetically(); }, &C::alphabeticalComparator},
        {"name reversed", [&] { return mutableRooms(collection->getChatRoomsOrderedByNameReverseAlphabetically()); }, &C::reverseAlphabeticalComparator},
        {"name reversed const", [&] { return constView.getChatRoomsOrderedByNameReverseAlphabetically(); }, &C::reverseAlphabeticalComparator},
        {"newest activity", [&] { return mutableRooms(collection->getChatRoomsOrderedByActivityNewestFirst()); }, &C::newestActivityFirstComparator},
        {"newest activity const", [&] { return constView.getChatRoomsOrderedByActivityNewestFirst(); }, &C::newestActivityFirstComparator},
        {"oldest activity", [&] { return mutableRooms(collection->getChatRoomsOrderedByActivityOldestFirst()); }, &C::oldestActivityFirstComparator},
        {"oldest activity const", [&] { return constView.getChatRoomsOrderedByActivityOldestFirst(); }, &C::oldestActivityFirstComparator},
        {"newest creation", [&] { return mutableRooms(collection->getChatRoomsOrderedByCreationTimeNewestFirst()); }, &C::newestCreationTimeFirstComparator},
        {"newest creation const", [&] { return constView.getChatRoomsOrderedByCreationTimeNewestFirst(); }, &C::newestCreationTimeFirstComparator},
        {"oldest creation", [&] { return mutableRooms(collection->getChatRoomsOrderedByCreationTimeOldestFirst()); }, &C::oldestCreationTimeFirstComparator},
        {"oldest creation const", [&] { return constView.getChatRoomsOrderedByCreationTimeOldestFirst(); }, &C::oldestCreationTimeFirstComparator},
    };
    // All titles differ, so comparing sorted titles proves that no room is missing or repeated.
    // The order check alone would also pass on an empty list.
    auto held = titles(constView.getChatRooms());
    std::sort(held.begin(), held.end());
    for (const auto& c : cases) {
        const Rooms rooms = c.rooms();
        auto same = titles(rooms);
        std::sort(same.begin(), same.end());
        EXPECT_EQ(same, held) << c.view;  // every room, once
        // Passes when no neighbours are out of order under the view's own comparator, so rooms
        // that it ranks equal may stand either way round.
        EXPECT_TRUE(std::is_sorted(rooms.begin(), rooms.end(), c.comparator)) << c.view << ": " << ::testing::PrintToString(titles(rooms));
    }
}

}  // namespace
