// The chat session model and its chat list, over a real connection manager whose sign-on and
// sign-off exchanges the test answers.

#include <gtest/gtest.h>

#include <map>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/chat/core/connection/IZQConnectionRequester.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/session/FunctorCommand.h"
#include "src/chat/core/session/HeartbeatAction.h"
#include "src/chat/core/session/SessionId.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "tests/chat/ChatAppSupport.h"
#include "tests/chat/ChatTestSupport.h"

namespace chat_test {
namespace {

// Writes down each session event as a word, with the message behind it where there is one, so that
// a whole exchange can be compared as one string such as "signingIn, signedIn, downloadStarted".
class ModelLog : public F2ZQSessionListenerProtocol {
public:
    std::vector<std::string> events;
    // Runs inside the signed-out event, after that event has been logged, and lets a test change
    // the model's listeners in the middle of a delivery.
    std::function<void()> onSignedOut;
    void onSessionMarkedAsMightBeStale() override { events.push_back("stale"); }
    void onSignInSucceeded() override { events.push_back("signedIn"); }
    void onSignInFailed(const std::string& m) override { events.push_back("signInFailed " + m); }
    void onSignOutInitiated() override { events.push_back("signingOut"); }
    void onSignOutSucceeded() override {
        events.push_back("signedOut");
        if (onSignedOut) onSignedOut();
    }
    void onSignOutDueToMultipleSignIn() override { events.push_back("multipleSignIn"); }
    void onSignOutDueToHeartbeatAction() override { events.push_back("heartbeatAction"); }
    void onSignOutFailed(const std::string& m) override { events.push_back("signOutFailed " + m); }
    void onSignInInitiated() override { events.push_back("signingIn"); }
    void onDownloadRoomsStarted() override { events.push_back("downloadStarted"); }
    void onDownloadRoomsSuccess() override { events.push_back("downloadDone"); }
    void onDownloadRoomsFailure() override { events.push_back("downloadFailed"); }
    // Joins the events with commas and empties the log, so the next take() shows only what came
    // after this one. An empty string means that nothing was heard.
    std::string take() {
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : ", ") + e;
        events.clear();
        return out;
    }
};

// Sets a model over a real connection manager. Sign-ons and sign-offs pile up in the connection
// requester, and a test plays the service by calling the success or failure method of the newest
// one. Session events land in log, the numbers posted for the badge in badges.
class ChatSessionModelTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        connection = std::make_shared<SignOnRequester>();
        pull = std::make_shared<CountingPullRequester>();
        queue = CommandQueue::create();
        // The session factory and the manager share one queue, which is what lets drainQueue()
        // wait for the work of a session.
        manager = ZQConnectionManager::create(connection, std::make_shared<ZQSessionFactory>(pull, settings, queue, std::make_shared<F2ZQNotifier>()),
                                              queue);
        orders = std::make_shared<Orders>();
        // The int's value has no use: the pointer serves as the identity under which the badge
        // observer is registered.
        badgeOwner = std::make_shared<int>(0);
        // The fallback is -1, so a notification that carries no number cannot pass for a badge of
        // 0.
        platform::NotificationCenter::defaultCenter().addObserver(
            badgeOwner, F2ZQSessionModel::kActivityCountNotification,
            [this](const platform::Notification& n) { badges.push_back(static_cast<int>(n.userInfo.intValue(-1))); });
    }
    // Also called in the middle of tests that run several cases, so it has to leave the fixture
    // ready for another SetUp(). The null check is there because a test may already have dropped
    // its model. The model goes before the manager it was made over.
    void TearDown() override {
        if (model) model->removeListener(&log);
        model.reset();
        connection->signOns.clear();
        connection->signOffs.clear();
        manager.reset();
    }
    // The log is added twice on purpose. The expectations list each event once, so a second
    // registration of the same listener must not lead to a second delivery, and a single
    // removeListener() must be enough.
    void makeModel() {
        model = F2ZQSessionModel::create(manager, orders);
        model->addListener(&log);
        model->addListener(&log);
    }
    // Signs on through the manager and not the model, so it also works before a model exists. The
    // id 1004 given here returns in the ids of rooms made by invitation.
    void signOn() {
        manager->doSignIn();
        connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    }
    // Gives the posted numbers in order and forgets them: badges of 1 and 1 become "1 1". Repeated
    // values stay visible, so the tests can tell one post from two.
    std::string badgeTrail() {
        std::string out;
        for (int b : badges) out += (out.empty() ? "" : " ") + std::to_string(b);
        badges.clear();
        return out;
    }

    // Runs what the session queued so far: a push only queues its work, in order.
    void drainQueue() {
        // Enqueues a marker behind the waiting work. The queue keeps its order, so once the marker
        // has run, everything queued before it has run too. The wait is bounded at 10 seconds.
        bool ran = false;
        queue->enqueue(FunctorCommand::create([&ran] { ran = true; }));
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ran; }, 10));
    }

    std::shared_ptr<SignOnRequester> connection;
    std::shared_ptr<CountingPullRequester> pull;
    std::shared_ptr<CommandQueue> queue;
    std::shared_ptr<ZQConnectionManager> manager;
    std::shared_ptr<Orders> orders;
    std::shared_ptr<F2ZQSessionModel> model;
    ModelLog log;
    std::shared_ptr<int> badgeOwner;
    std::vector<int> badges;
};

