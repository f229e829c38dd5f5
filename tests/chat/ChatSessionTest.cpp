// The chat session: creation checks, listeners, room-list fetch, pending rooms.

#include <gtest/gtest.h>

#include <atomic>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/session/CocoaZQSessionListener.h"
#include "src/chat/core/session/HeartbeatManager.h"
#include "src/chat/core/session/IZQSessionListener.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/session/ZQSessionListenerProtocol.h"
#include "src/chat/core/network/push/IZQPushProcessor.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Exercises a ZQSession built over room collections, a heartbeat manager and a freshness notifier.
// Tests drive it by direct calls, by changes to the shared rooms and freshness object, and by
// running the commands the queuer collects; they read the outcome from listener events, the
// requester's calls and the collections. make() passes the fixture's shared objects to each
// session, so anything one session left registered could affect the next. A queued command can own
// the session, which is why tests empty the queue. The bridge test needs no session and calls the
// bridge directly.
class NoPushes : public IZQPushProcessor {
public:
    void process(ByteArrayTokenizer&) override {}
};

class Heard : public IZQSessionListener {
public:
    std::vector<std::string> events;
    std::function<void()> onUnread;
    void onChatUnreadCountChanged() override {
        events.push_back("unread");
        // The hook runs after the event is noted, so a listener that removes itself from inside it
        // still shows the delivery that triggered it.
        if (onUnread) onUnread();
    }
    void onChatRoomsDownloadStarted() override { events.push_back("started"); }
    void onChatRoomsDownloadFinished() override { events.push_back("finished"); }
    void onChatRoomsDownloadFailed(int code, const std::string& m) override {
        events.push_back("failed " + std::to_string(code) + " " + m);
    }
    void onSessionMarkedAsMightBeStale() override { events.push_back("stale"); }
    void onSessionSignedOutDueToMultipleSignIn() override { events.push_back("elsewhere"); }
};

// Heartbeats come from the heartbeat thread.
class CountedHeartbeats : public RecordingRequester {
public:
    void sendHeartbeat(const std::shared_ptr<IHeartbeatListener>&) override { ++sent; }
    // Raised on the heartbeat thread while the test reads it, hence atomic.
    std::atomic<int> sent{0};
};

class ChatSessionTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        transient = ChatRoomCollection<TransientChatRoom>::create(queuer);
        persistent = ChatRoomCollection<PersistentChatRoom>::create(queuer);
        freshness = std::make_shared<ZQSessionFreshness>();
        heartbeat = HeartbeatManager::create(requester, 540);
    }
    std::shared_ptr<ZQSession> make(std::shared_ptr<IZQSessionRequester> r) {
        return ZQSession::create(roomFactory, heartbeat, localUser, transient, persistent, std::move(r),
                                 std::make_shared<NoPushes>(), queuer, freshness);
    }
    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient;
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent;
    std::shared_ptr<ZQSessionFreshness> freshness;
    std::shared_ptr<HeartbeatManager> heartbeat;
};

TEST_F(ChatSessionTest, AnEmptyArgumentMakesNoSession) {
    // Its clock is due already: had the failed creation started it, it would beat at once.
    auto beats = std::make_shared<CountedHeartbeats>();
    // Replaces the fixture's manager before make() reads the member. Beats go to the requester
    // given here, not to the one given to the session, and the 600 below is past this manager's
    // 540.
    heartbeat = HeartbeatManager::create(beats, 540);
    platform::Clock::advance(600);
    auto room = persistentRoom();
    persistent->addChatRoom(room);
    try {
        make(nullptr);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Argument is null: requester");
    }
    room->incrementUnreadCount();  // no listener of the failed session is left with the collection (ASan)
    EXPECT_FALSE(platform::RunLoop::main().runUntil([&] { return beats->sent > 0; }, 0.3));
    auto session = make(requester);  // the collections took no listener from the failed one
    // The same overdue manager beats now, which shows that the silence above came from the failed
    // creation and not from a clock that was not yet due.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return beats->sent > 0; }, 10));
    auto heard = std::make_shared<Heard>();
    session->addSessionListener(heard);
    freshness->notifyMarkedAsMightBeStale();
    freshness->notifySignedOutDueToMultipleSignIn();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"stale", "elsewhere"}));
    session->removeSessionListener(heard);
    EXPECT_THROW(session->removeSessionListener(heard), std::runtime_error);
    session.reset();
    freshness->notifyMarkedAsMightBeStale();  // the session left its freshness notifier
}

