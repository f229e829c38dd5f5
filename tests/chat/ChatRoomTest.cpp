/*
 * Puts one persistent room through its paces and compares, word for word and in order, what it
 * tells a recording listener with what it asks of a recording requester. The fixture makes the
 * room and its listener for each test; takeEvents() and takeCalls() hand over a log and empty it,
 * so an expectation covers just the steps since the last take. Time moves by hand: Clock::advance
 * for the limits on repeated queries, the main RunLoop's advance for the typing time-out. Where a
 * room needs another class or a requester of its own, the test builds it directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/chat/core/ArgumentEmptyException.h"
#include "src/chat/core/session/SessionId.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "tests/chat/ChatTestSupport.h"

// What every room does (through a persistent room), and what only persistent rooms do.

namespace {

using chat_test::ChatFixture;
using chat_test::kStart;
using chat_test::RecordingRoomListener;

class ChatRoomTest : public ChatFixture {
protected:
    // The base set-up comes first because persistentRoom() belongs to it. The listener joins as
    // soon as the room exists, so the log starts with the first thing a test does to the room.
    void SetUp() override {
        ChatFixture::SetUp();
        room = persistentRoom();
        listener = std::make_shared<RecordingRoomListener>();
        room->addChatRoomListener(listener);
    }
    std::vector<std::string> takeEvents() { return std::exchange(listener->events, {}); }
    // Goes through the fixture's requester pointer, so it cannot be called once a test has reset
    // that pointer, as SendingAndItsOutcomes does near its end.
    std::vector<std::string> takeCalls() { return std::exchange(requester->calls, {}); }

    std::shared_ptr<PersistentChatRoom> room;
    std::shared_ptr<RecordingRoomListener> listener;
};

TEST_F(ChatRoomTest, UnreadCountStaleAndNonCopyableFlags) {
    room->incrementUnreadCount();
    room->incrementUnreadCount();
    room->resetUnreadCount();
    // The count is already 0 here, so this reset is not told: two increments and one reset make
    // the three "unread" events expected below.
    room->resetUnreadCount();
    room->markAsMightBeStale();
    // Marking again what is already marked is silent, and the same goes for the non-copyable flag.
    room->markAsMightBeStale();
    room->makeChatNonCopyable();
    room->makeChatNonCopyable();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"unread", "unread", "unread", "stale", "nonCopyable"}));
    EXPECT_TRUE(room->isChatNonCopyable());

    // The next history page clears the stale mark first; a page on a fresh room tells only the page.
    room->chatTranscript()->updateHistory({}, 0, false, "T");
    room->chatTranscript()->updateHistory({}, 0, false, "T");
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"notStale", "historyUpdated", "historyUpdated"}));
    room->markAsMightBeStale();
    // resetRoom() clears the stale mark without a "notStale" event, unlike a history page: the
    // single "stale" below comes from the mark just before.
    room->resetRoom();
    EXPECT_FALSE(room->mightBeStale());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"stale"}));
}

TEST_F(ChatRoomTest, PushedMessagesCountOnceAndOnlyTexts) {
    auto ann = user(2, "Ann");
    room->newPushMessage(pushed(ann, "hello", 100));
    room->newPushMessage(pushed(ann, "hello", 100));  // delivered again after a reconnection
    // An invitation is heard as received like any message but leaves the count at 1, since it is
    // not a text.
    room->newPushMessage(pushed(ann, "joined", 101, 0, IChatMessageFactory::MessageType::Invitation));
    EXPECT_EQ(room->unreadCount(), 1);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"unread", "received hello", "received joined"}));
    // A message of the local user's own takes the count from 1 to 0 instead of raising it, and the
    // "unread" for that change comes ahead of the "received".
    room->newPushMessage(pushed(localUser, "from my other device", 102));
    EXPECT_EQ(room->unreadCount(), 0);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"unread", "received from my other device"}));
    // The room still knows this message from the first push, so newMessage() returns false and the
    // listener hears nothing.
    EXPECT_FALSE(room->newMessage(pushed(ann, "hello", 100)));
    EXPECT_TRUE(takeEvents().empty());
}

// One push produces two events, first the changed count and then the message. The set of listeners
// is altered inside the first, which shows for whom each of the two is delivered.
TEST_F(ChatRoomTest, ListenersChangedDuringOneEventHearTheNextAsTheyStandAfterIt) {
    struct Changing : IChatRoomListener {
        std::vector<std::string>* log = nullptr;
        std::string name;
        std::function<void()> onUnread;
        void onUnreadMessageCountChanged() override {
            log->push_back(name + ":unread");
            // The member is emptied before the function runs, so a later unread event does not
            // repeat the changes, and the function being run is a temporary that does not depend
            // on the member.
            if (onUnread) std::exchange(onUnread, nullptr)();
        }
        void onMessageReceived(const std::shared_ptr<ChatMessage>& m) override {
            log->push_back(name + ":received " + m->text());
        }
    };
    std::vector<std::string> log;
    auto joiner = std::make_shared<Changing>();
    joiner->log = &log;
    joiner->name = "joiner";
    auto leaver = std::make_shared<Changing>();
    leaver->log = &log;
    leaver->name = "leaver";
    // Weak, so that the test can follow the leaver's life without prolonging it; the callback
    // locks it just for the removal.
    const std::weak_ptr<Changing> leaverAlive = leaver;
    // During the unread event, the leaver (held by the room alone) removes the recorder and itself
    // and adds the joiner.
    leaver->onUnread = [&] {
        room->removeChatRoomListener(listener);
        room->removeChatRoomListener(leaverAlive.lock());
        EXPECT_FALSE(leaverAlive.expired()) << "the delivery in progress still holds it";
        room->addChatRoomListener(joiner);
    };
    room->addChatRoomListener(leaver);
    // With the test's own reference kept, the leaver would outlive its removal and the expiry
    // check at the end would fail.
    leaver.reset();
    room->newPushMessage(pushed(user(2, "Ann"), "hello", 100));
    // Whoever was there when the unread event began hears it; the message goes to the listeners
    // of the moment after it (under ASan a call to a destroyed listener would fail the test).
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"unread"}));
    // The joiner has no "joiner:unread" because it came in during that event, and the leaver has
    // no "leaver:received hello" because it had gone by the second one.
    EXPECT_EQ(log, (std::vector<std::string>{"leaver:unread", "joiner:received hello"}));
    EXPECT_TRUE(leaverAlive.expired());
}

TEST_F(ChatRoomTest, TypingStartsStopsAndTimesOutOnTheVirtualClock) {
    room->onStartTyping("Me");  // the local user's own name
    EXPECT_TRUE(takeEvents().empty());
    room->onStartTyping("Ann");
    EXPECT_TRUE(room->isParticipantTyping());
    // Bob starts 59 seconds after Ann. If Ann's start still ruled, the next 59 seconds (118 in
    // all) would end the typing; counted from Bob, it is still on at 59 seconds and over at 60.5.
    platform::RunLoop::main().advance(59);
    room->onStartTyping("Bob");  // replaces Ann and restarts the time-out
    platform::RunLoop::main().advance(59);
    EXPECT_EQ(room->getTypingParticipant(), "Bob");
    platform::RunLoop::main().advance(1.5);
    EXPECT_FALSE(room->isParticipantTyping());
    // Ann's replacement by Bob is told as a start only: there is no "stopTyping Ann" in between.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"startTyping Ann", "startTyping Bob", "stopTyping Bob"}));

    room->onStartTyping("Ann");
    room->onStopTyping("Ann");
    // Long past the time-out. The explicit stop has already ended the typing, so a second
    // "stopTyping Ann" would mean that the timer was left running.
    platform::RunLoop::main().advance(120);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"startTyping Ann", "stopTyping Ann"}));

    room->sendTypingNotificationStart();
    room->sendTypingNotificationStop();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"sendTypingNotification PCHAT-1 1",
                                                     "sendTypingNotification PCHAT-1 2"}));
}

// Two flags with different ends are checked: isQueryDetailsInProgress() lapses by age after 60
// seconds, while isRefreshInProgress() holds until a reply or a failure arrives.
TEST_F(ChatRoomTest, DetailsQueriesAreLimitedForSixtySeconds) {
    room->requestQueryRoomDetails(true);
    // Falls within the first query's 60 seconds, so no call goes out. The "user" in the log marks
    // a query made with true.
    room->requestQueryRoomDetails(false);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"requestQueryRoomDetails PCHAT-1 user"}));
    EXPECT_TRUE(room->isQueryDetailsInProgress());
    // Exactly 60 seconds is already enough for the limit to lapse, and the next query is sent
    // although the first was not answered.
    platform::Clock::advance(60);
    EXPECT_FALSE(room->isQueryDetailsInProgress());
    EXPECT_TRUE(room->isRefreshInProgress());  // unanswered, however old
    room->requestQueryRoomDetails(false);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"requestQueryRoomDetails PCHAT-1"}));

    // A details reply is taken only while a query is outstanding. This one is told as
    // "usersChanged" and settles the query, so the same reply once more has no effect.
    room->updateUsers({info(2, "Ann")}, IChatRoom::RefreshDetails);
    room->updateUsers({info(2, "Ann")}, IChatRoom::RefreshDetails);  // nothing outstanding any more
    // A status update needs no outstanding query and is told as "statusComplete".
    room->updateUsers({info(3, "Bob")}, IChatRoom::StatusUpdate);
    room->requestQueryRoomDetails(false);
    room->onUpdateUserStatusFailed(-1, "no", false);
    EXPECT_FALSE(room->isRefreshInProgress());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"usersChanged", "statusComplete", "statusFailed -1 no"}));
}

TEST_F(ChatRoomTest, HistoryRequestsFollowTheToken) {
    room->fetchMoreHistory(true);            // no token yet: the latest
    room->fetchHistoryIfNeverFetchedSoFar(false);
    room->chatTranscript()->setHistoryToken("T");
    // With a token the same call asks for "more", where without one it asked for the latest.
    room->fetchMoreHistory(false);
    room->fetchHistoryIfNeverFetchedSoFar(false);  // a token: already fetched
    // Asking for the latest starts over: the token "T" is dropped, as the next check shows.
    room->fetchLatestHistory(false);
    EXPECT_EQ(room->historyToken(), "");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"requestPersistentChatHistory latest user",
                                                     "requestPersistentChatHistory latest",
                                                     "requestPersistentChatHistory more",
                                                     "requestPersistentChatHistory latest"}));
    // A room holding a pushed message but no token asks for nothing.
    room->newPushMessage(pushed(user(2, "Ann"), "x", 1));
    room->fetchHistoryIfNeverFetchedSoFar(false);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(ChatRoomTest, SendingAndItsOutcomes) {
    // Has to be set before the message is made: it puts " [Mobile]" behind the sender's name and
    // shows up as "tag" in the call to the requester.
    settings->mobileTag = true;
    auto session = std::make_shared<SessionId>(static_cast<std::time_t>(kStart));
    auto message = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "hi");
    EXPECT_EQ(message->senderName(), "Me [Mobile]");
    room->sendMessage(message, session);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"sendTextMessage 0 hi tag"}));
    // The room takes in its own message at once, before any answer from the service, so "received"
    // is heard ahead of "pending".
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"received hi", "pending hi"}));

    // The recording requester does not change the message, so the test sets by hand the state that
    // a failure would leave.
    message->setState(ChatMessageState::SendFailedTransport);
    room->onMessageSendFailed(message, -1, "down");
    room->removeFailedMessage(message);  // only SendFailed is removable
    EXPECT_EQ(room->messages().size(), 1u);
    message->setState(ChatMessageState::SendFailed);
    room->removeFailedMessage(message);
    EXPECT_TRUE(room->messages().empty());
    // The removal itself is not told; the listener knows of the failure alone.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"sendFailed hi -1 down"}));
    // The steps since the send also made the room ask once for its details, without the user mark.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"requestQueryRoomDetails PCHAT-1"}));

    // With the requester gone nothing happens at all.
    requester.reset();
    // The room does not keep the requester alive by itself, so dropping these references leaves it
    // nothing to send through.
    roomFactory.reset();
    room->sendMessage(messageFactory->createChatMessageForCurrentUser(5, "lost"), session);
    EXPECT_TRUE(room->messages().empty());
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(ChatRoomTest, TitleBeingPreparedAndMerge) {
    // Neither this title nor setBeingPrepared(false) turns up among the events, while the real
    // changes further down do.
    room->setRoomTitle("Room");
    room->setBeingPrepared(false);
    room->setBeingPrepared(true);
    // The refreshed copy has the same id in lower case, and the merge still takes over its title.
    auto refreshed = persistentRoom("pchat-1", "Renamed");
    room->mergeWith(*refreshed);
    EXPECT_EQ(room->roomTitle(), "Renamed");
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"beingPrepared", "title Renamed"}));
    EXPECT_EQ(room->chatTranscript()->ownerKind(), 1);
    EXPECT_EQ(room->destinationUserId(), 0);
}

TEST_F(ChatRoomTest, PersistentMembersAreSortedInRoomFirstThenByName) {
    room->subscribe(info(4, "carl"));
    room->subscribe(info(3, "Bob"));
    // A query has to be outstanding, or the details reply on the next line would be dropped.
    room->requestQueryRoomDetails(false);
    room->updateUsers({info(2, "Ann", false), info(5, "Carl")}, IChatRoom::RefreshDetails);
    std::vector<std::string> names;
    for (const auto& member : room->subscribedUsers()) {
        names.push_back(member->user()->name() + (member->inRoom() ? "" : " (out)"));
    }
    // Ann would come first by name but is out of the room and so stands last. Carl with a capital
    // precedes carl.
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Carl", "carl", "Ann (out)"}));
    room->updateUsers({info(9, "Zed")}, true);  // the screens' flag: a status update
    EXPECT_EQ(listener->events.back(), "statusComplete");
    EXPECT_EQ(room->subscribedUsers().size(), 5u);  // the list never shrinks; a newcomer is in the room
    // Copied once, so that begin(), end() and the iterator found all belong to the same vector.
    const auto members = room->subscribedUsers();
    const auto zed = std::find_if(members.begin(), members.end(), [](const auto& m) { return m->user()->name() == "Zed"; });
    // ASSERT, because the next check dereferences the iterator.
    ASSERT_NE(zed, members.end());
    EXPECT_TRUE((*zed)->inRoom());
}

TEST_F(ChatRoomTest, PrefetchOncePerMinuteUntilATokenExists) {
    room->prefetchHistoryIfNeverPrefetched(500, true);
    room->prefetchHistoryIfNeverPrefetched(500, true);
    platform::Clock::advance(61);
    room->prefetchHistoryIfNeverPrefetched(600, false);
    room->chatTranscript()->setHistoryToken("T");
    // Another minute has gone by, so time no longer holds the last prefetch back: the token alone
    // keeps "at 700" out of the log.
    platform::Clock::advance(61);
    room->prefetchHistoryIfNeverPrefetched(700, false);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"requestPersistentChatHistory latest at 500",
                                                     "requestPersistentChatHistory more at 600"}));
}

TEST_F(ChatRoomTest, LastActivityIsTheLatestRemoteMessage) {
    // The own message is given the later time, 900, on purpose. If it counted, the result would be
    // 900 rather than 0 here and 800 after Ann's message.
    room->newPushMessage(pushed(localUser, "mine", 900));
    EXPECT_EQ(room->lastActivityTime(), 0);
    room->newPushMessage(pushed(user(2, "Ann"), "theirs", 800));
    EXPECT_EQ(room->lastActivityTime(), 800);
}

TEST_F(ChatRoomTest, FactoryRefusesAnEmptyTitle) {
    EXPECT_THROW(roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-2"), "", {}), ArgumentEmptyException);
}

}  // namespace

namespace {

// A room class that counts its own way: a pushed message must ask it, not change the count behind
// its back.
class CountingRoom : public PersistentChatRoom {
public:
    using PersistentChatRoom::PersistentChatRoom;
    // Both overrides log first and then hand on to the base, so count and events stay those of a
    // plain room.
    void incrementUnreadCount() override {
        calls.push_back("increment");
        PersistentChatRoom::incrementUnreadCount();
    }
    void resetUnreadCount() override {
        calls.push_back("reset");
        PersistentChatRoom::resetUnreadCount();
    }
    std::vector<std::string> calls;
};

TEST_F(ChatRoomTest, PushedMessagesCountThroughTheRoomsOwnCounter) {
    auto counting = std::make_shared<CountingRoom>(requester, localUser, repository, settings, queuer, messageFactory,
                                                   ChatRoomId("PCHAT-9"), "Counting", PersistentChatRoom::Colour{});
    auto heard = std::make_shared<RecordingRoomListener>();
    counting->addChatRoomListener(heard);
    const auto ann = user(2, "Ann");
    counting->newPushMessage(pushed(ann, "one", 10));
    counting->newPushMessage(pushed(ann, "one", 10));  // a repeat: not counted
    counting->newPushMessage(pushed(ann, "left", 11, 0, IChatMessageFactory::MessageType::UserLeft));
    counting->newPushMessage(pushed(localUser, "mine", 12));
    // Four pushes lead to two calls: Ann's first text increments and the user's own message
    // resets, while the repeat and the UserLeft notice touch neither counter.
    EXPECT_EQ(counting->calls, (std::vector<std::string>{"increment", "reset"}));
    EXPECT_EQ(counting->unreadCount(), 0);
    EXPECT_EQ(heard->events, (std::vector<std::string>{"unread", "received one", "received left", "unread",
                                                       "received mine"}));
}

// With no session to ask, or in a room not set up yet, a details query records nothing (a recorded
// one would keep the room "refreshing" until it timed out) and typing notices go nowhere.
TEST_F(ChatRoomTest, NoRequestsWithoutASessionOrBeforeTheRoomIsSetUp) {
    auto gone = std::make_shared<chat_test::RecordingRequester>();
    auto orphan = std::make_shared<PersistentChatRoom>(gone, localUser, repository, settings, queuer, messageFactory,
                                                       ChatRoomId("PCHAT-7"), "Orphan", PersistentChatRoom::Colour{});
    // The room holds no lasting reference to its requester, so from here on it has no session to
    // ask.
    gone.reset();
    // This room's requester is still there; what must keep it silent is that it is not set up yet.
    auto pending = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-8"), info(2, "Ann"));
    // Discards whatever the making of the rooms recorded, so that the final check covers the loop
    // alone.
    takeCalls();
    // The element type is written out because the two pointers have different classes and the
    // compiler could not settle on one.
    for (IChatRoom* r : std::initializer_list<IChatRoom*>{orphan.get(), pending.get()}) {
        const std::string id = r->roomId().str();
        r->requestQueryRoomDetails(true);
        EXPECT_FALSE(r->isRefreshInProgress()) << id;
        EXPECT_FALSE(r->isQueryDetailsInProgress()) << id;
        r->sendTypingNotificationStart();
        r->sendTypingNotificationStop();
    }
    // This log belongs to the fixture's requester and so speaks for the pending room. The orphan's
    // recorder is gone, which leaves the flags checked in the loop to speak for it.
    EXPECT_TRUE(takeCalls().empty());
}

// A room that goes while someone is typing in it: its time-out must never run on it.
TEST_F(ChatRoomTest, ARoomDestroyedWhileSomeoneTypesStaysSilent) {
    auto doomed = persistentRoom("PCHAT-6", "Doomed");
    auto heard = std::make_shared<RecordingRoomListener>();
    doomed->addChatRoomListener(heard);
    doomed->onStartTyping("Ann");
    const std::weak_ptr<PersistentChatRoom> alive = doomed;
    doomed.reset();
    // If anything else still held the room, its time-out would run as usual and the rest would
    // prove nothing, so the test stops here.
    ASSERT_TRUE(alive.expired());
    platform::RunLoop::main().advance(120);  // under ASan a time-out on the freed room fails here
    EXPECT_EQ(heard->events, (std::vector<std::string>{"startTyping Ann"}));
}

// A details reply flips the in-room flag of members already listed, both ways, and re-sorts; a
// status update and a details entry for nobody listed leave the flags alone.
TEST_F(ChatRoomTest, ADetailsReplyMovesListedMembersInAndOut) {
    room->subscribe(info(2, "Ann"));
    room->subscribe(info(3, "Bob"));
    // Reads the list anew at each call, so one lambda shows the order and the flags after every
    // step.
    const auto members = [&] {
        std::vector<std::string> names;
        for (const auto& m : room->subscribedUsers()) names.push_back(m->user()->name() + (m->inRoom() ? "" : " (out)"));
        return names;
    };
    // info()'s third argument is the in-room flag, true when left out. Ann is reported as out
    // here, yet a status update does not move her.
    room->updateUsers({info(2, "Ann", false)}, IChatRoom::StatusUpdate);
    EXPECT_EQ(members(), (std::vector<std::string>{"Ann", "Bob"}));
    room->requestQueryRoomDetails(false);
    room->updateUsers({info(2, "Ann", false), info(3, "Bob")}, IChatRoom::RefreshDetails);
    EXPECT_EQ(members(), (std::vector<std::string>{"Bob", "Ann (out)"}));
    // Zed is not listed: the entry neither adds him nor disturbs the others.
    room->updateRoomDetails(info(9, "Zed", false));
    EXPECT_EQ(members(), (std::vector<std::string>{"Bob", "Ann (out)"}));
    // The reply above settled the earlier query, so a new one is needed for the next reply to be
    // taken.
    room->requestQueryRoomDetails(false);
    room->updateUsers({info(2, "Ann"), info(3, "Bob", false)}, IChatRoom::RefreshDetails);
    EXPECT_EQ(members(), (std::vector<std::string>{"Ann", "Bob (out)"}));
}

}  // namespace