TEST_F(ChatSessionModelTest, StatesFollowTheConnection) {
    makeModel();
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
    // There is no chat list before a session has been bound.
    EXPECT_FALSE(model->chatList());

    model->signIn();
    EXPECT_EQ(log.take(), "signingIn");
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSigningIn);
    // The model refuses this while its own sign-in is unanswered, so no sign-off reaches the
    // connection.
    model->signOut();  // nothing while signing in
    EXPECT_TRUE(connection->signOffs.empty());
    connection->signOns.back()->onSignOnFailed("Not entitled");
    EXPECT_EQ(log.take(), "signInFailed Not entitled");
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);

    model->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    // The download of the rooms follows straight from the sign-in, without a further call by the
    // test.
    EXPECT_EQ(log.take(), "signingIn, signedIn, downloadStarted");
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedIn);
    ASSERT_TRUE(model->chatList());
    EXPECT_EQ(model->session(), manager->currentSession());
    EXPECT_NE(pull->sent.load(), 0);  // the rooms are fetched

    model->signOut();
    EXPECT_EQ(log.take(), "signingOut");
    // List and signed-in state are given up when the sign-out begins, before the service has
    // answered.
    EXPECT_FALSE(model->chatList());
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSigningOut);
    connection->signOffs.back()->onSignOffFailed("Timed out");
    EXPECT_EQ(log.take(), "signOutFailed Timed out");
    model->signOut();  // a retry after a failed sign-out
    // The retry opens a second exchange next to the failed one. ASSERT, because the next line
    // answers the newest and would otherwise repeat an answer to the old one.
    ASSERT_EQ(connection->signOffs.size(), 2u);
    connection->signOffs.back()->onSignOffSuccess();
    EXPECT_EQ(log.take(), "signedOut");
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
}

// Signing out asks the model's own state as well as the manager's: while the model is signed out
// or signing in, a manager still signed in is not asked to sign off.
TEST_F(ChatSessionModelTest, SignOutOnlyFromSignedInOrSigningOut) {
    // The "into" step calls the model's own listener methods directly. That moves the model's
    // state and leaves the manager signed in, a difference that ordinary sign-on and sign-off
    // would not produce.
    const struct {
        const char* name;
        std::function<void(F2ZQSessionModel&)> into;
        std::int32_t state;
        std::size_t signOffs;
    } cases[] = {
        {"signed in", [](F2ZQSessionModel&) {}, F2ZQSessionModelStateSignedIn, 1},
        {"signed out", [](F2ZQSessionModel& m) { m.onSignOutSucceeded(); }, F2ZQSessionModelStateSignedOut, 0},
        {"signing in", [](F2ZQSessionModel& m) { m.onSignOutSucceeded(), m.onSignInInitiated(); }, F2ZQSessionModelStateSigningIn, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The first case uses the SetUp() that the framework ran, recognised by the address of the
        // first element. The later ones start afresh, or sign-offs and states of the case before
        // would carry over.
        if (&k != cases) TearDown(), SetUp();  // a fresh manager and model for each case
        // Signing on before the model is made lets it start out signed in, which the first case
        // relies on without any step of its own.
        signOn();
        makeModel();
        k.into(*model);
        ASSERT_EQ(model->currentState(), k.state);
        // Makes sure that the manager would accept a sign-off, so that a count of 0 below can be
        // put down to the model's state.
        ASSERT_TRUE(manager->isSignedIn());
        model->signOut();
        EXPECT_EQ(connection->signOffs.size(), k.signOffs);
    }
}

TEST_F(ChatSessionModelTest, ForcedSignOutAndEventsOutOfState) {
    makeModel();
    model->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    log.take();
    // Told by the manager and once more by the model.
    model->forceSignOut();
    EXPECT_EQ(log.take(), "signedOut, signedOut");
    model->forceSignOut();
    // The manager was already signed out by the first call and has nothing to tell, which leaves
    // the model's own event.
    EXPECT_EQ(log.take(), "signedOut");
    // Out of their state these are ignored entirely.
    model->onSignInSucceeded(manager->currentSession());
    // The model is signed out, so neither the state nor the log may change through any of these
    // calls, although they come straight to its listener methods.
    model->onSignOutInitiated();
    model->onSignOutDueToMultipleSignIn();
    model->onSignOutDueToHeartbeatAction();
    model->onSignInFailed("x");
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedOut);
    // Any state: download events and a failed sign-out pass on.
    model->onChatRoomsDownloadStarted();
    model->onChatRoomsDownloadFinished();
    // Cleared after the finished download, so the two zeros below belong to the failed download
    // and the stale mark.
    badges.clear();
    model->onChatRoomsDownloadFailed(5, "x");
    model->onSessionMarkedAsMightBeStale();
    EXPECT_EQ(log.take(), "downloadStarted, downloadDone, downloadFailed, stale");
    EXPECT_EQ(badgeTrail(), "0 0");
    // The kept session serves the next sign-in.
    model->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    EXPECT_EQ(log.take(), "signingIn, signedIn, downloadStarted");
    EXPECT_EQ(model->session(), manager->currentSession());
}