TEST_F(ChatSessionTest, RoomListFetchAndItsLegacyFallback) {
    auto session = make(requester);
    auto heard = std::make_shared<Heard>();
    session->addSessionListener(heard);
    session->fetchChatRooms();
    session->onFetchChatRoomsFailed(-4, "Unexpected end", true);  // the restore failed: the older list
    // With the last argument false there is no further list to fall back to, so the listeners hear
    // of the failure. The earlier -4 never reaches them: one started is matched by one failed.
    session->onFetchChatRoomsFailed(-3, "Bad response", false);
    EXPECT_EQ(heard->events, (std::vector<std::string>{"started", "failed -3 Bad response"}));
    EXPECT_EQ(requester->calls, (std::vector<std::string>{"createOrRestoreSessionRequest", "requestPersistentChatRooms"}));
    heard->events.clear();
    // Called directly, the older fetch announces no start; just its completion is reported.
    session->fetchChatRoomsLegacy();
    EXPECT_TRUE(heard->events.empty());
    session->onFetchChatRoomsComplete();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"finished"}));
    session->removeSessionListener(heard);
}

TEST_F(ChatSessionTest, PendingRoomsAndTheirIds) {
    auto session = make(requester);
    const std::string id = session->createPendingTransientChatRoomId(0).str();
    ASSERT_EQ(id.rfind("CHAT-1-0-", 0), 0u) << id;
    // The prefix is 9 characters long, and what follows must parse as a number that fits 32 bits
    // without a sign.
    EXPECT_LE(std::stoull(id.substr(9)), 4294967295ULL);
    auto one = session->createPendingTransientChatRoom(3, {42}, {"SPD"});
    EXPECT_TRUE(transient->findChatRoom(one->roomId()));
    auto active = session->createActiveTransientChatRoom(ChatRoomId("CHAT-9"), 42, "Ann Lee");
    // The lookup ignores letter case here: the room was created as CHAT-9.
    EXPECT_TRUE(transient->findChatRoom(ChatRoomId("chat-9")));
    EXPECT_EQ(session->findTransferrableChatRoom(42), session->createPendingTransientChatRoom(4, {42}, {}))
        << "one invitee by number takes over the room with that user";
    // User number 0 is refused, and the refusal must leave no half-made room in the collection.
    EXPECT_THROW(session->createActiveTransientChatRoom(ChatRoomId("CHAT-10"), 0, "Nobody"), std::exception);
    EXPECT_FALSE(transient->findChatRoom(ChatRoomId("CHAT-10")));
}

TEST_F(ChatSessionTest, UnreadChangesReachTheWholeDeliveryAndAReconnectionBeatsOnce) {
    auto session = make(requester);
    auto room = persistentRoom();
    persistent->addChatRoom(room);
    auto a = std::make_shared<Heard>();
    auto b = std::make_shared<Heard>();
    session->addSessionListener(a);
    session->addSessionListener(b);
    // The first listener unregisters itself in the middle of the delivery; the second, added after
    // it, must still be told. Capturing by reference keeps the listener from owning itself through
    // its own hook.
    a->onUnread = [&] { session->removeSessionListener(a); };
    room->incrementUnreadCount();
    EXPECT_EQ(a->events, (std::vector<std::string>{"unread"}));
    EXPECT_EQ(b->events, (std::vector<std::string>{"unread"}));
    EXPECT_EQ(session->getTotalUnreadMessageCount(), 1);
    EXPECT_EQ(session->getRoomsWithUnreadMessagesCount(), 1);
    room->incrementUnreadCount();
    EXPECT_EQ(a->events.size(), 1u);  // it left during the first delivery
    EXPECT_EQ(b->events.size(), 2u);

    // The heartbeat goes out when the queued command runs on the main thread, and only once while
    // it is in flight.
    requester->calls.clear();
    // Empties the queue so that the size checked below counts the two reconnections and nothing
    // queued earlier.
    queuer->commands.clear();
    session->transportConnected();
    session->transportConnected();
    ASSERT_EQ(queuer->commands.size(), 2u);
    EXPECT_TRUE(requester->calls.empty());
    for (const auto& command : queuer->commands) command->process();
    EXPECT_EQ(requester->calls, (std::vector<std::string>{"sendHeartbeat"}));
    queuer->commands.clear();  // the commands hold the session, which holds the queue
    session->removeSessionListener(b);
}