// Signed out by the service (another sign-in elsewhere, or the heartbeat's answer) or signing
// out: the session and its list are dropped, a push goes nowhere (the session still signing off
// does not get it), and a late sign-in success is not taken.
TEST_F(ChatSessionModelTest, SignedOutByTheServiceOrSigningOut) {
    // The word in "heard" serves both as the name of the case and as the exact text expected in
    // the log.
    const struct {
        const char* heard;
        // The functions capture the fixture and look up manager and model when they are called, so
        // they work on the ones rebuilt for the later cases, not on those that existed when the
        // table was made.
        std::function<void()> signOut;
        std::int32_t state;
    } cases[] = {
        {"multipleSignIn", [this] { manager->onSessionSignedOutDueToMultipleSignIn(); }, F2ZQSessionModelStateSignedOut},
        {"heartbeatAction", [this] { manager->onHeartbeatSuccessful(HeartbeatAction::SignOut); }, F2ZQSessionModelStateSignedOut},
        {"signingOut", [this] { model->signOut(); }, F2ZQSessionModelStateSigningOut},
    };
    // A well-formed message for CHAT-9; the same bytes do raise the count where a session is
    // bound. Names, room id and text each stand behind their length, as in 3|Ann and 5|hello, so a
    // changed text needs a changed number.
    const std::string payload = "1108|2|1|0|" + std::string("3|Ann|3|Lee|6|CHAT-9|1|T|5|hello|timestamp|13|1700000000123|");
    const platform::Data bytes(payload.begin(), payload.end());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.heard);
        if (&k != cases) TearDown(), SetUp();
        makeModel();
        model->signIn();
        connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
        // Held here because the model lets go of its session on sign-out, and the old session
        // still has to be asked for its count afterwards.
        const auto session = model->session();
        // The room is open before the push, so a message that did get through would have a place
        // to be counted.
        const auto room = model->createActiveTransientChatRoom(ChatRoomId("CHAT-9"), 2, "Ann Lee");
        ASSERT_TRUE(room);
        log.take();
        badges.clear();
        k.signOut();
        EXPECT_EQ(log.take(), k.heard);
        // ASSERT, since back() on an empty vector is undefined. How many badges were posted on the
        // way is left open; the last one matters.
        ASSERT_FALSE(badges.empty());
        EXPECT_EQ(badges.back(), 0);  // the badge ends at 0
        EXPECT_EQ(model->currentState(), k.state);
        EXPECT_FALSE(model->chatList());
        EXPECT_FALSE(model->session());
        model->receivePush(bytes, 101);  // no session: dropped, the old one does not get it
        // A push is handled through the queue, so a count read without draining would be 0 even if
        // the old session had been given the message.
        drainQueue();
        EXPECT_EQ(session->getTotalUnreadMessageCount(), 0);
        // The session passed in is a real one and would be good enough to bind: it is the model's
        // state that makes it ignore the call.
        model->onSignInSucceeded(session);  // not signing in: ignored, no list is built
        EXPECT_FALSE(model->chatList());
        EXPECT_FALSE(model->session());
        EXPECT_EQ(log.take(), "");
    }
}

// The sign-in was announced before this model existed and is not announced again, so create() has
// to take state, session and list from the manager itself.
TEST_F(ChatSessionModelTest, MadeWhileSignedInBindsTheSession) {
    signOn();
    makeModel();
    EXPECT_EQ(model->currentState(), F2ZQSessionModelStateSignedIn);
    EXPECT_EQ(model->session(), manager->currentSession());
    EXPECT_TRUE(model->chatList());
}

TEST_F(ChatSessionModelTest, ActivityRefreshesAfterFourHoursAndBindsTheNewSession) {
    makeModel();
    // The answer comes 20000 seconds after the request, longer than the 14400 of the refresh
    // period. Were the time counted from the model's making, the session would be replaced as soon
    // as it was bound.
    model->signIn();
    // A sign-in long after the model was made does not refresh the session it just bound.
    platform::Clock::advance(20000);
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    const auto first = model->session();
    EXPECT_EQ(first, manager->currentSession());

    // Four hours to the second, counted from the sign-in's answer. The limit itself still belongs
    // to the old session; a refresh needs more than the period.
    platform::Clock::advance(14400);
    model->activityOccurred();
    EXPECT_EQ(model->session(), first);  // exactly the period: no refresh
    // The activity is noted even without a refresh, so the next period is measured from here.
    EXPECT_EQ(model->lastActivity().secondsSince1970, platform::Date::now().secondsSince1970);

    badges.clear();
    // Half a second over the period since the activity just noted, and now the session is
    // replaced.
    platform::Clock::advance(14400.5);
    model->activityOccurred();
    EXPECT_EQ(badgeTrail(), "0");
    ASSERT_TRUE(manager->currentSession());
    EXPECT_NE(manager->currentSession(), first);
    // The model has to move to the replacement, or it would go on showing a session that the
    // manager has given up.
    EXPECT_EQ(model->session(), manager->currentSession());
    ASSERT_TRUE(model->chatList());
    EXPECT_EQ(model->lastActivity().secondsSince1970, platform::Date::now().secondsSince1970);
    // The second "downloadStarted" comes from the replacement, which fetches its rooms again
    // without another "signingIn" or "signedIn".
    EXPECT_EQ(log.take(), "signingIn, signedIn, downloadStarted, downloadStarted");  // the replacement itself is not heard

    // Signed out or signing in, a refresh does nothing at all: the list keeps its rooms.
    ASSERT_TRUE(model->createActiveTransientChatRoom(ChatRoomId("CHAT-9"), 2, "Ann Lee"));
    // The loop needs this state for its first pass; the second reaches "signing in" from it by a
    // sign-in that is left unanswered.
    model->forceSignOut();
    for (const char* state : {"signed out", "signing in"}) {
        SCOPED_TRACE(state);
        if (std::string(state) == "signing in") model->signIn();
        const auto kept = manager->currentSession();
        badges.clear();
        // Well past the period, so nothing but the state can hold the refresh back.
        platform::Clock::advance(20000);
        model->activityOccurred();
        EXPECT_EQ(manager->currentSession(), kept);
        // A forced sign-out leaves the list in place with its room, where a sign-out by the
        // service drops it.
        ASSERT_TRUE(model->chatList());
        EXPECT_EQ(model->chatList()->transientChatRoomCount(), 1u);
        // Not even a reset to 0 is posted, which a refresh would have done.
        EXPECT_EQ(badgeTrail(), "");
    }
}

TEST_F(ChatSessionModelTest, PushesOnlyOnTheChatApplicationWhileBound) {
    makeModel();
    const std::string payload = "1108|2|1|0|" + std::string("3|Ann|3|Lee|6|CHAT-9|1|T|5|hello|timestamp|13|1700000000123|");
    const platform::Data bytes(payload.begin(), payload.end());
    model->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    // The push names CHAT-9 as well. With the room already open, the message joins it and the list
    // stays at one room.
    const auto room = model->createActiveTransientChatRoom(ChatRoomId("CHAT-9"), 2, "Ann Lee");
    ASSERT_TRUE(room);
    model->receivePush(bytes, 102);  // another application: ignored
    // Drained before the check, as an ignored push and one still waiting in the queue would both
    // show a count of 0.
    drainQueue();
    EXPECT_EQ(model->totalUnreadCount(), 0);
    EXPECT_EQ(model->chatList()->transientChatRoomCount(), 1u);
    // The same bytes as before: the application number alone decides that this push is taken.
    model->receivePush(bytes, 101);
    drainQueue();
    EXPECT_EQ(model->totalUnreadCount(), 1);
    EXPECT_EQ(badges.back(), 1);

    // Counters follow the session and the badge gets the rooms with unread messages.
    badges.clear();
    // Added to the pushed message these two make a total of 3, all in one room. The badge counts
    // rooms and not messages, so it is posted as "1 1" and not as "2 3".
    room->incrementUnreadCount();
    room->incrementUnreadCount();
    EXPECT_EQ(model->totalUnreadCount(), 3);
    EXPECT_EQ(model->roomsWithUnreadMessagesCount(), 1);
    EXPECT_EQ(badgeTrail(), "1 1");
}

// With a session: each invitation's pending room carries the next number of the process's
// sequence; the transport's start reaches the session (its heartbeat goes out); the model's end
// resets the badge to 0.
TEST_F(ChatSessionModelTest, InvitationsTransportStartAndEndWithASession) {
    makeModel();
    model->runningStateDidStart();  // no session: nothing to tell
    model->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    // Takes the sequence number out of a room id. The search starts at 5, behind "CHAT-", and so
    // finds the dash after the user: in CHAT-1004-7-1700 that is at 9, the next dash is at 11, and
    // the one character between them gives 7.
    const auto sequence = [](const std::shared_ptr<TransientChatRoom>& room) {
        // CHAT-<user>-<sequence>-<milliseconds>
        const auto id = room->roomId().str();
        const auto first = id.find('-', 5);
        return std::stoi(id.substr(first + 1, id.find('-', first + 1) - first - 1));
    };
    const auto a = model->inviteUsers({2, 3}, {});
    // An invitation by name alone is as good as one by user ids: it gets its own room and the next
    // number.
    const auto b = model->inviteUsers({}, {"RATES DESK"});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->roomId().str().rfind("CHAT-1004-", 0), 0u) << a->roomId().str();
    // The sequence runs on through the whole process, so its value depends on the tests that ran
    // before. What can be checked is that it is not negative and grows by one.
    EXPECT_GE(sequence(a), 0);
    EXPECT_EQ(sequence(b), sequence(a) + 1);
    EXPECT_EQ(model->chatList()->transientChatRoomCount(), 2u);

    // The sign-in's own requests are let out before the count is read, or they would be credited
    // to the transport's start.
    drainQueue();
    const int sent = pull->sent.load();
    model->runningStateDidStart();
    drainQueue();
    EXPECT_GT(pull->sent.load(), sent);

    badges.clear();
    // Done by hand, because TearDown() passes over a model that is already gone.
    model->removeListener(&log);
    model.reset();
    EXPECT_EQ(badgeTrail(), "0");
}

TEST_F(ChatSessionModelTest, ObserversMayLeaveWhileTold) {
    makeModel();
    ModelLog other;
    model->addListener(&other);
    // The first listener told removes itself and the other one during the event. The other still
    // hears it, because the delivery covers those who were registered when it began.
    log.onSignedOut = [&] { model->removeListener(&log), model->removeListener(&other); };
    model->onSignOutSucceeded();
    EXPECT_EQ(log.take(), "signedOut");
    EXPECT_EQ(other.take(), "signedOut");
    // The model tells a sign-out even when already signed out, so the silence here shows that both
    // removals took effect.
    model->onSignOutSucceeded();
    EXPECT_EQ(log.take() + other.take(), "");
}