TEST_F(ChatSessionTest, ABridgeForwardsEachEventToItsOwnMethod) {
    struct Target : ZQSessionListenerProtocol {
        std::vector<std::string> heard;
        void onChatUnreadCountChanged() override { heard.push_back("unread"); }
        void onChatRoomsDownloadStarted() override { heard.push_back("started"); }
        void onChatRoomsDownloadFinished() override { heard.push_back("finished"); }
        void onChatRoomsDownloadFailed(int code, const std::string& m) override {
            heard.push_back(std::to_string(code) + " " + m);
        }
        void onSessionMarkedAsMightBeStale() override { heard.push_back("stale"); }
        void onSessionSignedOutDueToMultipleSignIn() override { heard.push_back("elsewhere"); }
    };
    auto target = std::make_shared<Target>();
    auto bridge = CocoaZQSessionListener::create(target);
    bridge->onChatUnreadCountChanged();
    bridge->onChatRoomsDownloadStarted();
    bridge->onChatRoomsDownloadFinished();
    // The byte FF cannot occur in UTF-8, so the target must receive U+FFFD in its place, which is
    // the bytes EF BF BD.
    bridge->onChatRoomsDownloadFailed(-1, std::string("bad \xFF"));
    bridge->onSessionMarkedAsMightBeStale();
    bridge->onSessionSignedOutDueToMultipleSignIn();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"unread", "started", "finished", "-1 bad \xEF\xBF\xBD",
                                                       "stale", "elsewhere"}));
    // Drops the test's pointer, so the next call finds the target gone and has to return without
    // using it.
    target.reset();
    bridge->onChatRoomsDownloadFailed(-1, "gone");  // skipped
}

// A reconnection queued before the session was closed finds the clock stopped and leaves it so.
TEST_F(ChatSessionTest, AReconnectionAfterTheCloseSendsNothing) {
    auto session = make(requester);
    requester->calls.clear();
    queuer->commands.clear();
    session->transportConnected();
    // Closing falls between queuing and running, and that order is the case under test. The
    // command stays in the queue, so the session's state has to be judged when it runs, not when
    // it was queued.
    session->closeSession();
    ASSERT_EQ(queuer->commands.size(), 1u);
    queuer->commands.front()->process();
    EXPECT_TRUE(requester->calls.empty());
    queuer->commands.clear();  // the command holds the session
}

// A sign-out because the user signed in elsewhere makes its listeners (the session model, then
// the connection manager) let the session go while it is still telling them: the session lives on
// until its delivery has ended, for the listeners after them and for its own lock.
TEST_F(ChatSessionTest, ASessionLetGoByItsListenerDuringADeliveryOutlivesIt) {
    auto session = make(requester);
    // A command left in the queue could hold the session and keep the weak pointer from expiring
    // at the end.
    queuer->commands.clear();
    const std::weak_ptr<ZQSession> weak = session;
    struct Told : Heard {
        std::function<void()> then;
        void onSessionSignedOutDueToMultipleSignIn() override {
            Heard::onSessionSignedOutDueToMultipleSignIn();
            then();
        }
    };
    std::vector<std::shared_ptr<Told>> listeners;
    std::vector<bool> aliveWhenTold;
    for (int i = 0; i < 3; ++i) {
        auto listener = std::make_shared<Told>();
        // The captures refer to locals that outlive the delivery. A captured copy of session would
        // be one more owner and would spoil the check.
        listener->then = [&] {
            aliveWhenTold.push_back(!weak.expired());
            // The first listener's reset drops the test's ownership; the two later resets act on
            // an empty pointer and change nothing.
            session.reset();  // the last owner lets it go
        };
        session->addSessionListener(listener);
        listeners.push_back(listener);
    }
    // A plain pointer adds no owner. It is good for this one call, since the session is gone once
    // the call returns.
    ZQSession* const raw = session.get();
    raw->onSignOutDueToMultipleSignIn();
    EXPECT_EQ(aliveWhenTold, (std::vector<bool>{true, true, true}));
    // Whatever held the session during the delivery must let go when the call ends; no collection,
    // heartbeat manager or freshness object may keep it alive.
    EXPECT_TRUE(weak.expired());
    for (const auto& listener : listeners) EXPECT_EQ(listener->events, (std::vector<std::string>{"elsewhere"}));
}

}  // namespace
}  // namespace chat_test