TEST_F(ChatSessionModelTest, IdentityAndCallsWithoutASession) {
    makeModel();
    const auto a = model->sessionId();
    const auto b = model->sessionId();
    // Two calls give two different objects. Their creation times cannot tell them apart, since the
    // test clock has not moved from kStart.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->creationTime(), static_cast<std::time_t>(kStart));
    EXPECT_FALSE(model->inviteUsers({2}, {}));
    bool ran = false;
    // The three callbacks set the same flag: without a session there is no outcome to report, so a
    // call to any of them fails the check.
    model->testRoomStatus(ChatRoomId("CHAT-1"), [&] { ran = true; }, [&] { ran = true; }, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(model->lastSuccessfulHeartbeatTime(), 0);
}

// Observers of the model's properties hear every assignment, an unchanged value included: each
// sign-out a forced sign-out reports, and the counters a refresh sets back to 0.
TEST_F(ChatSessionModelTest, ObserversHearEveryAssignmentOfTheProperties) {
    makeModel();
    // Declared before the observations, whose callbacks refer to it, so it is destroyed after
    // them.
    std::map<std::string, std::string> heard;
    std::vector<platform::KeyValueObservation> observations;
    // The key is captured by value. It points at a string literal and stays good when the loop has
    // moved on.
    for (const char* key : {"currentState", "totalUnreadCount"})
        observations.push_back(model->keyValueObservable().observe(key, [&heard, key](const platform::KeyValueChange& change) {
            heard[key] += (heard[key].empty() ? "" : " ") + std::to_string(change.newValue.intValue(-1));
        }));
    model->signIn();
    connection->signOns.back()->onSignOnSuccess(1004, "Dana Park");
    // Forgets what the sign-in assigned, so that the strings below hold just the refresh and the
    // forced sign-outs.
    heard.clear();
    platform::Clock::advance(F2ZQSessionModel::kZQTimeoutPeriod + 1);
    model->activityOccurred();  // the refresh sets both counters to 0 again
    model->forceSignOut();      // the manager's sign-out, then the model's own
    model->forceSignOut();      // already signed out: the model's own only
    // The count was 0 before the refresh too, so an observer told of changes alone would have
    // heard nothing.
    EXPECT_EQ(heard["totalUnreadCount"], "0");
    // Two assignments from the first forced sign-out and one from the second. The refresh adds
    // none, since it leaves the state as it is.
    EXPECT_EQ(heard["currentState"], "1 1 1");
}

// The chat list over two plain collections.
class ChatListModelTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        transient = std::make_shared<ChatRoomCollection<TransientChatRoom>>(queuer);
        persistent = std::make_shared<ChatRoomCollection<PersistentChatRoom>>(queuer);
        orders = std::make_shared<Orders>();
        // Fixes the order for persistent rooms only. A test that depends on the order of the open
        // chats sets orders->transient itself.
        orders->persistent = F2ChatListSortOrderByNameAlphabetically;
    }
    // Walks the list by count and index, as a screen would, so it checks the order and the two
    // accessors together.
    std::string persistentTitles(const F2ChatListModel& list) {
        std::string out;
        for (std::uint32_t i = 0; i < list.persistentChatRoomCount(); ++i)
            out += (out.empty() ? "" : ",") + list.persistentChatRoomAtIndex(i)->roomTitle();
        return out;
    }
    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient;
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent;
    std::shared_ptr<Orders> orders;
};

// Logs the list as it stands inside each event, not just the event's name, to show at which moment
// a new room becomes visible. The list pointer must be set before the first addition, because the
// handlers read through it.
class ListLog : public F2ChatListObserver {
public:
    F2ChatListModel* list = nullptr;
    std::vector<std::string> events;
    void willAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& r) override {
        // The number after the title is the length of the list, followed by the room's index.
        // "willAdd Alpha 1 2147483647 found" means: one room listed, Alpha not among them and so
        // given the not-found index, yet findable by id, since the lookup reaches the collection.
        events.push_back("willAdd " + r->roomTitle() + " " + std::to_string(list->persistentChatRoomCount()) + " " +
                         std::to_string(list->indexOfPersistentChatRoom(r->roomId())) +
                         (list->findPersistentChatRoom(r->roomId()) ? " found" : ""));
    }
    void didAddPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& r) override {
        events.push_back("didAdd " + r->roomTitle() + " " + std::to_string(list->persistentChatRoomCount()));
    }
    void willRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& r) override {
        events.push_back("willRemove " + r->roomTitle());
    }
    void didRemovePersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& r) override {
        events.push_back("didRemove " + r->roomTitle());
    }
    void chatRoomActivityDidOccur() override { events.push_back("activity"); }
    void chatSortOrderDidChange() override { events.push_back("sorted"); }
    std::string take() {
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : ", ") + e;
        events.clear();
        return out;
    }
};

TEST_F(ChatListModelTest, EventsOrdersAndLookups) {
    // Added before the list is made: it takes over rooms that the collection already holds, and
    // Bravo counts as the one listed room when Alpha is announced.
    persistent->addChatRoom(persistentRoom("PCHAT-B", "Bravo"));
    F2ChatListModel list(transient, persistent, orders);
    ListLog log;
    log.list = &list;
    list.addChatListObserver(&log);
    // The second registration must not double the events, as the log below shows one of each.
    list.addChatListObserver(&log);

    persistent->addChatRoom(persistentRoom("PCHAT-A", "Alpha"));
    EXPECT_EQ(log.take(), "willAdd Alpha 1 2147483647 found, didAdd Alpha 2");
    EXPECT_EQ(persistentTitles(list), "Alpha,Bravo");
    // Ids are compared without regard to case, so "pchat-b" finds PCHAT-B.
    EXPECT_EQ(list.indexOfPersistentChatRoom(ChatRoomId("pchat-b")), 1u);
    EXPECT_EQ(list.indexOfPersistentChatRoom(ChatRoomId("PCHAT-Z")), F2ChatListProtocol::kNotFound);
    // One past the end gives a null pointer, not an error.
    EXPECT_FALSE(list.persistentChatRoomAtIndex(2));

    // The list does not notice a new order by itself. Activity reported with false leaves the
    // rooms as they are; with true the list sorts again, and "sorted" is told before "activity".
    orders->persistent = F2ChatListSortOrderByNameReverseAlphabetically;
    list.onChatRoomActivityOccurred(false);
    EXPECT_EQ(log.take(), "activity");
    EXPECT_EQ(persistentTitles(list), "Alpha,Bravo");
    list.onChatRoomActivityOccurred(true);
    EXPECT_EQ(log.take(), "sorted, activity");
    EXPECT_EQ(persistentTitles(list), "Bravo,Alpha");

    const auto bravo = list.persistentChatRoomAtIndex(0);
    persistent->removeChatRoom(bravo);
    EXPECT_EQ(log.take(), "willRemove Bravo, didRemove Bravo");
    EXPECT_FALSE(list.isEmpty());

    // Clearing empties the lists first: observers hear nothing of the collection's removals.
    list.clear();
    EXPECT_EQ(log.take(), "");
    EXPECT_TRUE(list.isEmpty());
    // The log is declared after the list and is destroyed before it, so it has to leave while both
    // still exist.
    list.removeChatListObserver(&log);
}

TEST_F(ChatListModelTest, FollowsNewCollections) {
    F2ChatListModel list(transient, persistent, orders);
    ListLog log;
    log.list = &list;
    list.addChatListObserver(&log);
    auto fresh = std::make_shared<ChatRoomCollection<PersistentChatRoom>>(queuer);
    fresh->addChatRoom(persistentRoom("PCHAT-C", "Charlie"));
    // A change of collections is told as one "sorted" and not as a removal and an addition for
    // each room.
    list.updateWith(transient, fresh, orders);
    EXPECT_EQ(log.take(), "sorted");
    EXPECT_EQ(persistentTitles(list), "Charlie");
    persistent->addChatRoom(persistentRoom("PCHAT-D", "Delta"));  // the old collection no longer reaches it
    EXPECT_EQ(log.take(), "");
    // Outside the six orders: the collection's own, by id. The titles and creation times are
    // chosen so that no named order gives the rooms in id order.
    platform::Clock::advance(100);
    fresh->addChatRoom(persistentRoom("PCHAT-F", "Bravo"));
    platform::Clock::advance(100);
    fresh->addChatRoom(persistentRoom("PCHAT-E", "Alpha"));
    // Creation gives Charlie, Bravo, Alpha, and the names give Alpha, Bravo, Charlie; each
    // reversed gives the other. The ids C, E and F give Charlie, Alpha, Bravo, which none of these
    // could produce.
    orders->persistent = 7;
    list.refreshSortOrder();
    EXPECT_EQ(persistentTitles(list), "Charlie,Alpha,Bravo");
    list.removeChatListObserver(&log);
}

// The open chats' side: the same will/did order as the persistent side, the room findable in the
// collection but not yet in the list while "will add" is told, removals of unlisted rooms passed
// over, selections forwarded, and unread counts reset on the listed rooms of both sides.
class TransientListLog : public F2ChatListObserver {
public:
    F2ChatListModel* list = nullptr;
    std::vector<std::string> events;
    void willAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& r) override {
        // The same picture as on the persistent side: length of the list, index of the room, and
        // whether its id can be looked up.
        events.push_back("willAdd " + r->roomId().str() + " " + std::to_string(list->transientChatRoomCount()) + " " +
                         std::to_string(list->indexOfTransientChatRoom(r->roomId())) +
                         (list->findTransientChatRoom(r->roomId()) ? " found" : ""));
    }
    // Gives the index and not the length, so the log shows where the sort order has put the new
    // room.
    void didAddTransientChatRoom(const std::shared_ptr<TransientChatRoom>& r) override {
        events.push_back("didAdd " + r->roomId().str() + " " + std::to_string(list->indexOfTransientChatRoom(r->roomId())));
    }
    // Both removal events log the length, so the log shows that the room is still counted at
    // "will" and gone at "did".
    void willRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& r) override {
        events.push_back("willRemove " + r->roomId().str() + " " + std::to_string(list->transientChatRoomCount()));
    }
    void didRemoveTransientChatRoom(const std::shared_ptr<TransientChatRoom>& r) override {
        events.push_back("didRemove " + r->roomId().str() + " " + std::to_string(list->transientChatRoomCount()));
    }
    void selectTransientChatRoom(const std::shared_ptr<TransientChatRoom>& r) override { events.push_back("select " + r->roomId().str()); }
    void selectPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& r) override { events.push_back("select " + r->roomId().str()); }
    std::string take() {
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : ", ") + e;
        events.clear();
        return out;
    }
};

TEST_F(ChatListModelTest, OpenChatsAnnouncedLikePersistentOnesAndUnreadCountsCleared) {
    orders->transient = F2ChatListSortOrderByNameAlphabetically;
    F2ChatListModel list(transient, persistent, orders);
    TransientListLog log;
    log.list = &list;
    list.addChatListObserver(&log);
    // Bob is added first although Ann precedes him by name, so Ann's arrival at index 0 can only
    // come from sorting.
    const auto bob = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-BOB"), info(1002, "Bob Stone"));
    const auto ann = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee"));
    transient->addChatRoom(bob);
    transient->addChatRoom(ann);
    EXPECT_EQ(log.take(), "willAdd CHAT-BOB 0 2147483647 found, didAdd CHAT-BOB 0, "
                          "willAdd CHAT-ANN 1 2147483647 found, didAdd CHAT-ANN 0");
    // Bob was at 0 when he was added and has been moved down by Ann.
    EXPECT_EQ(list.transientChatRoomAtIndex(1)->roomId().str(), "CHAT-BOB");

    // A room the list does not hold (another one of the same id) is passed over.
    list.onTransientChatRoomRemoved(roomFactory->createTransientChatRoom(ChatRoomId("CHAT-ANN"), info(1001, "Ann Lee")));
    EXPECT_EQ(log.take(), "");
    // Taken off the list through its own method. The test keeps its pointer, because an unlisted
    // room is needed again at the end.
    list.removeTransientChatRoom(bob);
    EXPECT_EQ(log.take(), "willRemove CHAT-BOB 2, didRemove CHAT-BOB 1");

    // A collection's selection (after it re-keyed a room) reaches the observers.
    transient->updateChatRoom(ann, ann->roomId());
    // Re-keying takes an open chat out and puts it back before it is selected, even though the id
    // here is unchanged.
    EXPECT_EQ(log.take(), "willRemove CHAT-ANN 1, didRemove CHAT-ANN 0, willAdd CHAT-ANN 0 2147483647 found, "
                          "didAdd CHAT-ANN 0, select CHAT-ANN");
    const auto rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    persistent->addChatRoom(rates);
    persistent->updateChatRoom(rates, rates->roomId());
    // A persistent room that keeps its id is only selected. The addition just before leaves no
    // trace, as this log does not override the persistent will and did events.
    EXPECT_EQ(log.take(), "select PCHAT-RATES");
    EXPECT_EQ(list.transientChatRoomCount(), 1u);

    const auto cara = user(1003, "Cara Diaz");
    ann->newPushMessage(pushed(user(1001, "Ann Lee"), "ping", static_cast<long>(kStart)));
    rates->newPushMessage(pushed(cara, "bid", static_cast<long>(kStart)));
    bob->newPushMessage(pushed(user(1002, "Bob Stone"), "gone", static_cast<long>(kStart)));
    // The counts must be above 0 beforehand, or the zeros after clearing would prove nothing.
    ASSERT_GT(ann->unreadCount(), 0);
    ASSERT_GT(rates->unreadCount(), 0);
    ASSERT_GT(bob->unreadCount(), 0);
    list.clearUnreadCounts();
    EXPECT_EQ(ann->unreadCount(), 0);
    EXPECT_EQ(rates->unreadCount(), 0);
    EXPECT_GT(bob->unreadCount(), 0);  // no longer listed
    list.removeChatListObserver(&log);
}

}  // namespace
}  // namespace chat_test

#include "platform/foundation/Bundle.h"
#include "src/chat/app/F2SettingsBasedChatSortOrderProvider.h"
#include "src/settings/F2Settings/F2SettingsStore.h"

namespace chat_test {
namespace {

TEST(ChatSortOrderTest, StoredTextsAndDefaults) {
    // The texts are matched with their case, and one that is not known reads as 0:
    // "bycreationtimeoldestfirst" gives 0 where the proper spelling gives 5.
    const struct {
        const char* text;
        std::int32_t order;
    } cases[] = {
        {"ByNameAlphabetically", 0},      {"ByNameReverseAlphabetically", 1}, {"ByActivityNewestFirst", 2},
        {"ByActivityOldestFirst", 3},     {"ByCreationTimeNewestFirst", 4},   {"ByCreationTimeOldestFirst", 5},
        {"bycreationtimeoldestfirst", 0}, {"", 0},                            {"Newest", 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(F2SettingsBasedChatSortOrderProvider::sortOrderFromString(k.text), k.order) << k.text;
        // The way back is checked only for the six proper texts. Since 0 is written as
        // "ByNameAlphabetically", a text such as "Newest", which also reads as 0, cannot come back
        // as itself.
        if (k.order != 0 || std::string(k.text) == "ByNameAlphabetically") {
            EXPECT_STREQ(F2SettingsBasedChatSortOrderProvider::stringFromSortOrder(k.order), k.text);
        }
    }
    // Nothing stored: open chats by newest activity, persistent chats by name, with or without a store.
    for (const auto& store : {std::shared_ptr<F2SettingsStore>(),
                              F2SettingsStore::create("F2ZQSettingsDescription", platform::Bundle::main(), nullptr)}) {
        F2SettingsBasedChatSortOrderProvider provider(store);
        // Nothing stored is not the same as a text that is not known: the first gives open chats
        // by newest activity, the second would give order 0.
        EXPECT_EQ(provider.transientChatSortOrder(), F2ChatListSortOrderByActivityNewestFirst);
        EXPECT_EQ(provider.persistentChatSortOrder(), F2ChatListSortOrderByNameAlphabetically);
    }
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// A room's activity re-sorts the list at once: a room added next is announced over the list as it
// stood before the addition (re-sorted, without the new room), and only its "did" sees it.
TEST_F(ChatListModelTest, ActivityReSortsBeforeTheNextAdditionIsAnnounced) {
    // Bravo and Charlie are there before the list is, so it starts with both and the log starts
    // empty.
    persistent->addChatRoom(persistentRoom("PCHAT-B", "Bravo"));
    const auto charlie = persistentRoom("PCHAT-C", "Charlie");
    persistent->addChatRoom(charlie);
    F2ChatListModel list(transient, persistent, orders);
    ListLog log;
    log.list = &list;
    list.addChatListObserver(&log);

    // The new title moves the room ahead of Bravo. "sorted" comes first, so an observer told of
    // the activity already finds the new order.
    charlie->setRoomTitle("Able");  // the room's own activity, through its collection
    EXPECT_EQ(log.take(), "sorted, activity");
    persistent->addChatRoom(persistentRoom("PCHAT-D", "Delta"));
    // Two rooms at "will" and three at "did": the sort caused by the new title did not bring Delta
    // in early.
    EXPECT_EQ(log.take(), "willAdd Delta 2 2147483647 found, didAdd Delta 3");
    EXPECT_EQ(persistentTitles(list), "Able,Bravo,Delta");
    list.removeChatListObserver(&log);
}

}  // namespace
}  // namespace chat_test

#include "platform/app/Device.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace chat_test {
namespace {

// The orders as the user's settings store keeps them, read back through the provider.
class ChatSortOrderStoreTest : public datacore_test::DataCoreTest {
protected:
    // Builds the real chain from the bottom up: the key store, unlocked, then the key-value store
    // over it, then the settings store over that. ASSERT ends the set-up if the unlocking fails,
    // before anything is built on it.
    void SetUp() override {
        DataCoreTest::SetUp();
        platform::Device::resetForTesting();
        keyStore = Tarvo::Key::Store::create(57);
        ASSERT_TRUE(keyStore->unlock());
        kvs = F2KeyValueStore::create(keyStore);
        store = F2SettingsStore::create("F2ZQSettingsDescription", platform::Bundle::main(), kvs);
    }
    // Lets go of the stores from the top down, and wipes the data only when this fixture no longer
    // holds the stores that use it, so the next test starts with nothing stored.
    void TearDown() override {
        store.reset();
        kvs.reset();
        F2KeyValueStore::wipeData();
        platform::Device::resetForTesting();
        DataCoreTest::TearDown();
    }
    // Stores a text the way a setting does, under a dictionary that names both its key and its
    // context. The provider finds the value only if the two agree with those it reads, so the
    // tests of stored orders depend on them as well.
    void put(const char* key, const char* text) {
        store->setObjectForSettingDictionary(platform::Value(text), platform::Value::dictionary({{F2SettingsStore::kDataStoreKey, key},
                                                                                               {F2SettingsStore::kDataStoreContextKey,
                                                                                                "ZQLocalUserPrefsContext"}}));
    }

    std::shared_ptr<Tarvo::Key::Store> keyStore;
    std::shared_ptr<F2KeyValueStore> kvs;
    std::shared_ptr<F2SettingsStore> store;
};

TEST_F(ChatSortOrderStoreTest, EachCallReadsWhatIsStored) {
    // One provider serves the whole test and is made before anything is stored. A value read once
    // and kept would therefore fail in the loop below.
    F2SettingsBasedChatSortOrderProvider provider(store);
    // Nothing stored yet: open chats newest activity first, as the settings screen ticks it.
    EXPECT_EQ(provider.transientChatSortOrder(), F2ChatListSortOrderByActivityNewestFirst);
    EXPECT_EQ(provider.persistentChatSortOrder(), F2ChatListSortOrderByNameAlphabetically);
    // The second row puts a wrongly spelled text where nothing was stored before the loop: the
    // open chats then get order 0 and not their default of newest activity. The third does the
    // same for the persistent side with "Newest".
    const struct {
        const char* transient;
        const char* persistent;
        std::int32_t transientOrder;
        std::int32_t persistentOrder;
    } cases[] = {
        {"ByCreationTimeOldestFirst", "ByActivityOldestFirst", 5, 3},
        {"bycreationtimeoldestfirst", "ByNameReverseAlphabetically", 0, 1},
        {"ByNameAlphabetically", "Newest", 0, 0},
    };
    for (const auto& k : cases) {
        // Each pass overwrites the texts of the one before. The two keys get different texts in
        // every row, so an answer read from the wrong key shows in the first two, where the
        // expected orders differ.
        put("TransientChatSortOrder", k.transient);
        put("PersistentChatSortOrder", k.persistent);
        EXPECT_EQ(provider.transientChatSortOrder(), k.transientOrder) << k.transient;
        EXPECT_EQ(provider.persistentChatSortOrder(), k.persistentOrder) << k.persistent;
    }
}

}  // namespace
}  // namespace chat_test
